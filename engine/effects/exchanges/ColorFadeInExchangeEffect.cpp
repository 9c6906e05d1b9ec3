/*
 * Lowers the cover's alpha to 0, then lets the waiting script go on.
 */
#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeInExchangeEffect> kRegistration("色つきフェードインエフェクト");

}  // namespace

void ColorFadeInExchangeEffect::Update() {
    if (m_done == 1) return;
    // From 255 by the default 10, the 25th update leaves 5 and the 26th is clamped to 0.
    m_coverAlpha -= m_alphaStep;
    if (m_coverAlpha <= 0) {
        m_coverAlpha = 0;
        m_done = 1;
        ClearRunningExchange();
    }
    ShowCoverAlpha();
}

}  // namespace Effects
