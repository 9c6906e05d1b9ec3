#include "engine/effects/exchanges/ColorFadeOutExchangeEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeOutExchangeEffect> kRegistration("色つきフェードアウトエフェクト");

}  // namespace

void ColorFadeOutExchangeEffect::Update() {
    if (m_ended == 1) return;
    if (m_secondPhase == 0) {
        if (m_done == 1) return;
        m_coverAlpha += m_alphaStep;
        if (m_coverAlpha >= 255) {
            m_coverAlpha = 255;
            m_done = 1;
            // The colour hides the live scene now, which the script may rebuild; the snapshot stays ours.
            TakeOutOfFront(m_snapshot.Get());
            ClearRunningExchange();
        }
    } else {
        m_coverAlpha -= m_alphaStep;
        if (m_coverAlpha <= 0) {
            m_coverAlpha = 0;
            m_done = 1;
            m_ended = 1;
            ClearRunningExchange();
        }
    }
    ShowCoverAlpha();
}

}  // namespace Effects
