/*
 * Keeps a level and the selected state of its buttons in step. Bind hooks the buttons' Decided
 * event; a click then goes through OnStepDecided to SetLevel, and ValueChanged follows. SetLevel
 * called directly raises no event.
 */
#include "engine/objects/controls/VolumeSlider.h"

#include "engine/core/utility/Delegate.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Button.h"

namespace Controls {

void VolumeSlider::Finalize() {
    for (Button*& step : m_steps) step = nullptr;
}

void VolumeSlider::Bind(Objects::LayoutObject& layout, const std::vector<std::string>& names) {
    for (int i = 0; i < kSteps && i < static_cast<int>(names.size()); ++i) {
        auto* button = dynamic_cast<Button*>(layout.FindPart(names[i]));
        if (button == nullptr) continue;
        m_steps[i] = button;
        button->AddHandler(Decided,
                           new Utility::Delegate<VolumeSlider, Control>(this, &VolumeSlider::OnStepDecided));
    }
}

void VolumeSlider::UnselectAll() {
    // A step the layout did not have stays unbound; the others still work.
    for (Button* step : m_steps)
        if (step != nullptr) step->Unselect();
}

void VolumeSlider::SetLevel(int level) {
    if (level >= kSteps) return;
    m_level = level;
    UnselectAll();
    // Level 2 selects steps 0, 1 and 2; a step without a button is passed over.
    for (int i = 0; i <= level; ++i)
        if (m_steps[i] != nullptr) m_steps[i]->m_selected = 1;
}

void VolumeSlider::OnStepDecided(Control* sender) {
    UnselectAll();
    for (int i = 0; i < kSteps; ++i) {
        if (m_steps[i] != nullptr && m_steps[i] == sender) {
            SetLevel(i);
            break;
        }
    }
    // Raised after SetLevel, so that a handler reads the new m_level.
    RaiseEvent(ValueChanged, this);
}

}  // namespace Controls
