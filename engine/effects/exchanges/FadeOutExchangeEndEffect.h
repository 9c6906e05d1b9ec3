#pragma once

#include "engine/effects/exchanges/ExchangeEndEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"

namespace Effects {

// "ゆっくり暗転終了": fades the slow blackout's black away, once the frame has gone to black.
class FadeOutExchangeEndEffect : public ExchangeEndEffect<FadeOutExchangeEffect> {
public:
protected:
    void Begin(FadeOutExchangeEffect& target) override;
};

}  // namespace Effects
