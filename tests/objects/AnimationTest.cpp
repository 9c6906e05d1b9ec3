/*
 * Steps small animations by hand and checks which frame is current after each update. A helper
 * fills an animation with frames of given durations and sets its mode; another records the frame
 * index update by update, so that timing reads as a list. The cases cover looping, playing once,
 * standing still, an index out of range and the mark left for drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/objects/Animation.h"

namespace {

// Each frame gets a cell of 8 by 4, so a width of 8 shows that a real frame is current and 0 that
// there is none.
void SetFrames(Objects::Animation& animation, std::initializer_list<int> durations, int mode) {
    for (int duration : durations) {
        auto frame = std::make_unique<Objects::AnimationParts>();
        frame->m_duration = duration;
        frame->m_cell.m_width = 8;
        frame->m_cell.m_height = 4;
        animation.m_frames.push_back(std::move(frame));
    }
    animation.m_mode = mode;
}

// The frame shown after each of `updates` updates.
std::vector<int> Frames(Objects::Animation& animation, int updates) {
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i) {
        animation.Update();
        frames.push_back(animation.m_frameIndex);
    }
    return frames;
}

TEST(Animation, AFrameStaysForItsDurationPlusOneUpdates) {
    Objects::Animation looping;
    SetFrames(looping, {0, 2, 0}, Objects::Animation::Looping);
    // Frame 0 for 1 update, frame 1 for 3, frame 2 for 1, then round again.
    EXPECT_EQ(Frames(looping, 7), (std::vector<int>{1, 1, 1, 2, 0, 1, 1}));
    EXPECT_EQ(looping.m_mode, Objects::Animation::Looping);
}

// The first four updates match the looping case; on the fifth, where that one wraps to 0, the
// index stays at 2.
TEST(Animation, PlayedOnceItEndsOnTheLastFrameFinished) {
    Objects::Animation once;
    SetFrames(once, {0, 2, 0}, Objects::Animation::Once);
    EXPECT_EQ(Frames(once, 6), (std::vector<int>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(once.m_mode, Objects::Animation::Finished);
}

TEST(Animation, AStoppedHiddenOrEmptyAnimationDoesNotMove) {
    Objects::Animation stopped;
    SetFrames(stopped, {0, 0}, Objects::Animation::Stopped);
    EXPECT_EQ(Frames(stopped, 3), (std::vector<int>{0, 0, 0}));

    Objects::Animation hidden;
    SetFrames(hidden, {0, 0}, Objects::Animation::Looping);
    // The mode is still Looping, so the visibility alone holds it; the counter must not run on
    // either.
    hidden.m_visible = 0;
    EXPECT_EQ(Frames(hidden, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(hidden.m_frameCounter, 0);

    // Without frames the index stays 0 and the width is 0, rather than being read from a frame
    // that does not exist.
    Objects::Animation empty;
    SetFrames(empty, {}, Objects::Animation::Looping);
    EXPECT_EQ(Frames(empty, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(empty.GetWidth(), 0);
}

TEST(Animation, AnIndexSetPastTheFramesByTheOwnerIsBroughtBack) {
    Objects::Animation looping;
    SetFrames(looping, {0, 0}, Objects::Animation::Looping);
    // Index 9 of two frames: one update brings it back to 0, and the size is that of a real cell
    // again.
    looping.m_frameIndex = 9;
    looping.Update();
    EXPECT_EQ(looping.m_frameIndex, 0);
    EXPECT_EQ(looping.GetWidth(), 8);
    EXPECT_EQ(looping.GetHeight(), 4);
}

TEST(Animation, AChangeOfFrameMarksTheCellForTheNextDraw) {
    Objects::Animation animation;
    SetFrames(animation, {1, 0}, Objects::Animation::Looping);
    // Cleared first, so that only Update can set it. Duration 1 holds frame 0 for two updates: the
    // first merely counts, the second changes the frame and sets the mark.
    animation.m_dirty = 0;
    animation.Update();
    EXPECT_EQ(animation.m_dirty, 0);
    animation.Update();
    EXPECT_EQ(animation.m_dirty, 1);
}

}  // namespace
