#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace Platform {

class Image;

// The game's top-level window: not resizable, with a caption, a close box and a minimise box, and a
// client area of the requested size. It is created with OpenGL support; the drawing layer makes its
// context on it. Move-only; destroying it closes the window.
class Window {
public:
    struct Options {
        std::string titleUtf8;
        int clientWidth = 1024;
        int clientHeight = 576;
        bool visible = true;
        bool centred = true;
    };

    Window() = default;
    ~Window();
    Window(Window&& other) noexcept;
    Window& operator=(Window&& other) noexcept;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL's video subsystem when needed. False (with SDL's error in `error`) on failure.
    bool Create(const Options& options, std::string* error = nullptr);
    void Destroy();
    bool IsOpen() const { return m_window != nullptr; }

    void SetTitleUtf8(const std::string& title);
    std::string TitleUtf8() const;
    // The icon of the caption and the task bar. False when the window is closed or the picture empty.
    bool SetIcon(const Image& icon);
    // The same picture in several sizes, for the desktop to choose from (caption, task bar, switcher).
    // False when every picture is empty or the window is closed.
    bool SetIcons(const std::vector<Image>& icons);
    void Show();
    // Brings the window to the front (a second start of the program asks for this).
    void Raise();
    // Full screen at the desktop resolution, or back to a window of the client size.
    bool SetFullscreenDesktop(bool on);
    bool IsFullscreen() const;
    // Whether the window manager shows the window full screen, also when it did so on its own (its
    // key or menu); false where that cannot be known.
    bool FullscreenByWindowManager() const;
    void SetClientSize(int width, int height);
    void GetClientSize(int* width, int* height) const;
    // Where the client area lies on the desktop.
    void GetPosition(int* x, int* y) const;
    // Size of the drawable in pixels (the back buffer).
    void GetDrawableSize(int* width, int* height) const;
    uint32_t Id() const;

    SDL_Window* Handle() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
};

}  // namespace Platform
