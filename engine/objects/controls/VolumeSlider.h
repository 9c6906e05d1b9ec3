#pragma once

#include <string>
#include <vector>

#include "engine/objects/controls/Control.h"

namespace Objects {
class LayoutObject;
}

namespace Controls {

class Button;

// A level of seven steps (0-6) shown by seven buttons of a layout: steps 0 to the level are selected.
// It draws nothing itself; the layout draws the buttons.
class VolumeSlider : public Control {
public:
    static constexpr int kSteps = 7;

    void Initialize() override {}
    // Forgets the buttons.
    void Finalize() override;
    using Control::Draw;
    void Draw() override {}

    // Step i becomes the first child of the layout named names[i] when it is a button, and gets a
    // Decided handler; a name without such a child leaves that step as it was.
    void Bind(Objects::LayoutObject& layout, const std::vector<std::string>& names);
    // Ignored at 7 or more; otherwise every step is unselected and steps 0 to `level` are selected.
    void SetLevel(int level);

    Button* m_steps[kSteps] = {};  // not owned
    int m_level = 0;

private:
    // Sets the level of the clicked step and raises ValueChanged, also when the level stays.
    void OnStepDecided(Control* sender);
    void UnselectAll();
};

}  // namespace Controls
