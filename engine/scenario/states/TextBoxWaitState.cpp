#include "engine/scenario/states/TextBoxWaitState.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {

void TextBoxWaitState::Enter(Scenes::ScenarioScene*) {}
void TextBoxWaitState::Exit(Scenes::ScenarioScene*) {}

int TextBoxWaitState::Update(Scenes::ScenarioScene* scene) {
    const Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    const int transition = box->m_transitionState;
    return transition == Objects::TextBox::kShowing || transition == Objects::TextBox::kHiding
               ? StateTextBoxWait
               : StatePlaying;
}

int TextBoxWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

int TextBoxWaitState::UpdateSkip(Scenes::ScenarioScene*) {
    // Skipping, the box changes without its animation.
    return StatePlaying;
}

}  // namespace Scenario
