#pragma once

#include <array>
#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/effects/strikes/StrikeEffects.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "刀": one sword stroke flashing additively at a character position; "左" mirrors it top to bottom.
// Drawn after updates 1-13, finished on update 14.
class SlashEffect : public SpriteStepEffect {
public:
    void Initialize() override;
};

// "鉄格子": iron bars drop over the screen, rattle and stay until the effects are cleared.
class IronGrilleEffect : public SpriteStepEffect {
public:
    void Initialize() override;
};

// "電撃": a 21-picture lightning strike at a character position, three frames a picture.
class ThunderForPositionEffect : public SpriteStepEffect {
public:
    void Initialize() override;
};

// "二連斬撃": two slashes crossing at 50 and 130 degrees, the second a quarter second after the first
// by the millisecond clock, whatever the frame rate.
class DoubleAttackSlashEffect : public Effect {
public:
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    // Milliseconds between the two strokes.
    static constexpr uint32_t kSecondDelay = 250;

    AttackSlashEffect m_first;
    AttackSlashEffect m_second;
    uint32_t m_startTime = 0;

private:
    bool SecondStarted() const;
    // The first stroke could not show: the second is never made.
    bool m_cannotShow = false;
};

// "雷": four lightning pictures flash over the screen in turn, each 180 frames after the one before,
// for as long as the effect stays.
class ThunderEffect : public Effect {
public:
    struct ThunderBoard {
        virtual ~ThunderBoard() = default;
        Drawing::TextureBoard* board = nullptr;
        int32_t phase = 0;
    };

    ~ThunderEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    // The alpha of a board at a phase in its flash (0-180), as one update sets it.
    static int FlashAlpha(int32_t phaseInFlash);

    std::array<ThunderBoard, 4> m_boards;

private:
    // None of the four pictures could be read: nothing can show.
    bool m_cannotShow = false;
};

}  // namespace Effects
