/*
 * Owns the graphics device and the screen drawn through it, switches between window and full
 * screen, and reads the finished picture back. Initialize has to succeed before Reset or a capture
 * can do anything. Reset drops the render target, chooses present parameters, changes the window
 * to match and then builds a new target. The captures read that same target, so they fail while
 * none exists.
 */
#include "engine/media/drawing/DirectXGraphics.h"

#include <cstring>

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/Screen.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"

namespace Drawing {

DirectXGraphics::~DirectXGraphics() {
    Release();
}

bool DirectXGraphics::Initialize(Platform::Window* window, int gameWidth, int gameHeight) {
    m_gameWidth = gameWidth;
    m_gameHeight = gameHeight;
    // A second call is refused while a device exists; Release clears the pointer and allows a new
    // start.
    if (window == nullptr || m_pDevice != nullptr) return false;
    auto* device = new Platform::GraphicsDevice();
    std::string error;
    if (!device->Create(*window, &error)) {
        Debug::Log("Direct3D: create device failed.(%s)\n", error.c_str());
        delete device;
        return false;
    }
    // Presenting waits for the display, as the default presentation interval did.
    device->SetSwapInterval(1);
    // Stored only after Create succeeded, so a non-null m_pDevice means a device that was created.
    m_pDevice = device;
    m_pWindow = window;
    m_presentParameters = PresentParameters{1, gameWidth, gameHeight};
    m_backBufferWidth = gameWidth;
    m_backBufferHeight = gameHeight;
    RememberWindowCorner();
    m_pScreen = new Screen();
    m_pScreen->Create(m_pDevice, gameWidth, gameHeight);
    return true;
}

bool DirectXGraphics::IsFullscreenPreferred() const {
    // An installed callback decides alone; the preferences are asked only without one, and if they
    // are missing too the answer is windowed.
    if (m_fullscreenPreference) return m_fullscreenPreference() != 0;
    return Variable::Preference::instance != nullptr && Variable::Preference::instance->fullscreen != 0;
}

uint32_t DirectXGraphics::GetBackgroundColor() const {
    if (Setting::SettingManager::instance != nullptr)
        return Setting::SettingManager::instance->System.BackgroundColor;
    return m_backgroundColor;
}

void DirectXGraphics::ParametersChanged() {
    // The next frame's draw resets the device into the new parameters.
    m_resetNotice = true;
    if (m_onParametersChanged) m_onParametersChanged();
}

void DirectXGraphics::RememberWindowCorner() {
    if (m_pWindow != nullptr) Platform::GetWindowPosition(*m_pWindow, &m_windowLeft, &m_windowTop);
}

void DirectXGraphics::SetWindowedParameters() {
    m_presentParameters = PresentParameters{1, m_gameWidth, m_gameHeight};
    m_backBufferWidth = m_gameWidth;
    m_backBufferHeight = m_gameHeight;
    ParametersChanged();
}

// Accepts only modes with the desktop's own size and format that also hold the game, so full
// screen never changes the resolution. The loop runs to the end and the last match wins: with a
// 1920x1080 desktop, a 1280x720 game and same-format modes 1280x720, 1920x1080, 1920x1080, the
// result is 2. A game larger than the desktop gives -1.
int DirectXGraphics::ChooseFullScreenMode(const Platform::DisplayMode& desktop,
                                          const std::vector<Platform::DisplayMode>& modes, int gameWidth,
                                          int gameHeight) {
    int chosen = -1;
    for (size_t i = 0; i < modes.size(); ++i) {
        const Platform::DisplayMode& mode = modes[i];
        if (mode.format == desktop.format && mode.width >= gameWidth && mode.height >= gameHeight &&
            mode.width == desktop.width && mode.height == desktop.height)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

bool DirectXGraphics::SetFullScreenParameters() {
    Platform::DisplayMode desktop;
    std::vector<Platform::DisplayMode> modes;
    // Without a window or a desktop mode the list stays empty, which leads to the windowed
    // fallback below.
    if (m_pWindow != nullptr && Platform::GetDesktopDisplayMode(*m_pWindow, &desktop))
        modes = Platform::ListDisplayModes(*m_pWindow);
    const int chosen = ChooseFullScreenMode(desktop, modes, m_gameWidth, m_gameHeight);
    if (chosen < 0) {
        Debug::Log("%s", Messages::kNoFullScreen);
        SetWindowedParameters();
        return false;
    }
    // Read here because Reset changes the window only after this method returns.
    RememberWindowCorner();
    const Platform::DisplayMode& mode = modes[static_cast<size_t>(chosen)];
    m_presentParameters = PresentParameters{0, mode.width, mode.height};
    m_backBufferWidth = mode.width;
    m_backBufferHeight = mode.height;
    ParametersChanged();
    return true;
}

bool DirectXGraphics::Reset() {
    if (m_pDevice == nullptr || m_pScreen == nullptr) {
        Debug::Log("%s", Messages::kResetOther);
        return false;
    }
    // GL has no lost device: a reset is the switch between window and full screen, and a new picture.
    m_pScreen->ReleaseRenderTarget();
    if (IsFullscreenPreferred())
        SetFullScreenParameters();
    else
        SetWindowedParameters();
    if (m_pWindow != nullptr) {
        // Follows the chosen parameters and not the preference, so a failed full-screen choice
        // leaves a window.
        m_pWindow->SetFullscreenDesktop(m_presentParameters.Windowed == 0);
        // The client size is set after leaving full screen, and only for a window.
        if (m_presentParameters.Windowed != 0) m_pWindow->SetClientSize(m_gameWidth, m_gameHeight);
    }
    return m_pScreen->CreateRenderTarget(m_pDevice);
}

std::unique_ptr<Platform::GpuTexture> DirectXGraphics::CaptureScreen(int /*withAlpha*/) {
    // Both kinds come out opaque: the picture has no alpha to keep.
    if (m_pDevice == nullptr || m_pScreen == nullptr || m_pScreen->m_pRenderTarget == nullptr) return nullptr;
    std::vector<uint8_t> pixels;
    if (!m_pDevice->ReadRenderTarget(*m_pScreen->m_pRenderTarget, &pixels)) return nullptr;
    return m_pDevice->CreateTexture(m_pScreen->m_pRenderTarget->Width(), m_pScreen->m_pRenderTarget->Height(),
                                    pixels.data(), true);
}

// The caller's image is replaced only on success; every failure leaves it untouched.
bool DirectXGraphics::CaptureScreenImage(Platform::Image* image) {
    if (m_pDevice == nullptr || m_pScreen == nullptr || m_pScreen->m_pRenderTarget == nullptr) return false;
    std::vector<uint8_t> pixels;
    if (!m_pDevice->ReadRenderTarget(*m_pScreen->m_pRenderTarget, &pixels)) return false;
    Platform::Image result(m_pScreen->m_pRenderTarget->Width(), m_pScreen->m_pRenderTarget->Height());
    std::memcpy(result.Data(), pixels.data(), result.ByteSize());
    *image = std::move(result);
    return true;
}

// Returns an empty vector for a size of zero or less or a failed capture.
std::vector<unsigned char> DirectXGraphics::CaptureThumbnailPng(int width, int height) {
    Platform::Image picture;
    if (width <= 0 || height <= 0 || !CaptureScreenImage(&picture)) return {};
    // Keyed before resizing, so the key is compared with the captured pixels and not with ones
    // produced by scaling.
    picture.ApplyColorKey(0xFF000000u);
    const std::string png = picture.Resized(width, height).EncodePng();
    return std::vector<unsigned char>(png.begin(), png.end());
}

// The screen goes first because its render target was created from the device. Nulling the
// pointers makes a repeated call harmless, such as the destructor's after an explicit one; the
// window is only forgotten, not deleted.
void DirectXGraphics::Release() {
    delete m_pScreen;
    m_pScreen = nullptr;
    delete m_pDevice;
    m_pDevice = nullptr;
    m_pWindow = nullptr;
}

}  // namespace Drawing
