/*
 * Registers the End variant and supplies its one own step, Begin.
 */
#include "engine/effects/exchanges/ColorFadeOutExchangeEndEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeOutExchangeEndEffect> kRegistration("フェードアウト終了");

}  // namespace

void ColorFadeOutExchangeEndEffect::Begin(ColorFadeOutExchangeEffect& target) {
    // The fade-out's Update now lowers the alpha and sets m_ended at 0, which ends this effect
    // too.
    target.m_secondPhase = 1;
}

}  // namespace Effects
