/*
 * Builds the three strike effects from tables of pictures. Each Initialize reads the direction
 * argument, creates one step list with its settings and hands a table to AddRows, which makes one
 * SpriteStep per row, all at the same place and angle. Updating, drawing and ending are inherited
 * from SpriteStepEffect. List settings have to come before the rows, because mirrors are applied
 * as steps are added.
 */
#include "engine/effects/strikes/StrikeEffects.h"

#include <memory>
#include <string>

#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/TextureBoard.h"

namespace Effects {
namespace {

const EffectRegistration<AttackFlashEffect> kFlash("一閃");
const EffectRegistration<AttackSlashEffect> kSlash("斬撃");
const EffectRegistration<BloodSplashEffect> kBlood("血しぶき");

// Each picture starts on the last frame of the one before: the first is drawn on frames 1 to 5,
// the second on 5 to 9. The fifth lasts until frame 26 beneath the sixth, which fades from 250 to
// 20 and ends on the same frame.
constexpr StrikeRow kFlashRows[] = {
    {"isenbig_01.png", 1.1f, 1.1f, 250, 250, 0, 5},   {"isenbig_02.png", 1.1f, 1.1f, 250, 250, 4, 5},
    {"isenbig_03.png", 1.1f, 1.1f, 250, 250, 8, 5},   {"isenbig_04.png", 1.1f, 1.1f, 250, 250, 12, 5},
    {"isenbig_05.png", 1.1f, 1.1f, 250, 250, 16, 10}, {"isenbig_06.png", 1.1f, 1.1f, 250, 20, 20, 6},
};

constexpr StrikeRow kSlashRows[] = {
    {"zangeki_01.png", 1.0f, 1.0f, 250, 250, 0, 5},   {"zangeki_02.png", 1.0f, 1.0f, 250, 250, 4, 5},
    {"zangeki_03.png", 1.0f, 1.0f, 250, 250, 8, 5},   {"zangeki_04.png", 1.0f, 1.0f, 250, 250, 12, 5},
    {"zangeki_05.png", 1.0f, 1.0f, 250, 250, 16, 10}, {"zangeki_06.png", 1.0f, 1.0f, 250, 20, 20, 6},
};

// Here the rows follow one another without overlap, each delay being the previous delay plus
// duration, for 31 frames in all. Opacity carries over from the fifth row on: 200 to 150, 150 to
// 100, 100 to 10.
constexpr StrikeRow kBloodRows[] = {
    {"tishibuki_01.png", 0.9f, 0.9f, 200, 200, 0, 2},  {"tishibuki_02.png", 0.9f, 0.9f, 200, 200, 2, 1},
    {"tishibuki_03.png", 0.9f, 0.9f, 200, 200, 3, 1},  {"tishibuki_04.png", 0.9f, 0.9f, 200, 200, 4, 1},
    {"tishibuki_05.png", 0.9f, 1.0f, 200, 150, 5, 6},  {"tishibuki_06.png", 1.0f, 1.0f, 150, 100, 11, 6},
    {"tishibuki_07.png", 0.9f, 1.0f, 100, 10, 17, 14},
};

std::string ArgumentOr(const std::string& argument, const char* fallback) {
    return argument.empty() ? std::string(fallback) : argument;
}

}  // namespace

void StrikeEffect::AddRowsFrom(const char* folder, const StrikeRow* rows, size_t count, int x, int y,
                               float angle) {
    // Uses the list the caller has already set up, if there is one; a new list here would lose its
    // blend mode and mirrors.
    SpriteStepList& list = m_stepLists.empty() ? m_stepLists.emplace_back() : m_stepLists.front();
    // Stops after the first missing picture, since the effect will show nothing anyway.
    for (size_t i = 0; i < count && !CannotShow(); ++i) {
        const StrikeRow& row = rows[i];
        Add(list,
            std::make_unique<SpriteStep>(PicturePath(folder, row.file), x, y, row.scaleStart, row.scaleEnd,
                                         angle, 0.0f, row.alphaStart, row.alphaEnd, row.delay, row.duration));
    }
}

void AttackFlashEffect::Initialize() {
    const std::string direction = ArgumentOr(GetArgument(), "右");
    // A word that is neither direction nor number goes through DegreesArgument and gives 0, the
    // same as "左".
    const float angle = direction == "右"   ? 3.1415927f
                        : direction == "左" ? 0.0f
                                            : DegreesArgument(direction);
    m_stepLists.emplace_back().blendMode = Drawing::kBlendAdd;
    AddRows("Effect/一閃/", kFlashRows, LayerAnchorX(GetPosition()) - 512, 70, angle);
}

void AttackSlashEffect::Initialize() {
    const std::string direction = ArgumentOr(GetArgument(), "右");
    // The two constants are 130 and 50 degrees in radians, so the arguments "130" and "50" give
    // the same picture as the words.
    const float angle = direction == "右"   ? 2.268928f
                        : direction == "左" ? 0.87266463f
                                            : DegreesArgument(direction);
    m_stepLists.emplace_back().blendMode = Drawing::kBlendAdd;
    AddRows("Effect/斬撃/", kSlashRows, LayerAnchorX(GetPosition()) - 256, 60, angle);
}

void BloodSplashEffect::Initialize() {
    const std::string direction = ArgumentOr(GetArgument(), "縦右");
    float angle = 0.0f;
    int shiftX = 0;
    int y = 0;
    // The blend mode keeps its default here, unlike the two additive strikes. The reference stays
    // valid because AddRows reuses this list instead of adding another.
    SpriteStepList& list = m_stepLists.emplace_back();
    if (direction == "縦右") {
        // The four named turns are 30, -35, 93 and 90 degrees. Text read as degrees gets neither
        // shift nor mirror.
        angle = 0.5235988f;
    } else if (direction == "縦左") {
        angle = -0.61086524f;
        shiftX = -50;
        list.flipHorizontal = 1;
    } else if (direction == "横右") {
        angle = 1.6231562f;
        shiftX = -50;
        y = 30;
        list.flipVertical = 1;
    } else if (direction == "横左") {
        angle = 1.5707964f;
        shiftX = 100;
        y = 40;
    } else {
        angle = DegreesArgument(direction);
    }
    // With the anchor at 512, "縦左" gives x 512 - 256 - 50 = 206.
    AddRows("Effect/血しぶき/", kBloodRows, LayerAnchorX(GetPosition()) - 256 + shiftX, y, angle);
}

}  // namespace Effects
