// The hit, the blood stain and the focus lines drawn for real on a 1024 x 576 game, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::RgbNear;

// `color` at `alpha` over black.
uint32_t Over(uint32_t color, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (color >> shift) & 0xFF;
        out |= ((c * static_cast<uint32_t>(alpha) + 127) / 255) << shift;
    }
    return out;
}

class Hits : public TestSupport::EffectWorld {
protected:
    Hits() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        Setting::SettingManager::instance->Position.CharacterCenter.X = 512;
        m_scene->SetBackground(kBlack);
    }

    // "attack_w": two 128 x 128 cells, green then blue, 40 ms each.
    void PutHitAnimation() {
        Platform::Image sheet(256, 128, kGreen);
        for (int y = 0; y < 128; ++y)
            for (int x = 128; x < 256; ++x) sheet.SetPixel(x, y, kBlue);
        m_resources->Put("Texture\\Animation\\attack_w.png", sheet.EncodePng());
        m_resources->Put("Texture\\Animation\\attack_w.frm",
                         TestSupport::FrameListBytes("attack_w.png", 256, 128, 128, 128, {{40, 0}, {40, 1}}));
    }

    // A frame of a game at 62.5 frames a second, as the clock sees it.
    void TimedFrame() {
        m_clock.Advance(16);
        Frame();
    }

    Platform::ManualClock m_clock{5000};
};

// The hit plays its cells once by the clock, doubled about the anchor x and y 256, at alpha 200.
TEST_F(Hits, TheHitPlaysOnceDoubledOnTheAnchorAndEndsAfterItsLastCell) {
    PutHitAnimation();
    ASSERT_EQ(StartAt("攻撃ヒット殴る", "立ち絵中"), Result::Started);
    // Cell 0 until 48 ms have passed, cell 1 until 96, then done.
    const uint32_t expected[] = {kGreen, kGreen, kBlue, kBlue, kBlue};
    for (int frame = 1; frame <= 5; ++frame) {
        TimedFrame();
        ASSERT_NE(Running("攻撃ヒット殴る"), nullptr) << frame;
        const Platform::Image picture = Picture();
        // The doubled cell spans 384..640 across and 128..384 down.
        for (const auto& [x, y] : {std::pair{512, 256}, {390, 134}, {633, 377}})
            EXPECT_TRUE(RgbNear(picture.Pixel(x, y), Over(expected[frame - 1], 200), 3))
                << "frame " << frame << " at " << x << "," << y;
        EXPECT_TRUE(RgbNear(picture.Pixel(380, 256), kBlack));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 124), kBlack));
    }
    TimedFrame();
    EXPECT_EQ(Running("攻撃ヒット殴る"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Hits, TheHitOnAPositionThatIsNoLayerPlaysAtTheLeftEdge) {
    PutHitAnimation();
    ASSERT_EQ(StartAt("攻撃ヒット殴る", "どこ"), Result::Started);
    TimedFrame();
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(60, 256), Over(kGreen, 200), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(130, 256), kBlack));
}

TEST_F(Hits, TheHitWithoutAPositionOrAnimationShowsNothingAndEndsAtOnce) {
    {
        TestSupport::LogCapture log;
        ASSERT_EQ(StartAt("攻撃ヒット殴る", "立ち絵中"), Result::Started);  // no animation
        TimedFrame();
        EXPECT_EQ(Running("攻撃ヒット殴る"), nullptr);
        EXPECT_TRUE(log.Contains("<effect>攻撃ヒット殴る"));
    }
    PutHitAnimation();
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("攻撃ヒット殴る", ""), Result::Started);
    TimedFrame();
    EXPECT_EQ(Running("攻撃ヒット殴る"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The stain: the splash on the first four counters, then the stain darkening in, held, and faded out
// in steps of 20; drawn on counters up to 131 and removed on the frame after.
int StainAlpha(int counter) {
    if (counter <= 6) return 200;
    if (counter <= 11) return 220;
    if (counter <= 15) return 240;
    if (counter <= 119) return 255;
    if (counter <= 130) return 240 - 20 * (counter - 120);
    return 40;
}

TEST_F(Hits, TheBloodStainFollowsItsAlphaTableAndEndsAfterCounter131) {
    PutPicture("Effect\\血痕\\blood1.png", 1024, 576, kRed);
    PutPicture("Effect\\血痕\\blood2.png", 1024, 576, kGreen);
    ASSERT_EQ(StartAt("血痕", ""), Result::Started);
    // Here every frame updates before it draws, so the counter drawn on frame f is f.
    for (int frame = 1; frame <= 131; ++frame) {
        Frame();
        ASSERT_NE(Running("血痕"), nullptr) << frame;
        const uint32_t expected = frame <= 3 ? kGreen : Over(kRed, StainAlpha(frame));
        ASSERT_TRUE(RgbNear(Picture().Pixel(500, 300), expected, 3)) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(Running("血痕"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Hits, TheBloodStainWithoutItsPicturesEndsAtOnce) {
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("血痕", ""), Result::Started);
    Frame();
    EXPECT_EQ(Running("血痕"), nullptr);
    EXPECT_TRUE(log.Contains("<effect>血痕"));
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The focus lines: each picture at 192 for four frames of twelve, covering the screen, until removed.
TEST_F(Hits, TheFocusLinesCycleTheirThreePicturesUntilRemoved) {
    const uint32_t colors[] = {kRed, kGreen, kBlue};
    PutPicture("Effect\\集中線\\speed01.png", 512, 288, colors[0]);
    PutPicture("Effect\\集中線\\speed02.png", 512, 288, colors[1]);
    PutPicture("Effect\\集中線\\speed03.png", 512, 288, colors[2]);
    ASSERT_EQ(StartAt("集中線", ""), Result::Started);
    for (int frame = 1; frame <= 36; ++frame) {
        Frame();
        ASSERT_NE(Running("集中線"), nullptr);
        const Platform::Image picture = Picture();
        const uint32_t expected = Over(colors[((frame - 1) % 12) / 4], 192);
        for (const auto& [x, y] : {std::pair{2, 2}, {512, 288}, {1021, 573}})
            ASSERT_TRUE(RgbNear(picture.Pixel(x, y), expected, 3)) << "frame " << frame;
    }
    m_effects->RemoveAll();
    EXPECT_EQ(Running("集中線"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kBlack));
}

}  // namespace
