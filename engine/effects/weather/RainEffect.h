#pragma once

#include <cstdint>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/objects/Layer.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "雨": 300 faint raindrops fall through the layer the position names (the front effect layer when it
// is empty), straight down, or slanted to the left with the argument "斜め". Every drop starts above the
// screen and starts over at the top once its lower end has passed the bottom. Stays until removed.
class RainEffect : public Effect {
public:
    static constexpr int kDropCount = 300;
    static constexpr int32_t kStraight = 1;
    static constexpr int32_t kSlanted = 2;

    struct Drop {
        Drawing::TextureBoard* board = nullptr;
        int32_t x = 0;  // the drop's centre
        int32_t y = 0;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
    };

    // The picture of a kind and the size its drops are centred and limited by.
    struct Kind {
        const char* image;
        int32_t width;
        int32_t height;
        float velocityX;
        float velocityY;
    };
    static const Kind& KindOf(int32_t kind);

    ~RainEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    // Never by itself; only when its picture could not be shown.
    int IsFinished() override { return m_cannotShow ? 1 : 0; }
    int GetLayer() override { return m_rainLayer; }

    Objects::Layer m_rainLayer = Objects::Layers::EffectUpper;
    int32_t m_rainKind = kStraight;
    std::vector<Drop> m_drops;
    bool m_cannotShow = false;
};

}  // namespace Effects
