#pragma once

#include "engine/effects/sprites/SpriteStepEffect.h"

namespace Effects {

// "カラス出現": a crow flaps down across the screen, fading as it goes, and two feathers drift down after
// it. "左" brings it from the left, mirrored; anything else from the right. Three step lists: the
// crow, then each feather.
class CrowInEffect : public SpriteStepEffect {
public:
    void Initialize() override;
};

}  // namespace Effects
