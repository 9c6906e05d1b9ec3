#pragma once

#include <cstdint>

#include "engine/effects/exchanges/ExchangeEffect.h"

namespace Effects {

// The four transitions: a cover goes over the frozen frame (or the frame goes), and later, on their End
// variant's word, the cover goes away. Each is over once `m_ended` is 1.
class ExchangeTransitionEffect : public ExchangeEffect {
public:
    int IsFinished() override { return m_ended; }
    // Transitions draw nothing themselves: their boards are members of the frontmost layer.
    void Draw() override {}

    int32_t m_ended = 0;
};

}  // namespace Effects
