// The recollection frame drawn for real, frame by frame, and the background fade run by a script
// on the story scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/effects/overlays/BackgroundFadeEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Background.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoryWorld.h"

namespace {

namespace Layers = Objects::Layers;
using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kRed;
using TestSupport::RgbNear;

class Memory : public TestSupport::EffectWorld {
protected:
    Memory() : EffectWorld(1024, 576) {}
    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
        PutPicture("Effect\\回想\\Kaisou_base.png", 512, 288, kRed);
        PutPicture("Effect\\回想\\Kaisou_waku.png", 512, 288, kBlue);
    }
};

// The frame's alpha the update `k` leaves: from 128 up to 255, then down to 64 and up again.
int FrameAlpha(int k) {
    if (k <= 127) return 128 + k;
    const int t = (k - 127) % 382;
    return t <= 191 ? 255 - t : 64 + (t - 191);
}

TEST_F(Memory, TheFramePulsesBetween64And255OverAVeilAtHalfAlphaAndStays) {
    ASSERT_EQ(StartAt("回想", ""), Result::Started);
    auto* memory = dynamic_cast<Effects::MemoryEffect*>(Running("回想"));
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(memory->m_pBaseBoard, nullptr);
    ASSERT_NE(memory->m_pFrameBoard, nullptr);
    EXPECT_EQ(memory->m_pBaseBoard->m_scale, 8.0f);
    EXPECT_EQ(memory->m_pFrameBoard->m_scale, 2.0f);
    for (int k = 1; k <= 900; ++k) {
        Frame();
        ASSERT_EQ(memory->m_pFrameBoard->m_pVertex->m_alpha, FrameAlpha(k)) << k;
        ASSERT_EQ(memory->m_pBaseBoard->m_pVertex->m_alpha, 128) << k;
    }
    // Blue at the frame's alpha over red at 128 over black, in every corner of the screen.
    const int a = FrameAlpha(900);
    const uint32_t red = (128 * 255 + 127) / 255;
    const uint32_t expected =
        0xFF000000u | (((red * (255 - a) + 127) / 255) << 16) | ((255u * a + 127) / 255);
    const Platform::Image picture = Picture();
    for (const auto& [x, y] : {std::pair{1, 1}, {512, 288}, {1022, 574}})
        EXPECT_TRUE(RgbNear(picture.Pixel(x, y), expected, 3)) << x << "," << y;
    EXPECT_NE(Running("回想"), nullptr);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Memory, TheDreamArgumentShowsOnlyThePulsingFrame) {
    ASSERT_EQ(StartAt("回想", "", "夢"), Result::Started);
    Frames(10);
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 288), 0xFF000000u | ((255u * 138 + 127) / 255), 3));
}

TEST_F(Memory, AMissingPictureLeavesTheOtherAndOneLogLineEach) {
    m_resources->Put("Texture\\Effect\\回想\\Kaisou_waku.png", "broken");
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("回想", ""), Result::Started);
    Frames(5);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), 0xFF800000u, 3));
    EXPECT_TRUE(log.Contains("Kaisou_waku"));
}

constexpr uint32_t kSky = 0xFF3060C0u;

class BackgroundFade : public TestSupport::StoryWorld {
protected:
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 320, 180, kSky);
    }
    Objects::Background* Sky() const {
        return dynamic_cast<Objects::Background*>(First(Layers::BackgroundLower));
    }
};

struct FadeCase {
    const char* argument;
    int step;
    bool in;
};

// Each keyword sets the backgrounds going at their start alpha and step; the effect ends on the frame
// the last of them is done, and a faded-out background stays, transparent.
TEST_F(BackgroundFade, KeywordsFadeTheLayersBackgroundsAndTheEffectEndsWithThem) {
    const FadeCase cases[] = {{"in", 5, true},
                              {"out", 5, false},
                              {"in_fast", 10, true},
                              {"out_fast", 10, false},
                              {"123", 10, false}};
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.argument);
        Run(std::string("<set position=\"背景下\" object=\"sky.png\">\n<effect name=\"背景フェード\" "
                        "position=\"背景下\" "
                        "argument=\"") +
            c.argument + "\">\n");
        ASSERT_NE(Sky(), nullptr);
        const int frames = 255 / c.step + (255 % c.step != 0);
        int seen = 0;
        for (int frame = 0; frame < 200 && EffectsNamed("背景フェード") > 0; ++frame, ++seen) Frame();
        EXPECT_NEAR(seen, frames, 2);

        ASSERT_NE(Sky(), nullptr);
        EXPECT_EQ(Sky()->m_alpha, c.in ? 255 : 0);
        if (c.in) {
            EXPECT_EQ(Sky()->m_fadeState, Objects::Background::Still);
        }
    }
}

TEST_F(BackgroundFade, ALayerWithoutBackgroundsOrANameThatIsNoLayerEndsAtOnce) {
    for (const char* position : {"背景上", "どこか", ""}) {
        SCOPED_TRACE(position);
        Run(std::string("<effect name=\"背景フェード\" position=\"") + position + "\" argument=\"out\">\n");
        Frame();
        EXPECT_EQ(EffectsNamed("背景フェード"), 0);
    }
}

// A background deleted while it fades is noticed and dropped; the fade ends when the rest have.
TEST_F(BackgroundFade, ADeletedBackgroundIsDroppedAndTheFadeEndsWithTheRest) {
    Run("<set position=\"背景下\" object=\"sky.png\">\n<effect name=\"背景フェード\" position=\"背景下\" "
        "argument=\"out\">\n");
    Frames(3);
    ASSERT_EQ(EffectsNamed("背景フェード"), 1);
    Run("<clear target=\"object\" argument=\"背景下\">\n", "second");
    Frames(2);
    EXPECT_EQ(EffectsNamed("背景フェード"), 0);
}

}  // namespace
