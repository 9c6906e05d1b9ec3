#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/objects/Layer.h"

namespace Drawing {
class TextureBoard;
}
namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// "キラキラ": forty looping sparkles of the character the argument names rise across the screen, each
// after its own wait, and come back at the bottom, until the clear command removes them.
class KiraEffect : public Effect {
public:
    enum SparkleState : int32_t { Waiting = 0, Moving = 1 };
    static constexpr int kSparkles = 40;
    // The animation of a character key, as the scripts write the names; the default for any other.
    static std::string AnimationFor(const std::string& key);

    KiraEffect();
    ~KiraEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectUpper; }

    std::string m_animation;
    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_animations;
};

// "花火": fireworks bursting one after another at random places, each with its sound, until the clear
// command removes them. A burst is two additive pictures growing from the same place.
class FireWorksEffect : public Effect {
public:
    enum BurstState : int32_t { Expanding = 0, Holding = 1, Fading = 2, Done = 3 };
    static constexpr const char* kSound = "se_04_033b";

    struct Burst {
        Drawing::TextureBoard* board = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        float scale = 0.0f;
        float targetScale = 1.0f;
        float alpha = 0.0f;
        int32_t hold = 0;
        int32_t state = Expanding;
    };

    ~FireWorksEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectLower; }

    Burst m_bursts[2];
    int32_t m_burstX = 0;
    int32_t m_burstY = 0;

private:
    static void Step(Burst& burst);
    void NewBurst();
};

}  // namespace Effects
