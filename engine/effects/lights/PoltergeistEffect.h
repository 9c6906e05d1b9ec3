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

// "ポルターガイスト": five glowing lights drift up across the screen one after another, and the screen
// flashes red at random intervals, each flash after the first announced by a sound. Stays until removed.
class PoltergeistEffect : public Effect {
public:
    static constexpr const char* kAnimation = "GlowCL00";
    static constexpr const char* kSound = "se_03_011";
    static constexpr int kGlowCount = 5;
    // A glow's effect states.
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kDrifting = 2;
    // The flash's states.
    static constexpr int32_t kFlashOn = 0;
    static constexpr int32_t kClear = 1;
    static constexpr int32_t kShowing = 3;

    PoltergeistEffect();
    ~PoltergeistEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    // Never by itself; only when its animation could not be shown.
    int IsFinished() override { return m_cannotShow ? 1 : 0; }
    int GetLayer() override;

    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_glows;
    Drawing::TextureBoard* m_pFlashBoard = nullptr;
    int32_t m_flashState = kFlashOn;
    int32_t m_flashCounter = 0;
    bool m_cannotShow = false;

private:
    void UpdateFlash();
};

}  // namespace Effects
