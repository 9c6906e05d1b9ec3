/*
 * Turns mouse, space and Tab input into the index of the button that acts, and tells which buttons
 * look pressed. A mouse press sets m_captured, which decides what later moves and the release
 * mean; space works through m_focus and m_spaceHeld instead. Drawing and acting on the returned
 * index are left to the caller.
 */
#include "launcher/ButtonRow.h"

namespace Launcher {

std::optional<int> ButtonRow::HitTest(int x, int y) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (m_rects[static_cast<size_t>(i)].Contains(x, y)) return i;
    return std::nullopt;
}

void ButtonRow::PressAt(int x, int y) {
    m_captured = HitTest(x, y);
    m_pointerInside = m_captured.has_value();
    if (m_captured) {
        m_focus = m_captured;
        // The mouse takes over from a held space, so letting space go later triggers nothing.
        m_spaceHeld = false;
    }
}

void ButtonRow::MoveTo(int x, int y) {
    if (m_captured) m_pointerInside = m_rects[static_cast<size_t>(*m_captured)].Contains(x, y);
}

std::optional<int> ButtonRow::ReleaseAt(int x, int y) {
    if (!m_captured) return std::nullopt;
    const int captured = *m_captured;
    m_captured.reset();
    m_pointerInside = false;
    if (m_rects[static_cast<size_t>(captured)].Contains(x, y)) return captured;
    return std::nullopt;
}

void ButtonRow::PressFocused() {
    if (m_focus && !m_captured) m_spaceHeld = true;
}

std::optional<int> ButtonRow::ReleaseFocused() {
    if (!m_spaceHeld) return std::nullopt;
    m_spaceHeld = false;
    return m_focus;
}

void ButtonRow::MoveFocus(bool forward) {
    if (m_captured) return;
    // Otherwise ReleaseFocused would act on the newly focused button.
    m_spaceHeld = false;
    if (!m_focus) {
        m_focus = forward ? 0 : kButtonCount - 1;
        return;
    }
    // Stepping back adds 4, which avoids a negative remainder: from 0, (0 + 4) % 5 = 4.
    m_focus = (*m_focus + (forward ? 1 : kButtonCount - 1)) % kButtonCount;
}

void ButtonRow::SetWindowActive(bool active) {
    m_windowActive = active;
    if (!active) {
        m_captured.reset();
        m_pointerInside = false;
        m_spaceHeld = false;
    }
}

bool ButtonRow::ShowsPressed(int index) const {
    if (m_captured == index && m_pointerInside) return true;
    return m_windowActive && m_focus == index;
}

}  // namespace Launcher
