#pragma once

#include <array>
#include <cstdint>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "下火": a low fire added to the layer its position names: a fire picture scrolling sideways, the
// same picture pulsing, and sparks drifting up, fading in over 51 frames and burning until "下火" with
// the argument "off" in the same layer fades it out over 51 frames.
class FlameEffect : public Effect {
public:
    enum State : int32_t { kNotStarted = 0, kFadingIn = 1, kBurning = 2, kFadingOut = 3, kEnded = 4 };
    // The width of the fire pictures and the height of the sparks' picture, where they repeat.
    static constexpr int kRepeatWidth = 1040;
    static constexpr int kSparkRepeatHeight = 614;

    ~FlameEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override { return m_layerIndex; }

    uint8_t m_done = 0;
    int32_t m_counter = 0;
    int32_t m_layerIndex = 0;
    int32_t m_state = kNotStarted;
    Drawing::TextureBoard* m_pFireBoard = nullptr;
    Drawing::TextureBoard* m_pPulseBoard = nullptr;
    Drawing::TextureBoard* m_pSparkBoard = nullptr;

private:
    void SetAlpha(int alpha, bool withPulse);
};

// "空光る": three sky pictures lighting up one after another and going dark again, until removed.
class ShiningSkyEffect : public Effect {
public:
    ~ShiningSkyEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    int32_t m_rising = 0;
    std::array<Drawing::TextureBoard*, 3> m_skyBoards{};
    // The pictures' alphas, kept here so that a missing picture takes its turn unseen.
    std::array<int, 3> m_alphas{};
    int32_t m_index = 0;
};

// "水被る": a splash of water over the top of the screen that hangs for 61 frames, then slides down
// 448 pixels, easing out over 121 frames while it fades; 182 updates in all.
class SplashEffect : public Effect {
public:
    enum State : int32_t { kShown = 0, kHolding = 1, kSliding = 2, kEnded = 3 };
    static constexpr int kTop = -200;

    ~SplashEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_state == kEnded ? 1 : 0; }
    int GetLayer() override;

    int32_t m_state = kShown;
    Drawing::TextureBoard* m_pSplashBoard = nullptr;
    Utility::IncrementCalculator m_slide;
    int32_t m_counter = 0;
};

// "光の柱": a pillar of light as a run of 13 pictures, one a frame; the last stays until removed.
class LightPillarEffect : public Effect {
public:
    static constexpr int32_t kFrames = 13;

    ~LightPillarEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_pFrameBoard == nullptr ? 1 : 0; }
    int GetLayer() override;

    void ShowNextFrame();

    Drawing::TextureBoard* m_pFrameBoard = nullptr;
    int32_t m_frameIndex = 0;
    // The pictures still to come, read when the effect starts.
    std::array<Drawing::TextureBoard*, kFrames> m_pending{};
};

}  // namespace Effects
