#include "engine/scenario/states/TimeWaitState.h"

#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {

void TimeWaitState::Enter(Scenes::ScenarioScene*) {}
void TimeWaitState::Exit(Scenes::ScenarioScene*) {}

int TimeWaitState::Update(Scenes::ScenarioScene* scene) {
    ScenarioConductor& conductor = scene->m_conductor;
    if (SinceWaitStart(scene) <= conductor.waitLength) return StateTimeWait;
    conductor.waitStart = 0;
    conductor.waitLength = 0;
    return StatePlaying;
}

int TimeWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

int TimeWaitState::UpdateSkip(Scenes::ScenarioScene* scene) {
    scene->m_conductor.waitStart = 0;
    scene->m_conductor.waitLength = 0;
    return StatePlaying;
}

}  // namespace Scenario
