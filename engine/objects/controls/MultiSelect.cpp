/*
 * Keeps a single selection among bound buttons by listening to their Decided events. Bind collects
 * the buttons, and OnButtonDecided moves m_selected to the sender.
 */
#include "engine/objects/controls/MultiSelect.h"

#include "engine/core/utility/Delegate.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Button.h"

namespace Controls {

void MultiSelect::Bind(Objects::LayoutObject& layout, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto* button = dynamic_cast<Button*>(layout.FindPart(name));
        if (button == nullptr) continue;
        m_buttons.push_back(button);
        // The button owns the delegate, which points back at this group, so the group must live as
        // long as the button can raise Decided.
        button->AddHandler(Decided,
                           new Utility::Delegate<MultiSelect, Control>(this, &MultiSelect::OnButtonDecided));
    }
}

int MultiSelect::GetSelectedIndex() const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->m_selected != 0) return static_cast<int>(i);
    return -1;
}

void MultiSelect::UnselectAll() {
    for (Button* button : m_buttons) button->Unselect();
}

void MultiSelect::SetSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    UnselectAll();
    m_buttons[index]->m_selected = 1;
}

void MultiSelect::OnButtonDecided(Control* sender) {
    // Read before the selection is cleared; clicking the button that is already selected gives the
    // same index twice and raises nothing.
    const int before = GetSelectedIndex();
    UnselectAll();
    for (Button* button : m_buttons)
        if (button == sender) button->m_selected = 1;
    if (GetSelectedIndex() != before) RaiseEvent(ValueChanged, this);
}

}  // namespace Controls
