#pragma once

#include <map>
#include <memory>

#include "engine/core/utility/Delegate.h"
#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/Object.h"

namespace Controls {

// The numbered events controls raise to their handlers (4 is not used).
enum ControlEvent : int {
    Decided = 1,
    MouseEnter = 2,
    MouseLeave = 3,
    DecideEffectStarted = 5,
    ValueChanged = 6,
};

// The base of every clickable object: a display object that listens to the mouse and the keyboard,
// knows its hit rectangle and raises numbered events to the handlers it owns.
class Control : public Objects::Object, public Input::IMouseListener, public Input::IKeyboardListener {
public:
    using Handler = Utility::DelegateBase<Control>;

    Control() = default;
    ~Control() override = default;

    void Initialize() override = 0;
    void Finalize() override = 0;
    using Objects::Object::Draw;
    void Draw() override = 0;

    // The point hits when left <= x < right and top <= y < bottom, the corner being the float position
    // plus offset truncated toward zero.
    virtual int HitTest(const Input::Point& point);
    // The control owns the handler from now on; handlers of one event run in registration order.
    virtual void AddHandler(int event, Handler* handler);
    void RaiseEvent(int event, Control* sender);

    void OnMouseMove(const Input::Point& point) override { m_hover = HitTest(point); }

    int m_width = 0;
    int m_height = 0;
    int m_hover = 0;

private:
    std::multimap<int, std::unique_ptr<Handler>> m_handlers;
};

}  // namespace Controls
