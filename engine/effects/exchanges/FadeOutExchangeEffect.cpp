/*
 * Fades the snapshot out over a black board, waits, then fades the black out too. Update runs the
 * first fade while m_secondPhase is 0 and then idles at m_done 1 until the End variant sets
 * m_secondPhase. The end of either fade calls ClearRunningExchange.
 */
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<FadeOutExchangeEffect> kRegistration("ゆっくり暗転エフェクト");

}  // namespace

FadeOutExchangeEffect::~FadeOutExchangeEffect() {
    DiscardBoard(m_blackBoard);
}

void FadeOutExchangeEffect::Initialize() {
    ExchangeEffect::Initialize();
    m_blackBoard.Reset(MakeColorBoard(0xFF000000u, m_blackAlpha, kBlackBoardName));
    PlaceInFront(m_blackBoard.Get());
    PlaceInFront(m_snapshot.Get());
    m_done = 0;
}

void FadeOutExchangeEffect::Finalize() {
    ExchangeEffect::Finalize();
    DiscardBoard(m_blackBoard);
}

void FadeOutExchangeEffect::Update() {
    if (m_ended == 1) return;
    if (m_secondPhase == 0) {
        if (m_done == 1) return;
        m_snapshotAlpha -= m_alphaStep;
        // At step 5 the alpha reaches 0 on update 51; update 52 takes it to -5, clamps it and ends
        // the phase.
        if (m_snapshotAlpha < 0) {
            m_snapshotAlpha = 0;
            ClearRunningExchange();
            m_done = 1;
        }
        if (EffectBoard* snapshot = m_snapshot.Get()) snapshot->m_alpha = m_snapshotAlpha;
        return;
    }
    m_done = 2;
    m_blackAlpha -= m_alphaStep;
    if (m_blackAlpha < 0) {
        m_blackAlpha = 0;
        m_ended = 1;
        ClearRunningExchange();
        m_done = 1;
    }
    if (EffectBoard* black = m_blackBoard.Get()) black->m_alpha = m_blackAlpha;
}

}  // namespace Effects
