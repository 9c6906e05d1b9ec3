#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/effects/Effect.h"
#include "engine/objects/Layer.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "シルエット": three dark figures of one kind (the argument: 猫兵士, 兵士, 狼 or 村人; another word gives
// the first) fade in one after another, left, right, centre, and stay until the effect is removed. An
// empty argument shows nothing.
class SilhouetteEffect : public Effect {
public:
    enum State : int32_t { FadingIn = 1, Holding = 4, Idle = 5 };
    enum Place : int { Left = 0, Centre = 1, Right = 2 };
    static constexpr int kStep = 5;
    static constexpr int kCentreHold = 30;

    struct Figure {
        Drawing::TextureBoard* board = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        float scale = 1.0f;
        float alpha = 0.0f;
        int32_t timer = 0;
        int32_t state = Idle;
    };

    ~SilhouetteEffect() override;

    // The kind an argument names, 0-3.
    static int KindOf(const std::string& argument);

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_finished; }
    int GetLayer() override { return Objects::Layers::EffectUpper; }

    std::array<Figure, 3> m_figures{};
    int32_t m_kind = 0;
    int32_t m_finished = 0;
};

}  // namespace Effects
