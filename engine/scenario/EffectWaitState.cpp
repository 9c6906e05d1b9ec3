/*
 * Holds the script while an exchange effect runs, by asking the effect manager each frame; nothing
 * is set up or torn down around the wait.
 */
#include "engine/scenario/EffectWaitState.h"

#include "engine/effects/EffectManager.h"
#include "engine/scenario/StateId.h"

namespace Scenario {

void EffectWaitState::Enter(Scenes::ScenarioScene*) {}
void EffectWaitState::Exit(Scenes::ScenarioScene*) {}

int EffectWaitState::Update(Scenes::ScenarioScene*) {
    // The exchange effect's manager forgets it once it is done.
    const Effects::EffectManager* effects = Effects::EffectManager::instance;
    // A missing manager counts as a finished effect, so the script cannot hang here.
    return effects != nullptr && effects->m_runningExchangeEffect != nullptr ? StateEffectWait : StatePlaying;
}

int EffectWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

// Skipping polls the same way, so it does not cut the effect short.
int EffectWaitState::UpdateSkip(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

}  // namespace Scenario
