/*
 * Keeps the story waiting while the current text box is in its showing or hiding transition, which
 * Update reads afresh on each call; UpdateSkip goes on without looking at the box.
 */
#include "engine/scenario/states/TextBoxWaitState.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

void TextBoxWaitState::Enter(Scenario::IStory*) {}
void TextBoxWaitState::Exit(Scenario::IStory*) {}

int TextBoxWaitState::Update(Scenario::IStory* scene) {
    const Objects::TextBox* box = scene->GetCurrentTextBox();
    // Without a box there is no transition whose end could release the wait.
    if (box == nullptr) return StatePlaying;
    const int transition = box->m_transitionState;
    return transition == Objects::TextBox::kShowing || transition == Objects::TextBox::kHiding
               ? StateTextBoxWait
               : StatePlaying;
}

int TextBoxWaitState::UpdateAuto(Scenario::IStory* scene) {
    return Update(scene);
}

int TextBoxWaitState::UpdateSkip(Scenario::IStory*) {
    // Skipping, the box changes without its animation.
    return StatePlaying;
}

}  // namespace Scenario
