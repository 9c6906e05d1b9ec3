#pragma once

#include <vector>

namespace Platform {

class Window;

// A display mode of the screen that shows the window: size in pixels and SDL's pixel format code.
struct DisplayMode {
    int width = 0;
    int height = 0;
    unsigned format = 0;
};

// The desktop's current mode on the window's display; false when it cannot be read.
bool GetDesktopDisplayMode(const Window& window, DisplayMode* mode);
// Every mode the window's display offers, in SDL's order.
std::vector<DisplayMode> ListDisplayModes(const Window& window);

}  // namespace Platform

namespace Platform {

// The window's outer top-left corner in screen coordinates (0, 0 when it cannot be read).
void GetWindowPosition(const Window& window, int* x, int* y);

}  // namespace Platform
