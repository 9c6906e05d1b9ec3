#pragma once

#include "engine/effects/exchanges/ExchangeStartEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"

namespace Effects {

// "ゆっくり暗転": starts the slow blackout.
class FadeOutExchangeStartEffect : public ExchangeStartEffect<FadeOutExchangeEffect> {
public:
    FadeOutExchangeStartEffect() : ExchangeStartEffect(false) {}
};

}  // namespace Effects
