#pragma once

// The launcher's picture buttons as push buttons: a press of the left mouse button on a button takes
// it (and gives it the keyboard focus); it shows its pressed picture while the pointer stays on it and
// acts when the button is let go on it. Space does the same for the button with the focus, and Tab
// moves the focus along the row. The focused button shows its pressed picture while the window has
// the keyboard focus.
#include <array>
#include <optional>

#include "launcher/Layout.h"

namespace Launcher {

class ButtonRow {
public:
    explicit ButtonRow(const std::array<Rect, kButtonCount>& rects) : m_rects(rects) {}

    // The left mouse button went down, moved, or came up at (x, y) in client coordinates. Release gives
    // the index of the button that acts.
    void PressAt(int x, int y);
    void MoveTo(int x, int y);
    std::optional<int> ReleaseAt(int x, int y);

    // Space went down or came up; release gives the index of the button that acts.
    void PressFocused();
    std::optional<int> ReleaseFocused();

    // Tab (forward) or Shift+Tab moves the focus to the next or previous button, round the row.
    void MoveFocus(bool forward);
    void SetFocus(std::optional<int> index) { m_focus = index; }
    std::optional<int> Focus() const { return m_focus; }

    // The window gained or lost the keyboard focus; a press in progress is dropped with it.
    void SetWindowActive(bool active);

    // Whether button `index` shows its pressed picture now.
    bool ShowsPressed(int index) const;

private:
    std::optional<int> HitTest(int x, int y) const;

    std::array<Rect, kButtonCount> m_rects;
    std::optional<int> m_focus;
    std::optional<int> m_captured;  // held down by the mouse
    bool m_pointerInside = false;   // the pointer is on the captured button
    bool m_spaceHeld = false;
    bool m_windowActive = true;
};

}  // namespace Launcher
