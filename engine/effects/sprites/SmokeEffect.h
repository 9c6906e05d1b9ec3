#pragma once

#include "engine/effects/sprites/TimedSpriteEffect.h"

namespace Effects {

// "煙": a column of puffs rises and turns, a white flash covers the screen and fades, and two wide
// smoke bands drift right, wrapping round, until they fade after a long hold.
class SmokeEffect : public TimedSpriteEffect {
public:
    // The sprites' states by kind: puffs 2 -> 0 -> 3, the flash 4 -> 5 -> 3, bands 6 -> 7 -> 3.
    enum State : int32_t {
        PuffShown = 0,
        PuffWaiting = 2,
        WhiteWaiting = 4,
        WhiteShown = 5,
        BandWaiting = 6,
        BandShown = 7,
    };

    void Initialize() override;
    void Update() override;

private:
    static void UpdatePuff(TimedSprite& sprite);
    static void UpdateWhite(TimedSprite& sprite);
    static void UpdateBand(TimedSprite& sprite);
};

}  // namespace Effects
