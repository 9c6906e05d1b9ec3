#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "薄暗く": a black shade over the screen, even or graded from one edge ("上下", "下上", "左右",
// "右左"), fading in over 40 frames and staying until "薄暗く" with the argument "off" fades it out
// over 40 frames. Made without an owner scene, it shows nothing.
class DimEffect : public Effect {
public:
    enum State : int32_t { kNotStarted = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3, kEnded = 4 };
    static constexpr int32_t kFadeFrames = 40;
    static constexpr int kShownAlpha = 200;
    // The shade is two rows taller than the 576-row screen.
    static constexpr int kShadeWidth = 1024;
    static constexpr int kShadeHeight = 578;
    static constexpr uint32_t kDark = 0xFF000000u;
    static constexpr uint32_t kLight = 0x64000000u;

    ~DimEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;
    // Its state is its fade stage: 3 fading out, 4 gone.
    int GetFadeStage() const override { return m_state; }

    int32_t m_counter = 0;
    uint8_t m_done = 0;
    int32_t m_state = kNotStarted;
    Drawing::TextureBoard* m_pShadeBoard = nullptr;
};

// "覗き": a peep-hole mask over the screen until "覗き" with the argument "off" opens it: the mask
// fades by 10 and widens by 0.01 a frame, and the effect ends once it is clear.
class PeepingEffect : public Effect {
public:
    ~PeepingEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    Drawing::TextureBoard* m_pMaskBoard = nullptr;
    uint8_t m_opening = 0;
};

// "毒": a poison-coloured picture in front of everything, at full strength on its first frame and
// fading by 10 a frame; removed on its 27th update.
class PoisonEffect : public Effect {
public:
    enum State : int32_t { kRising = 0, kFalling = 1, kEnded = 2 };

    ~PoisonEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    int32_t m_state = kRising;
    Drawing::TextureBoard* m_pPoisonBoard = nullptr;
};

// "目を開く": two eyelids over the screen fade in, open halfway and close again, rest, then open
// wide; 313 updates in all. Made without an owner scene, or without both lids, it shows nothing.
class OpeningEyeEffect : public Effect {
public:
    enum State : int32_t { kNotStarted = 0, kFadingIn = 1, kBlinking = 2, kOpening = 3, kEnded = 4 };

    ~OpeningEyeEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    int32_t m_counter = 0;
    uint8_t m_done = 0;
    int32_t m_state = kNotStarted;
    Drawing::TextureBoard* m_pUpperLid = nullptr;
    Drawing::TextureBoard* m_pLowerLid = nullptr;
};

}  // namespace Effects
