/*
 * Fills three step lists once, at the start; the code here has no per-frame work. The argument
 * picks the side, which sets the mirroring, the horizontal direction and the starting places. The
 * crow's list is a table of wing pictures repeated for each beat, and each feather is a single
 * step in a list of its own.
 */
#include "engine/effects/sprites/CrowInEffect.h"

#include <memory>

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<CrowInEffect> kRegistration("カラス出現");

constexpr const char* kFolder = "Effect/カラス出現/";

struct WingRow {
    const char* file;
    int32_t delay;
    int32_t duration;
};

// One wing beat, 22 frames; the crow beats three times.
constexpr WingRow kWingBeat[] = {
    {"crow_01.png", 0, 4},  {"crow_02.png", 4, 4},  {"crow_03.png", 8, 1},  {"crow_04.png", 9, 3},
    {"crow_05.png", 12, 3}, {"crow_04.png", 15, 1}, {"crow_03.png", 16, 3}, {"crow_02.png", 19, 3},
};
// Must equal the end of the last row, 19 + 3. The rows follow one another without gaps, each delay
// being the previous delay plus duration.
constexpr int32_t kBeatFrames = 22;
constexpr int kBeats = 3;

}  // namespace

void CrowInEffect::Initialize() {
    const bool fromLeft = GetArgument() == "左";
    // All lists are made before references to them are taken, as growing the container later could
    // invalidate those.
    m_stepLists.resize(3);
    SpriteStepList& crow = m_stepLists[0];
    crow.flipHorizontal = fromLeft ? 1 : 0;
    crow.moveX = fromLeft ? 6.0f : -6.0f;
    crow.moveY = 5.0f;
    crow.fadeStep = -4.0f;
    const int crowX = fromLeft ? -256 : 768;
    for (int beat = 0; beat < kBeats; ++beat)
        for (const WingRow& row : kWingBeat) {
            // Giving up here leaves the remaining steps out; the feather lists exist but stay
            // empty.
            if (CannotShow()) return;
            // The beat shifts the delay: the last row of the third beat starts at 19 + 2 * 22 = 63
            // and lasts 3 frames, ending the flight at 66.
            Add(crow,
                std::make_unique<SpriteStep>(PicturePath(kFolder, row.file), crowX, -256, 0.5f, 0.5f, 0.0f,
                                             0.0f, 250, 250, row.delay + beat * kBeatFrames, row.duration));
        }

    SpriteStepList& first = m_stepLists[1];
    first.moveY = 3.0f;
    Add(first, std::make_unique<SpriteStep>(PicturePath(kFolder, "feather.png"), fromLeft ? 100 : 750, 0,
                                            0.8f, 0.8f, 0.0f, 0.0f, 200, 10, 0, 180));
    if (CannotShow()) return;
    SpriteStepList& second = m_stepLists[2];
    second.moveY = 5.0f;
    // This feather starts 5 frames after the first, lasts 112 frames instead of 180, and has a
    // vertical step of 5 instead of 3.
    Add(second, std::make_unique<SpriteStep>(PicturePath(kFolder, "feather.png"), fromLeft ? 250 : 900, 0,
                                             0.5f, 0.5f, 4.712389f, 0.0f, 200, 10, 5, 112));
}

}  // namespace Effects
