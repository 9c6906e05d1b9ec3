/*
 * Tests a point against the control's rectangle and passes numbered events to the handlers
 * registered for them.
 */
#include "engine/objects/controls/Control.h"

namespace Controls {

int Control::HitTest(const Input::Point& point) {
    // Truncation goes toward zero, so a corner at -0.5 becomes 0, not -1.
    const int left = static_cast<int>(m_x + m_offsetX);
    const int top = static_cast<int>(m_y + m_offsetY);
    return left <= point.x && point.x < left + m_width && top <= point.y && point.y < top + m_height ? 1 : 0;
}

void Control::AddHandler(int event, Handler* handler) {
    if (handler != nullptr) m_handlers.emplace(event, std::unique_ptr<Handler>(handler));
}

void Control::RaiseEvent(int event, Control* sender) {
    auto [first, last] = m_handlers.equal_range(event);
    for (auto it = first; it != last; ++it) it->second->Invoke(sender);
}

}  // namespace Controls
