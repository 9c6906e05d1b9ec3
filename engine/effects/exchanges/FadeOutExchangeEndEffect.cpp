#include "engine/effects/exchanges/FadeOutExchangeEndEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<FadeOutExchangeEndEffect> kRegistration("ゆっくり暗転終了");

}  // namespace

void FadeOutExchangeEndEffect::Begin(FadeOutExchangeEffect& target) {
    // Still fading to black: nothing yet, the End then waits for a later End's work.
    if (target.m_done == 1) target.m_secondPhase = 1;
}

}  // namespace Effects
