/*
 * Registers the End variant; Begin sets m_done to 2, on which the transition's Update wipes the
 * black image.
 */
#include "engine/effects/exchanges/LeftFadeOutExchangeEndEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<LeftFadeOutExchangeEndEffect> kRegistration("フェード終了左から");

}  // namespace

void LeftFadeOutExchangeEndEffect::Begin(LeftFadeOutExchangeEffect& target) {
    target.m_done = 2;
}

}  // namespace Effects
