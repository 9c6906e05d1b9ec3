#pragma once

#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"
#include "engine/effects/exchanges/ExchangeEndEffect.h"

namespace Effects {

// "フェードイン終了": ends the coloured fade-in at once (the frozen frame goes with it).
class ColorFadeInExchangeEndEffect : public ExchangeEndEffect<ColorFadeInExchangeEffect> {
public:
    void Update() override;

protected:
    void Begin(ColorFadeInExchangeEffect& target) override;
};

}  // namespace Effects
