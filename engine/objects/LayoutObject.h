#pragma once

#include <string>
#include <vector>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/Object.h"

namespace Objects {

// A screen layout: an owned, ordered list of child objects that it updates, draws and passes input
// to. Only what the scenes call is here so far; reading layout files comes with the layout loader.
class LayoutObject : public Object, public Input::IMouseListener, public Input::IKeyboardListener {
public:
    LayoutObject() = default;
    ~LayoutObject() override;

    // The first child named exactly `name`, or null.
    Object* FindPart(const std::string& name) const;

    void Finalize() override;
    void Update() override;
    using Object::Draw;
    void Draw() override;

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonDown(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override;
    void OnMouseMove(const Input::Point& point) override;
    void OnKeyDown(int keyCode) override;
    void OnKeyUp(int keyCode) override;

    std::vector<Object*> m_children;
};

}  // namespace Objects
