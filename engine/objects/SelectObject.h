#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/SelectBoxParts.h"

namespace Controls {
class Control;
}

namespace Objects {

class Text;

// The choice menu: one box per choice laid out by the layout "ADV_select" + the number of choices. It
// fades in, lets the player move the highlight with the mouse or the arrow keys over the enabled
// boxes, takes a click or Enter through the box button's decide effect, fades out and reports the
// chosen box's position as its focus.
class SelectObject : public Object, public Input::IKeyboardListener, public Input::IMouseListener {
public:
    enum State : int { kFadingIn = 0, kOpen = 1, kFadingOut = 2, kClosed = 4 };
    static constexpr int kFadeStep = 10;
    static constexpr uint32_t kGrey = 0xFFA0A0A0u;
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;

    SelectObject();
    ~SelectObject() override;

    void Initialize() override {}
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    virtual int IsDecided() const { return m_state == kClosed ? 1 : 0; }
    virtual int FadeInStep();
    virtual int GetState() const { return m_state; }
    virtual int FadeOutStep();
    virtual void Close() { BeginClose(); }
    virtual void BeginClose() { m_state = kFadingOut; }
    virtual void SetTextGrey(Text& text);
    virtual void GreyColours(Object& object);
    virtual void SetTextWhite(Text& text);
    virtual void WhiteColours(Object& object);
    // Opens the menu on the choices; `enabled` holds one flag per item (missing ones count as enabled).
    virtual void Open(const std::vector<std::string>& items, const std::vector<int>& enabled);
    // The decide handler of the box buttons: the chosen box's position, or -1.
    virtual int Decide(Controls::Control* sender);

    void OnKeyDown(int keyCode) override;
    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // The item index (in the list given to Open) of the box at `position`, or -1. Still answered once
    // the menu has faded out and let its boxes go, which is when the choice is read.
    int ItemIndexOf(int position) const;

    int m_state = kClosed;
    // The highlighted box's position; once decided, the chosen one. -1 when no box is enabled.
    int m_focus = 0;
    std::vector<std::unique_ptr<SelectBoxParts>> m_boxes;
    // The item index of each box, by position, kept from Open to the next Open.
    std::vector<int> m_boxItems;
    LayoutObject m_layout;
    int m_decided = 0;

private:
    void RefreshHighlight();
    bool IsEnabledBox(int position) const;
    void OnBoxDecideEffectStarted(Controls::Control* sender);
};

}  // namespace Objects
