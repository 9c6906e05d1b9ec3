#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// One picture of a fixed table: it waits `delay` frames, is shown `duration` + 1 frames, then ends.
// The kinds of "煙" count their own way (see SmokeEffect).
struct TimedSprite {
    Drawing::TextureBoard* board = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    float scale = 1.0f;
    float alpha = 0.0f;
    int32_t delay = 0;
    int32_t duration = 0;
    int32_t state = 2;
};

// An effect of the effect layer that plays a table of timed sprites, draws every board in table order
// (the ones not shown have opacity 0) and ends when every sprite is in state 3. One whose pictures
// cannot all be read shows nothing and ends at once, with one log line.
class TimedSpriteEffect : public Effect {
public:
    static constexpr int32_t kFinished = 3;

    ~TimedSpriteEffect() override;

    void Finalize() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    std::vector<TimedSprite> m_sprites;

protected:
    // A sprite of the picture (folder below the texture folder + file) at (x, y), opacity 0.
    TimedSprite& AddSprite(const std::string& folder, const char* file, int x, int y, float scale,
                           int32_t delay, int32_t duration, int blendMode);
    // A sprite already holding its board (null when it could not be made: the effect then ends).
    TimedSprite& AddSpriteWithBoard(Drawing::TextureBoard* board, const std::string& what, int x, int y,
                                    float scale, int32_t delay, int32_t duration, int blendMode);

    // A waiting sprite: counts its delay down, and when it is over shows it in `shownState` at
    // `opacity` (true then).
    static bool CountDelay(TimedSprite& sprite, int32_t shownState, int opacity);
    // A shown sprite: counts its duration down, and when it is over hides it and finishes it.
    static void CountDuration(TimedSprite& sprite);

    bool m_cannotShow = false;
};

// One row of the sword tables.
struct SwordRow {
    const char* file;
    int x;
    int y;
    int32_t delay;
    int32_t duration;
    float scale;
};

// The sword strokes: additive pictures of "Effect/剣戟/" shown at one opacity.
class SwordTableEffect : public TimedSpriteEffect {
public:
    void Update() override;

protected:
    template <size_t N>
    void AddRows(const SwordRow (&rows)[N], int shiftX, int opacity) {
        AddRowsFrom(rows, N, shiftX, opacity);
    }

private:
    void AddRowsFrom(const SwordRow* rows, size_t count, int shiftX, int opacity);

    int m_shownOpacity = 128;
};

// "突き": four thrusts across the screen.
class SwordAttackEffect : public SwordTableEffect {
public:
    void Initialize() override;
};

// "斬戟": one cut about the anchor of the layer the position names.
class SwordCutEffect : public SwordTableEffect {
public:
    void Initialize() override;
};

// "剣戟": three crossing sword strokes.
class SwordEffect : public SwordTableEffect {
public:
    void Initialize() override;
};

}  // namespace Effects
