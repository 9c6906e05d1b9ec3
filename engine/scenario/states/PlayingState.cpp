#include "engine/scenario/states/PlayingState.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {

void PlayingState::Enter(Scenes::ScenarioScene*) {}
void PlayingState::Exit(Scenes::ScenarioScene*) {}

int PlayingState::Update(Scenes::ScenarioScene* scene) {
    ScenarioConductor& conductor = scene->m_conductor;
    if (conductor.clearPagePending) {
        if (Objects::TextBox* box = scene->GetCurrentTextBox()) {
            box->ClearPage();
            conductor.clearPagePending = false;
        }
    }
    const int result = conductor.GetExecutor().Run();
    // The page read ahead becomes the one to run, whatever the result.
    if (conductor.runQueue.IsEmpty()) conductor.StartParseAhead();
    return result;
}

int PlayingState::UpdateAuto(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

int PlayingState::UpdateSkip(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

}  // namespace Scenario
