/*
 * Runs the page through the conductor's executor and returns the executor's result as the next
 * state, in the same way for all three update methods. A pending page clear comes before the run,
 * and an empty run queue after it calls for the page read ahead.
 */
#include "engine/scenario/states/PlayingState.h"

#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/ScenarioExecutor.h"

namespace Scenario {

void PlayingState::Enter(Scenario::IStory*) {}
void PlayingState::Exit(Scenario::IStory*) {}

int PlayingState::Update(Scenario::IStory* scene) {
    ScenarioConductor& conductor = scene->Conductor();
    if (conductor.clearPagePending) {
        // Without a current box the request stays pending and is tried again on the next update.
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

int PlayingState::UpdateAuto(Scenario::IStory* scene) {
    return Update(scene);
}

int PlayingState::UpdateSkip(Scenario::IStory* scene) {
    return Update(scene);
}

}  // namespace Scenario
