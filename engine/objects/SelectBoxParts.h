#pragma once

#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Control.h"

namespace Controls {
class Button;
}

namespace Objects {

// One box of the choice menu: its own layout with the slanted button "adv_select" and the text
// anchor "adv_select_textbox", and the choice text. A disabled box ignores the mouse.
class SelectBoxParts : public Controls::Control {
public:
    // `index` is the choice's position in the menu's list, or -1 for the single-box layout.
    explicit SelectBoxParts(int index);
    ~SelectBoxParts() override;

    // Loads "ADV_select_Box%02d" (index + 1; "ADV_select_Box" for -1) and sets the caption.
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override { (void)parent; }
    void Draw() override;

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // Moves every part of the box layout and the caption (the box's own position stays).
    void MoveBy(int dx, int dy);
    // The first layout part whose name contains "adv_select", when it is a button.
    Controls::Button* GetButton() const;

    LayoutObject m_layout;
    std::string m_text;
    Text m_caption;
    int m_index;
    int m_enabled = 1;
};

}  // namespace Objects
