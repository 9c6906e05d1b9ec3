#pragma once

#include <cstdint>

#include "engine/effects/exchanges/ColorCoverExchangeEffect.h"

namespace Effects {

// "色つきフェードアウトエフェクト": a colour covers the frozen frame; the live scene goes on behind it; on
// its End variant's word the colour fades away over the new scene.
class ColorFadeOutExchangeEffect : public ColorCoverExchangeEffect {
public:
    static constexpr const char* kName = "色つきフェードアウトエフェクト";
    static constexpr const char* kColorBoardName = "ColorFadeOutBoard";

    ColorFadeOutExchangeEffect() : ColorCoverExchangeEffect(0, kColorBoardName) {}

    void Update() override;

    int32_t m_secondPhase = 0;
};

}  // namespace Effects
