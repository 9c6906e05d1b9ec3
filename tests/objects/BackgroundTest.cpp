/*
 * Drives a background's two processes, its move and its alpha fade, one Update at a time and reads
 * the members back, without drawing anything. MoveTo sets up a move that later updates carry out,
 * whereas a fade starts when alpha, step and state are written directly. Fades out run inside an
 * ObjectManager, since what matters at their end is whether the manager still holds the
 * background.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/Background.h"
#include "engine/objects/ObjectManager.h"

namespace {

struct MoveCase {
    const char* name;
    int curveMode;
    int frames;
    std::vector<float> positions;  // x after each update
    int framesLeft;                // m_moveFrames at the end
};

// A background at 0 moving to 100: the first update leaves it where it was, the (n+1)-th puts it on
// the target; curve mode 1 starts slowly, 2 starts fast.
TEST(Background, MovesAlongItsCurveAndStopsOnTheTarget) {
    // With t the share of frames gone, mode 1 gives 100 * t * t and mode 2 gives 100 * (1 - (1 -
    // t) * (1 - t)): after one frame of four, 6.25 and 43.75.
    const MoveCase cases[] = {
        {"linear", 0, 4, {0, 25, 50, 75, 100, 100}, -1},
        {"other modes are linear", 7, 4, {0, 25, 50, 75, 100, 100}, -1},
        {"slow start", 1, 4, {0, 6.25f, 25, 56.25f, 100, 100}, -1},
        {"fast start", 2, 4, {0, 43.75f, 75, 93.75f, 100, 100}, -1},
        {"no frames jumps at the next update", 0, 0, {100, 100}, -1},
        {"negative frames never move", 0, -1, {0, 0}, -1},
    };
    for (const MoveCase& c : cases) {
        Objects::Background background;
        background.MoveTo(100, -50, c.curveMode, c.frames);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            background.Update();
            EXPECT_FLOAT_EQ(background.m_x, c.positions[i]) << c.name << ", update " << i + 1;
            // The target's y is -50, so y is minus half of x throughout and one list checks both
            // axes.
            EXPECT_FLOAT_EQ(background.m_y, -c.positions[i] / 2) << c.name << ", update " << i + 1;
        }
        EXPECT_EQ(background.m_moveFrames, c.framesLeft) << c.name;
    }
}

TEST(Background, AMoveStartsFromWhereTheBackgroundIs) {
    Objects::Background background;
    background.m_x = 40;
    background.MoveTo(0, 0, 0, 2);
    background.Update();
    background.Update();
    EXPECT_FLOAT_EQ(background.m_x, 20);
    background.Update();
    EXPECT_FLOAT_EQ(background.m_x, 0);
}

TEST(Background, FadingOutItLeavesItsManagerAtTheEndOfTheUpdateThatReachesZero) {
    Objects::ObjectManager manager;
    auto* background = new Objects::Background();
    background->m_alpha = 100;
    background->m_fadeStep = 40;
    background->m_fadeState = Objects::Background::FadingOut;
    manager.Add(background, Objects::Layers::BackgroundLower);

    manager.Update();
    EXPECT_EQ(background->m_alpha, 60);
    manager.Update();
    EXPECT_EQ(background->m_alpha, 20);
    // 20 - 40 would pass zero, so the background leaves here. From now on the pointer is only
    // compared, not read through.
    manager.Update();
    EXPECT_EQ(manager.Contains(background), 0);
}

TEST(Background, FadesInToFullAndAKeptFadeOutStaysAtZero) {
    Objects::Background background;
    background.m_fadeStep = 100;
    background.m_fadeState = Objects::Background::FadingIn;
    std::vector<int> alphas;
    for (int i = 0; i < 3; ++i) {
        background.Update();
        alphas.push_back(background.m_alpha);
    }
    // The third step would reach 300; alpha stops at 255 and the fade ends in that same update.
    EXPECT_EQ(alphas, (std::vector<int>{100, 200, 255}));
    EXPECT_EQ(background.m_fadeState, Objects::Background::Still);

    Objects::ObjectManager manager;
    auto* kept = new Objects::Background();
    kept->m_alpha = 30;
    kept->m_fadeStep = 20;
    kept->m_fadeState = Objects::Background::FadingOutKept;
    manager.Add(kept, 1);
    // Alpha goes 30, 10, then 0 instead of -10, and the fourth update changes nothing.
    for (int i = 0; i < 4; ++i) manager.Update();
    EXPECT_EQ(kept->m_alpha, 0);
    EXPECT_EQ(kept->m_fadeState, Objects::Background::FadingOutKept);
    EXPECT_EQ(manager.Contains(kept), 1);
}

// A script that sets the step to 0 would otherwise leave the fade running for ever.
TEST(Background, AFadeWithoutAStepStillEnds) {
    Objects::ObjectManager manager;
    auto* background = new Objects::Background();
    background->m_alpha = 3;
    background->m_fadeStep = 0;
    background->m_fadeState = Objects::Background::FadingOut;
    manager.Add(background, 0);
    // Three updates suffice for alpha 3 even at one unit each, so both that and an immediate end
    // pass.
    for (int i = 0; i < 3; ++i) manager.Update();
    EXPECT_EQ(manager.Contains(background), 0);
}

}  // namespace
