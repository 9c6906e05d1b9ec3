#pragma once

#include "engine/effects/exchanges/ColorCoverExchangeEffect.h"

namespace Effects {

// "色つきフェードインエフェクト": a colour over the frozen frame fades away, then the frozen frame stays
// until its End variant comes.
class ColorFadeInExchangeEffect : public ColorCoverExchangeEffect {
public:
    static constexpr const char* kName = "色つきフェードインエフェクト";
    static constexpr const char* kColorBoardName = "ColorFadeInBoard";

    ColorFadeInExchangeEffect() : ColorCoverExchangeEffect(255, kColorBoardName) {}

    void Update() override;
};

}  // namespace Effects
