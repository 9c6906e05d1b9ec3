#pragma once

#include "engine/effects/exchanges/ColorFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/ExchangeEndEffect.h"

namespace Effects {

// "フェードアウト終了": fades the coloured fade-out's colour away.
class ColorFadeOutExchangeEndEffect : public ExchangeEndEffect<ColorFadeOutExchangeEffect> {
public:
protected:
    void Begin(ColorFadeOutExchangeEffect& target) override;
};

}  // namespace Effects
