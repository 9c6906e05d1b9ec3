#pragma once

#include <string>
#include <vector>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/Object.h"

namespace Controls {
class Button;
}

namespace Objects {

// A screen layout: the pictures and controls of a ".qmlay" file (and parts added later) as one object.
// It owns its children in drawing order, updates and draws them with its own transform and alpha, and
// passes mouse and keyboard input to the children that listen: a left press first to last, everything
// else last to first, so the part drawn on top hears a release first. Each control decides for itself
// whether it is visible or enabled enough to react.
class LayoutObject : public Object, public Input::IMouseListener, public Input::IKeyboardListener {
public:
    LayoutObject() = default;
    // Finalises and deletes every child.
    ~LayoutObject() override;

    // Appends the children of the layout file `name` + ".qmlay" in the layout folder and initialises
    // every child. A damaged file keeps the children read before the damage, uninitialised, and writes
    // "layout object initialize error(<path>)" to the debug log when the DebugWindow setting is on.
    // Nothing for an empty name.
    void Load(const std::string& name);

    // The first child named exactly `name`, or null.
    Object* FindPart(const std::string& name) const;
    // The first child whose name contains `text` (an empty text matches the first child), or null.
    Object* FindPartByPartialName(const std::string& text) const;
    // Names the object and inserts it right after the first child named `afterName`, or at the end
    // when `afterName` is empty or no child has it. The layout owns it from then on; it is not
    // initialised here.
    void AddPart(const std::string& name, Object* object, const std::string& afterName);
    // Every animation of every accessory child starts over from its first frame, visible and looping.
    void ResetAccessories();

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Finalize() override;
    void Update() override;
    // Children are drawn in order with the layout's transform as their parent. An invisible child is
    // drawn with alpha 0; a visible one without its own alpha takes the layout's.
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonDown(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override;
    void OnMouseMove(const Input::Point& point) override;
    void OnKeyDown(int keyCode) override;
    void OnKeyUp(int keyCode) override;

    // Play by keys alone, for screens without keys of their own: an arrow moves a focus round the
    // buttons that would take a click now, in layout order (up and left back, down and right on),
    // showing the focused one hovered; Enter decides it. A mouse move drops the focus. Whether the
    // key was one of these.
    bool HandleFocusKey(int keyCode);
    // The button the arrows last moved to, while it is still a part of the layout; else null.
    Controls::Button* FocusedButton() const;

    // Owned, in drawing order: file order, then parts added by AddPart where it put them.
    std::vector<Object*> m_children;

private:
    Controls::Button* m_pFocused = nullptr;
};

}  // namespace Objects
