#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}
namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// "オーラ": a large additive aura swells at the place of the layer the position names, holds and fades
// away; with the argument "暗転" the whole screen darkens to half meanwhile and brightens again. The
// effect stays, invisible once faded, until it is removed. Without a position it shows nothing.
class OuraEffect : public Effect {
public:
    static constexpr const char* kAnimation = "aura";
    // The aura's effect states and the darkening's.
    static constexpr int32_t kRising = 0;
    static constexpr int32_t kHolding = 1;
    static constexpr int32_t kFading = 2;
    static constexpr int32_t kGone = 3;

    OuraEffect();
    ~OuraEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    // Never by itself; only when its animation could not be shown.
    int IsFinished() override { return m_cannotShow ? 1 : 0; }
    int GetLayer() override;

    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_auraSprites;
    int32_t m_darken = 0;
    Drawing::TextureBoard* m_pDarkBoard = nullptr;
    int32_t m_darkState = kRising;
    int32_t m_darkCounter = 70;
    bool m_cannotShow = false;
};

}  // namespace Effects
