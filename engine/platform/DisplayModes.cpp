/*
 * Answers questions about the screen and position of a window through SDL, falling back to display
 * 0 or position 0, 0 when there is no native window.
 */
#include "engine/platform/DisplayModes.h"

#include <SDL.h>

#include "engine/platform/Window.h"

namespace Platform {
namespace {

// SDL reports failure with a negative index, which becomes display 0, so callers get a number they
// can pass on.
int DisplayOf(const Window& window) {
    const int index = window.Handle() != nullptr ? SDL_GetWindowDisplayIndex(window.Handle()) : 0;
    return index < 0 ? 0 : index;
}

}  // namespace

bool GetDesktopDisplayMode(const Window& window, DisplayMode* mode) {
    SDL_DisplayMode desktop;
    // On failure *mode keeps its former value.
    if (SDL_GetDesktopDisplayMode(DisplayOf(window), &desktop) != 0) return false;
    *mode = DisplayMode{desktop.w, desktop.h, desktop.format};
    return true;
}

std::vector<DisplayMode> ListDisplayModes(const Window& window) {
    std::vector<DisplayMode> modes;
    const int display = DisplayOf(window);
    // An error gives a negative count, so the loop is skipped and the list stays empty.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back(DisplayMode{mode.w, mode.h, mode.format});
    }
    return modes;
}

}  // namespace Platform

namespace Platform {

void GetWindowPosition(const Window& window, int* x, int* y) {
    int left = 0;
    int top = 0;
    if (window.Handle() != nullptr) SDL_GetWindowPosition(window.Handle(), &left, &top);
    if (x != nullptr) *x = left;
    if (y != nullptr) *y = top;
}

}  // namespace Platform
