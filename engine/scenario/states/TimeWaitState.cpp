/*
 * Keeps the story waiting until its time has run out, in auto mode as well, then clears the
 * conductor's wait fields; skip mode ends the wait at once.
 */
#include "engine/scenario/states/TimeWaitState.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

void TimeWaitState::Enter(Scenario::IStory*) {}
void TimeWaitState::Exit(Scenario::IStory*) {}

int TimeWaitState::Update(Scenario::IStory* scene) {
    ScenarioConductor& conductor = scene->Conductor();
    // The wait must be exceeded: with waitLength 500, 500 elapsed still waits and 501 goes on.
    if (SinceWaitStart(scene) <= conductor.waitLength) return StateTimeWait;
    conductor.waitStart = 0;
    conductor.waitLength = 0;
    return StatePlaying;
}

int TimeWaitState::UpdateAuto(Scenario::IStory* scene) {
    return Update(scene);
}

int TimeWaitState::UpdateSkip(Scenario::IStory* scene) {
    scene->Conductor().waitStart = 0;
    scene->Conductor().waitLength = 0;
    return StatePlaying;
}

}  // namespace Scenario
