#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/objects/StopMotionAnimation.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "雨ふりはじめ": the first three streaks of rain for a whole number of seconds (the argument in
// milliseconds, 1000 when empty or no number), then the effect ends.
class RainStartEffect : public Effect {
public:
    static constexpr int kDropCount = 3;
    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kFinished = 3;
    // A drop's states.
    static constexpr int32_t kFalling = 0;
    static constexpr int32_t kWaiting = 1;

    struct Drop {
        Drawing::TextureBoard* board = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        int32_t counter = 0;
        int32_t state = kFalling;
    };

    // The updates a duration in milliseconds lasts: its whole seconds at 60 updates each.
    static int32_t FramesOf(const std::string& argument);

    ~RainStartEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_state == kFinished ? 1 : 0; }
    int GetLayer() override;

    int32_t m_state = kRunning;
    int32_t m_frames = 0;
    int32_t m_kind = 1;
    std::vector<Drop> m_drops;
};

// A petal or a paper piece: a sheet animation that falls by its own speed.
class FallingPiece : public Objects::StopMotionAnimation {
public:
    int32_t x = 0;
    int32_t y = 0;
    float vx = 0.0f;
    float vy = 0.0f;
    float alpha = 200.0f;
    int32_t delay = 0;
    int32_t state = 0;  // petals: 0 waiting, 1 falling
    // The sheet is drawn at 1 / shrink of its size; the piece starts over once y passes 576 × shrink.
    int32_t shrink = 1;
};

// The falling pieces' common part: their list, drawn in order, finalised and deleted at the end; the
// effect never ends by itself, only when its animations could not be shown.
class FallingPiecesEffect : public Effect {
public:
    ~FallingPiecesEffect() override;

    void Finalize() override;
    void Draw() override;
    int IsFinished() override { return m_cannotShow ? 1 : 0; }
    int GetLayer() override;

    std::vector<std::unique_ptr<FallingPiece>> m_pieces;
    bool m_cannotShow = false;

protected:
    // A piece loaded by its animation name; null (and the effect given up, with one log line) when it
    // cannot be shown.
    FallingPiece* AddPiece(const char* animation);
};

// "桜": thirty cherry petals drift down and to the left, each after its own delay, until removed.
class SakuraEffect : public FallingPiecesEffect {
public:
    static constexpr int kPetalCount = 30;
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kFalling = 1;

    void Initialize() override;
    void Update() override;
};

// "紙ふぶき": thirty coloured paper pieces flutter down from the right, until removed.
class ConfettiEffect : public FallingPiecesEffect {
public:
    static constexpr int kPieceCount = 30;
    // The paper colours, by one draw below seven.
    static constexpr uint32_t kColors[7] = {0xFFFF3232u, 0xFF32FF32u, 0xFF3232FFu, 0xFFFFFFFFu,
                                            0xFFFFFF32u, 0xFF32FFFFu, 0xFFFF32FFu};

    void Initialize() override;
    void Update() override;
};

}  // namespace Effects
