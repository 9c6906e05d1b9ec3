#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/utility/Singleton.h"
#include "engine/platform/DisplayModes.h"

namespace Platform {
class GpuTexture;
class GraphicsDevice;
class Image;
class Window;
}  // namespace Platform

namespace Drawing {

class Screen;

// The presentation parameters a reset applies.
struct PresentParameters {
    int Windowed = 1;
    int BackBufferWidth = 0;
    int BackBufferHeight = 0;
};

// The single graphics object: the GL device on the main window, the presentation parameters for a
// window or full screen, the game-size screen, and copies of the finished game picture.
class DirectXGraphics : public Utility::Singleton<DirectXGraphics> {
public:
    DirectXGraphics() = default;
    ~DirectXGraphics() override;

    bool Initialize(Platform::Window* window, int gameWidth, int gameHeight);
    void SetWindowedParameters();
    bool SetFullScreenParameters();
    // Applies the display mode the full-screen preference asks for and recreates the screen's picture;
    // true when drawing can go on.
    bool Reset();
    // A copy of the last picture finished in the screen, opaque, with a CPU copy; null without one.
    std::unique_ptr<Platform::GpuTexture> CaptureScreen(int withAlpha);
    // The same picture as pixels (thumbnails, screenshots); false without one.
    bool CaptureScreenImage(Platform::Image* image);
    // The save thumbnail: the picture scaled to the size, pure black made transparent (the colour key
    // the thumbnails were always made with), as PNG bytes; empty without a picture.
    std::vector<unsigned char> CaptureThumbnailPng(int width, int height);
    void Release();

    // The device of the graphics object, or null while there is none.
    static Platform::GraphicsDevice* CurrentDevice() {
        return instance != nullptr ? instance->m_pDevice : nullptr;
    }

    // The last mode of `modes` with the desktop's format and size, at least the game size; -1 for none.
    static int ChooseFullScreenMode(const Platform::DisplayMode& desktop,
                                    const std::vector<Platform::DisplayMode>& modes, int gameWidth,
                                    int gameHeight);

    // The `fullscreen` preference, unless a test replaces it.
    std::function<int()> m_fullscreenPreference;
    // Told whenever new presentation parameters are built, besides the reset notice below.
    std::function<void()> m_onParametersChanged;
    // True once since new presentation parameters were built: the device must be reset into them
    // before the next frame is drawn. The scene manager takes the notice at each draw.
    bool TakeResetNotice() {
        const bool notice = m_resetNotice;
        m_resetNotice = false;
        return notice;
    }
    // The clear colour of the game picture while no setting manager gives the System BackgroundColor.
    uint32_t m_backgroundColor = 0xFF000000;
    uint32_t GetBackgroundColor() const;

    Platform::GraphicsDevice* m_pDevice = nullptr;
    PresentParameters m_presentParameters;
    Platform::Window* m_pWindow = nullptr;
    int m_windowLeft = 0;
    int m_windowTop = 0;
    int m_backBufferWidth = 0;
    int m_backBufferHeight = 0;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
    Screen* m_pScreen = nullptr;

    bool IsFullscreenPreferred() const;

private:
    void RememberWindowCorner();
    void ParametersChanged();

    bool m_resetNotice = false;
};

}  // namespace Drawing
