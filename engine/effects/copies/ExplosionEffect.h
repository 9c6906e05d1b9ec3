#pragma once

#include "engine/effects/copies/BackgroundCopyEffect.h"

namespace Effects {

// "爆発": eight additive copies of the images of the layer the position names, 1 to 8 pixels to the
// right, flare up to alpha 100 over 20 frames while the last image then shakes for 14, and fade; the
// effect ends by itself after 71 frames.
class ExplosionEffect : public BackgroundCopyEffect {
public:
    void Initialize() override;
    void Update() override;

private:
    void PlaceTarget(float x, float y);
};

}  // namespace Effects
