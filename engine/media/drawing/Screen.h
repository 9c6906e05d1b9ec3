#pragma once

#include <cstdint>
#include <memory>

#include "engine/media/drawing/Vertex.h"

namespace Platform {
class GpuTexture;
class GraphicsDevice;
}  // namespace Platform

namespace Drawing {

// Where the game picture lands on the back buffer, and the factors between the two: `scale` back-buffer
// pixels per game pixel, `inverse` game pixels per back-buffer pixel.
struct BackBufferPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    float inverse = 1.0f;
};

// The off-screen picture of the game size that every frame is drawn into, then copied onto the back
// buffer: one to one in a window of the game size, scaled and centred on any other (full screen, or a
// window that the window system gave another size).
class Screen {
public:
    Screen() = default;
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void Create(Platform::GraphicsDevice* device, int gameWidth, int gameHeight);
    bool CreateRenderTarget(Platform::GraphicsDevice* device);
    void ReleaseRenderTarget();

    // Draws into the picture from here on, cleared to the background colour (its alpha dropped).
    bool BeginRender(Platform::GraphicsDevice* device);
    // Back to the target that was current before BeginRender.
    void EndRender(Platform::GraphicsDevice* device);
    // Copies the picture onto the back buffer under the viewport and projection the caller has set.
    void DrawToBackBuffer(Platform::GraphicsDevice* device);

    // The picture on a back buffer of the given size: one to one when it is the game size (or unknown);
    // otherwise scaled to the back buffer's width and centred, or, where that would make it taller than
    // the back buffer (wider than the picture's shape), scaled to its height and centred across. The
    // pointer is mapped through the same placement.
    static BackBufferPlacement Place(int backBufferWidth, int backBufferHeight, int gameWidth,
                                     int gameHeight);

    std::unique_ptr<Platform::GpuTexture> m_pRenderTarget;
    Vertex* m_pQuad = nullptr;
    Platform::GpuTexture* m_pSavedTarget = nullptr;
    bool m_rendering = false;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
};

}  // namespace Drawing
