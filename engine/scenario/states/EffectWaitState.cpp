#include "engine/scenario/states/EffectWaitState.h"

#include "engine/effects/EffectManager.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

void EffectWaitState::Enter(Scenario::IStory*) {}
void EffectWaitState::Exit(Scenario::IStory*) {}

int EffectWaitState::Update(Scenario::IStory*) {
    // The story goes on once no exchange runs, once the running one is no screen exchange, or once the
    // exchange's visible change is complete (a Start or End variant is never complete by itself: its
    // transition clears the running exchange).
    const Effects::EffectManager* effects = Effects::EffectManager::instance;
    if (effects == nullptr || effects->m_runningExchangeEffect == nullptr) return StatePlaying;
    const auto* exchange = dynamic_cast<const Effects::ExchangeEffect*>(effects->m_runningExchangeEffect);
    return exchange == nullptr || exchange->m_done == 1 ? StatePlaying : StateEffectWait;
}

int EffectWaitState::UpdateAuto(Scenario::IStory* scene) {
    return Update(scene);
}

int EffectWaitState::UpdateSkip(Scenario::IStory* scene) {
    return Update(scene);
}

}  // namespace Scenario
