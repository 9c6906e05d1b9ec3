#pragma once

#include "engine/effects/exchanges/ExchangeEndEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"

namespace Effects {

// "フェード終了左から": wipes the black picture of the wipe from the left away.
class LeftFadeOutExchangeEndEffect : public ExchangeEndEffect<LeftFadeOutExchangeEffect> {
public:
protected:
    void Begin(LeftFadeOutExchangeEffect& target) override;
};

}  // namespace Effects
