#pragma once

#include <cstdint>
#include <memory>

#include "engine/media/drawing/Vertex.h"

namespace Platform {
class GpuTexture;
class GraphicsDevice;
}  // namespace Platform

namespace Drawing {

// Where the game picture lands on the back buffer.
struct BackBufferPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The off-screen picture of the game size that every frame is drawn into, then copied onto the back
// buffer: one to one in a window, scaled to the screen width and centred in full screen.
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

    static BackBufferPlacement Place(bool fullscreen, int backBufferWidth, int backBufferHeight,
                                     int gameWidth, int gameHeight);

    std::unique_ptr<Platform::GpuTexture> m_pRenderTarget;
    Vertex* m_pQuad = nullptr;
    Platform::GpuTexture* m_pSavedTarget = nullptr;
    bool m_rendering = false;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
};

}  // namespace Drawing
