#pragma once

#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"
#include "engine/effects/exchanges/ExchangeStartEffect.h"

namespace Effects {

// "フェードイン開始": starts the coloured fade-in with the Start's colour.
class ColorFadeInExchangeStartEffect : public ExchangeStartEffect<ColorFadeInExchangeEffect> {
public:
    ColorFadeInExchangeStartEffect() : ExchangeStartEffect(true) {}
};

}  // namespace Effects
