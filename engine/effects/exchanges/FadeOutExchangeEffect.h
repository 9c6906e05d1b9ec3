#pragma once

#include <cstdint>

#include "engine/effects/exchanges/ExchangeTransitionEffect.h"

namespace Effects {

// "ゆっくり暗転エフェクト": the frozen frame fades slowly to black; on its End variant's word the black fades
// away over the new scene.
class FadeOutExchangeEffect : public ExchangeTransitionEffect {
public:
    static constexpr const char* kName = "ゆっくり暗転エフェクト";
    static constexpr const char* kBlackBoardName = "FadeOutBlackBoard";

    ~FadeOutExchangeEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;

    int32_t m_alphaStep = 5;
    int32_t m_secondPhase = 0;
    WeakRef<EffectBoard> m_blackBoard;
    // The snapshot's and the black board's alpha, kept also for a board that could not be made.
    int32_t m_snapshotAlpha = 255;
    int32_t m_blackAlpha = 255;
};

}  // namespace Effects
