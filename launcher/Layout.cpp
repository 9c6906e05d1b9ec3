#include "launcher/Layout.h"

#include <algorithm>

namespace Launcher {

DialogLayout LayOut(Size title, Size button) {
    DialogLayout layout;
    layout.title = {0, 0, title.width, title.height};
    Rect previous{0, title.height, 0, button.height};
    for (Rect& rect : layout.buttons) {
        rect = {previous.Right(), previous.y, button.width, button.height};
        previous = rect;
    }
    // Sized from the last button in client coordinates, wherever the window stands on the screen.
    const Rect& last = layout.buttons.back();
    layout.client = {std::max(last.Right(), layout.title.Right()),
                     std::max(last.Bottom(), layout.title.Bottom())};
    return layout;
}

}  // namespace Launcher
