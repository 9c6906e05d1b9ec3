#pragma once

#include "engine/effects/exchanges/ExchangeStartEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"

namespace Effects {

// "フェード開始左から": starts the wipe from the left.
class LeftFadeOutExchangeStartEffect : public ExchangeStartEffect<LeftFadeOutExchangeEffect> {
public:
    LeftFadeOutExchangeStartEffect() : ExchangeStartEffect(false) {}
};

}  // namespace Effects
