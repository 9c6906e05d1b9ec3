#pragma once

#include "engine/effects/exchanges/ColorFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/ExchangeStartEffect.h"

namespace Effects {

// "フェードアウト開始": starts the coloured fade-out with the Start's colour.
class ColorFadeOutExchangeStartEffect : public ExchangeStartEffect<ColorFadeOutExchangeEffect> {
public:
    ColorFadeOutExchangeStartEffect() : ExchangeStartEffect(true) {}
};

}  // namespace Effects
