#include "engine/effects/exchanges/ColorFadeInExchangeEndEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeInExchangeEndEffect> kRegistration("フェードイン終了");

}  // namespace

void ColorFadeInExchangeEndEffect::Begin(ColorFadeInExchangeEffect& target) {
    target.m_ended = 1;
}

void ColorFadeInExchangeEndEffect::Update() {
    ExchangeEndEffect::Update();
    // The fade-in's End is what the story waits for; it lets the script go on once it is over.
    if (m_finished == 1) ClearRunningExchange();
}

}  // namespace Effects
