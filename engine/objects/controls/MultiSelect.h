#pragma once

#include <string>
#include <vector>

#include "engine/objects/controls/Control.h"

namespace Objects {
class LayoutObject;
}

namespace Controls {

class Button;

// A radio group over buttons of a layout: one of them is selected. It draws nothing itself.
class MultiSelect : public Control {
public:
    void Initialize() override {}
    // Forgets the buttons.
    void Finalize() override { m_buttons.clear(); }
    using Control::Draw;
    void Draw() override {}

    // For each name, the first child of that name that is a button joins the group with a Decided
    // handler.
    void Bind(Objects::LayoutObject& layout, const std::vector<std::string>& names);
    // The first selected button's index, -1 when none.
    int GetSelectedIndex() const;
    // Ignored out of range; otherwise only the button at `index` is selected. No event.
    void SetSelectedIndex(int index);

    std::vector<Button*> m_buttons;  // not owned, in binding order

private:
    // Selects the clicked button; ValueChanged when the selection moved.
    void OnButtonDecided(Control* sender);
    void UnselectAll();
};

}  // namespace Controls
