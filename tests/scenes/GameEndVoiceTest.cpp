#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/scenes/GameEndVoice.h"

namespace {

TEST(GameEndVoice, WaitEndsWithTheVoiceOrAtItsLimit) {
    struct Case {
        const char* what;
        int playingChecks;  // how many looks still find the voice; -1: it never ends
        uint32_t limitMs;
        bool ended;
        uint32_t sleptAtLeast, sleptAtMost;
    };
    const Case cases[] = {
        {"already gone at the first look", 0, 3000, true, 50, 50},
        {"ends after three looks", 3, 3000, true, 200, 200},
        {"never ends", -1, 3000, false, 3000, 3049},
        {"never ends, limit within one step", -1, 20, false, 50, 50},
        {"ends just before the limit", 19, 1000, true, 1000, 1000},
    };
    for (const Case& c : cases) {
        Platform::ManualClock clock(4000000000u);  // near the wrap: differences stay unsigned 32-bit
        uint32_t slept = 0;
        int looks = 0;
        const bool ended = Scenes::GameEndVoice::WaitForEnd(
            [&] { return c.playingChecks < 0 || looks++ < c.playingChecks; }, c.limitMs,
            [&](uint32_t ms) {
                slept += ms;
                clock.Advance(ms);
            });
        EXPECT_EQ(ended, c.ended) << c.what;
        EXPECT_GE(slept, c.sleptAtLeast) << c.what;
        EXPECT_LE(slept, c.sleptAtMost) << c.what;
    }
}

}  // namespace
