#pragma once

#include "engine/effects/sprites/SpriteStepEffect.h"

namespace Effects {

// One row of a strike's table of pictures.
struct StrikeRow {
    const char* file;
    float scaleStart;
    float scaleEnd;
    uint8_t alphaStart;
    uint8_t alphaEnd;
    int32_t delay;
    int32_t duration;
};

// A burst of pictures over the scene when a character is struck, placed about the anchor of the layer
// the position names and turned by the direction the argument gives.
class StrikeEffect : public SpriteStepEffect {
protected:
    // Fills the one list with the rows at (x, y), turned by `angle`.
    template <size_t N>
    void AddRows(const char* folder, const StrikeRow (&rows)[N], int x, int y, float angle) {
        AddRowsFrom(folder, rows, N, x, y, angle);
    }

private:
    void AddRowsFrom(const char* folder, const StrikeRow* rows, size_t count, int x, int y, float angle);
};

// "一閃": the flash of a blade, additive. "右" (or nothing) turns it half a turn, "左" not at all,
// other text is degrees.
class AttackFlashEffect : public StrikeEffect {
public:
    void Initialize() override;
};

// "斬撃": a slash, additive; "右" is 130 degrees, "左" 50.
class AttackSlashEffect : public StrikeEffect {
public:
    void Initialize() override;
};

// "血しぶき": a spray of blood; "縦右" (or nothing), "縦左", "横右", "横左" choose the turn, the shift
// and the mirror, other text is degrees.
class BloodSplashEffect : public StrikeEffect {
public:
    void Initialize() override;
};

}  // namespace Effects
