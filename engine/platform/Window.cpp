#include "engine/platform/Window.h"

#include <SDL.h>

#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Image.h"
#include "engine/platform/X11Window.h"

namespace Platform {

Window::~Window() {
    Destroy();
}

Window::Window(Window&& other) noexcept : m_window(std::exchange(other.m_window, nullptr)) {}

Window& Window::operator=(Window&& other) noexcept {
    if (this != &other) {
        Destroy();
        m_window = std::exchange(other.m_window, nullptr);
    }
    return *this;
}

bool Window::Create(const Options& options, std::string* error) {
    Destroy();
    // Each open window holds one reference on SDL's video (and events); Destroy gives it back, so the
    // window system ends with the last user instead of staying up, queue and all, for the process.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // As StartVideo does, for a window made without it.
        X11Window::CatchErrors();
        UseUtf8CharacterSet();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    const int position = options.centred ? SDL_WINDOWPOS_CENTERED : SDL_WINDOWPOS_UNDEFINED;
    m_window = SDL_CreateWindow(options.titleUtf8.c_str(), position, position, options.clientWidth,
                                options.clientHeight, flags);
    if (m_window == nullptr) {
        if (error != nullptr) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (X11Window::IsOnX11(m_window)) {
        // A window destroyed by another program must end the game through its shut-down.
        X11Window::Watch(m_window);
        X11Window::SetTitle(m_window, options.titleUtf8);
    }
    return true;
}

void Window::Destroy() {
    if (m_window != nullptr) {
        X11Window::Destroy(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::SetTitleUtf8(const std::string& title) {
    if (m_window == nullptr) return;
    SDL_SetWindowTitle(m_window, title.c_str());
    X11Window::SetTitle(m_window, title);
}

std::string Window::TitleUtf8() const {
    return m_window != nullptr ? SDL_GetWindowTitle(m_window) : "";
}

bool Window::SetIcons(const std::vector<Image>& icons) {
    // SDL takes one picture: the largest. The window system gets them all where it can.
    const Image* largest = nullptr;
    for (const Image& icon : icons)
        if (!icon.Empty() && (largest == nullptr || icon.Width() > largest->Width())) largest = &icon;
    if (largest == nullptr || !SetIcon(*largest)) return false;
    X11Window::SetIcons(m_window, icons);
    return true;
}

bool Window::FullscreenByWindowManager() const {
    return X11Window::IsFullscreenByWindowManager(m_window);
}

bool Window::SetIcon(const Image& icon) {
    if (m_window == nullptr || icon.Empty()) return false;
    // Image keeps B, G, R, A bytes, which is SDL's byte-order BGRA32. SDL copies the pixels, so the
    // surface only borrows them for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Data()), icon.Width(), icon.Height(), 32,
                                           icon.Width() * 4, SDL_PIXELFORMAT_BGRA32);
    if (surface == nullptr) return false;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::Show() {
    if (m_window != nullptr) SDL_ShowWindow(m_window);
}

void Window::Raise() {
    if (m_window == nullptr) return;
    SDL_RestoreWindow(m_window);
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

bool Window::SetFullscreenDesktop(bool on) {
    if (m_window == nullptr) return false;
    return SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::IsFullscreen() const {
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetClientSize(int width, int height) {
    if (m_window != nullptr) SDL_SetWindowSize(m_window, width, height);
}

void Window::GetClientSize(int* width, int* height) const {
    int w = 0;
    int h = 0;
    if (m_window != nullptr) SDL_GetWindowSize(m_window, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

void Window::GetPosition(int* x, int* y) const {
    int px = 0;
    int py = 0;
    if (m_window != nullptr) SDL_GetWindowPosition(m_window, &px, &py);
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
}

void Window::GetDrawableSize(int* width, int* height) const {
    int w = 0;
    int h = 0;
    if (m_window != nullptr) SDL_GL_GetDrawableSize(m_window, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

uint32_t Window::Id() const {
    return m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
}

}  // namespace Platform
