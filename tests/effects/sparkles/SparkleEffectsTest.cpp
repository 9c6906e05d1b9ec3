// The sparkles and the fireworks drawn for real on a 1024 x 576 game, frame by frame, and the
// fireworks' sound in the mixer's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/utility/Random.h"
#include "engine/effects/sparkles/SparkleEffects.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoryWorld.h"

namespace {

namespace Layers = Objects::Layers;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::RgbNear;

using Kira = Effects::KiraEffect;
using FireWorks = Effects::FireWorksEffect;

class Sparkles : public TestSupport::EffectWorld {
protected:
    Sparkles() : EffectWorld(1024, 576) {}
    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
        Utility::Random::Seed(77);
        for (const char* name : {"LoveUp01", "LoveCH01"})
            PutSparkle(name, std::string(name) == "LoveUp01" ? kGreen : kBlue);
    }
    // Two 64 x 64 cells of one colour, 60 ms each.
    void PutSparkle(const std::string& name, uint32_t color) {
        m_resources->Put("Texture\\Animation\\" + name + ".png", Platform::Image(128, 64, color).EncodePng());
        m_resources->Put("Texture\\Animation\\" + name + ".frm",
                         TestSupport::FrameListBytes(name + ".png", 128, 64, 64, 64, {{60, 0}, {60, 1}}));
    }
    template <typename T>
    T* Started(const std::string& name, const std::string& argument = {}) {
        EXPECT_EQ(Start(name, argument), Effects::EffectManager::StartResult::Started);
        return dynamic_cast<T*>(Running(name));
    }

    Platform::ManualClock m_clock{5000};
};

TEST_F(Sparkles, TheArgumentNamesTheCharactersSparkleAndAnyOtherNameTheDefault) {
    struct Case {
        const char* argument;
        const char* animation;
        bool shown;
    };
    for (const Case& c :
         {Case{"", "LoveUp01", true}, Case{"主人公", "LoveUp01", true}, Case{"蒼真", "LoveCH01", true},
          Case{"宗之助", "LoveCH09", false}, Case{"フェンナ", "koukan_up_ch01.png", false}}) {
        SCOPED_TRACE(c.argument);
        TestSupport::LogCapture log;
        Kira* kira = Started<Kira>("キラキラ", c.argument);
        ASSERT_NE(kira, nullptr);
        EXPECT_EQ(kira->m_animation, c.animation);
        ASSERT_EQ(kira->m_animations.size(), 40u);
        EXPECT_EQ(kira->m_animations[0]->m_pBoard != nullptr, c.shown);
        EXPECT_EQ(log.Contains(c.animation), !c.shown);
        // Without its sheet a sparkle still waits and rises.
        const int32_t y = kira->m_animations[0]->m_effectY;
        Frames(100);
        EXPECT_LT(kira->m_animations[0]->m_effectY, y);
        m_effects->RemoveAll();
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// Each sparkle waits its own 0-89 frames unseen, then shows at full opacity and rises 4-9 pixels a
// frame, the doubled-down 64-pixel cell centred on its point, and comes back at 576 past the top.
TEST_F(Sparkles, SparklesWaitUnseenThenRiseCentredOnTheirPointsAndComeBackAtTheBottom) {
    Kira* kira = Started<Kira>("キラキラ");
    ASSERT_NE(kira, nullptr);
    int firstDelay = 90;
    for (const auto& sparkle : kira->m_animations) {
        EXPECT_GE(sparkle->m_effectX, 112);
        EXPECT_LE(sparkle->m_effectX, 911);
        EXPECT_GE(sparkle->m_effectY, 138);
        EXPECT_LE(sparkle->m_effectY, 437);
        EXPECT_GE(sparkle->m_velocityY, -9.0f);
        EXPECT_LE(sparkle->m_velocityY, -4.0f);
        EXPECT_EQ(sparkle->m_pBoard->m_scale, 0.8f);
        firstDelay = std::min(firstDelay, sparkle->m_delay);
    }
    for (int frame = 1; frame < firstDelay; ++frame) {
        Frame();
        for (const auto& sparkle : kira->m_animations) ASSERT_EQ(sparkle->m_pBoard->m_pVertex->m_alpha, 0);
    }
    if (firstDelay > 1) {
        EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kBlack, 1));
    }

    // The first to show: on its last waiting update it turns visible where it stood, then moves.
    auto first = std::min_element(kira->m_animations.begin(), kira->m_animations.end(),
                                  [](const auto& a, const auto& b) { return a->m_delay < b->m_delay; });
    Objects::StopMotionAnimation& sparkle = **first;
    while (sparkle.m_effectState == Kira::Waiting) Frame();
    EXPECT_EQ(sparkle.m_pBoard->m_pVertex->m_alpha, 255);
    const int32_t x = sparkle.m_effectX;
    const int32_t y = sparkle.m_effectY;
    Frame();
    const int32_t risen = y + static_cast<int32_t>(sparkle.m_velocityY);
    EXPECT_EQ(sparkle.m_effectY, risen);
    EXPECT_EQ(sparkle.m_pBoard->m_x, x - 32);
    EXPECT_EQ(sparkle.m_pBoard->m_y, risen - 32);
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(x, risen), kGreen, 2));
    // The cell at 0.8 about its centre: 51 pixels wide.
    EXPECT_TRUE(RgbNear(picture.Pixel(x + 24, risen), kGreen, 2));

    sparkle.m_effectY = 3;
    sparkle.m_velocityY = -4.0f;
    Frame();
    EXPECT_EQ(sparkle.m_pBoard->m_y, -1 - 32);
    EXPECT_EQ(sparkle.m_effectY, 576);
    Frame();
    EXPECT_EQ(sparkle.m_pBoard->m_y, 572 - 32);
}

class Fireworks : public Sparkles {
protected:
    void SetUp() override {
        Sparkles::SetUp();
        PutPicture("Effect\\花火\\fireworks_01.png", 512, 512, 0xFFFFFFFFu);
        // The second ring is left out, so the first alone shows (and says once that the other is missing).
        m_resources->Put("Texture\\Effect\\花火\\fireworks_02.png", "not a picture");
    }
};

uint32_t Tinted(uint32_t rgb, int alpha) {
    return TestSupport::OverBlack(0xFF000000u | rgb, alpha);
}

// The first burst is centred at alpha 255 in 0xCC9900; the first ring grows past 1.0 in 19 steps and
// the second in 18, both fade by 4 a frame while growing slightly, and once both are done (the first
// hold is 0) the next burst starts at a random place in one of the four colours, at alpha 200.
TEST_F(Fireworks, BurstsGrowFadeHoldAndFollowOneAnother) {
    TestSupport::LogCapture log;
    FireWorks* fireworks = Started<FireWorks>("花火");
    ASSERT_NE(fireworks, nullptr);
    EXPECT_TRUE(log.Contains("fireworks_02.png"));
    FireWorks::Burst& ring = fireworks->m_bursts[0];
    ASSERT_NE(ring.board, nullptr);
    EXPECT_EQ(fireworks->m_bursts[1].board, nullptr);
    EXPECT_EQ(ring.board->m_x, 256);
    EXPECT_EQ(ring.board->m_y, 32);
    EXPECT_EQ(ring.board->m_blendMode, Drawing::kBlendAdd);

    int update = 0;
    int fadingFrom[2] = {0, 0};
    int holdingFrom[2] = {0, 0};
    int doneAt[2] = {0, 0};
    while (update < 200 && !(update > 0 && fireworks->m_bursts[0].state == FireWorks::Expanding &&
                             fireworks->m_bursts[0].alpha == 200.0f)) {
        Frame();
        ++update;
        for (int i = 0; i < 2; ++i) {
            const FireWorks::Burst& b = fireworks->m_bursts[i];
            if (b.state == FireWorks::Fading && fadingFrom[i] == 0) fadingFrom[i] = update;
            if (b.state == FireWorks::Holding && holdingFrom[i] == 0) holdingFrom[i] = update;
            if (b.state == FireWorks::Done && doneAt[i] == 0) doneAt[i] = update;
        }
        if (update == 10) {
            // Scale 0.55 about the centre (512, 288): 281 pixels wide, alpha 235.
            EXPECT_NEAR(ring.scale, 0.55f, 1e-5);
            EXPECT_EQ(ring.board->m_pVertex->m_alpha, 235);
            const Platform::Image picture = Picture();
            EXPECT_TRUE(RgbNear(picture.Pixel(512, 288), Tinted(0xCC9900, 235), 2));
            EXPECT_TRUE(RgbNear(picture.Pixel(512 - 135, 288), Tinted(0xCC9900, 235), 2));
            EXPECT_TRUE(RgbNear(picture.Pixel(512 - 146, 288), kBlack, 1));
        }
    }
    EXPECT_EQ(fadingFrom[0], 19);
    EXPECT_EQ(fadingFrom[1], 18);
    // 255 - 2 x 19 = 217 and 255 - 2 x 18 = 219 fade out in 55 updates each.
    EXPECT_EQ(holdingFrom[0], 74);
    EXPECT_EQ(holdingFrom[1], 73);
    EXPECT_EQ(doneAt[1], 74);
    EXPECT_EQ(update, 75);  // the first ring is done on 75, and the next burst starts at once
    EXPECT_GE(fireworks->m_burstX, 0);
    EXPECT_LE(fireworks->m_burstX, 511);
    EXPECT_GE(fireworks->m_burstY, -112);
    EXPECT_LE(fireworks->m_burstY, 175);
    for (const FireWorks::Burst& b : fireworks->m_bursts) {
        EXPECT_GE(b.hold, 90);
        EXPECT_LE(b.hold, 119);
        EXPECT_EQ(b.x, fireworks->m_burstX);
    }
    EXPECT_EQ(fireworks->m_bursts[0].hold, fireworks->m_bursts[1].hold);
    EXPECT_EQ(ring.scale, 0.05f);
    EXPECT_EQ(fireworks->m_bursts[1].scale, 0.10f);
    EXPECT_EQ(ring.board->m_x, fireworks->m_burstX);
    const uint32_t color = ring.board->m_pVertex->m_colorTopLeft & 0xFFFFFF;
    EXPECT_TRUE(color == 0xCC9900 || color == 0x99CC00 || color == 0xCC3300 || color == 0x993399) << color;
    Frame();
    EXPECT_EQ(ring.board->m_pVertex->m_alpha, 198);
    // A later burst holds 90 to 119 frames once it has faded, then the next follows.
    const int hold = ring.hold;
    int more = 0;
    while (more < 400 && !(ring.state == FireWorks::Expanding && ring.alpha == 200.0f)) {
        Frame();
        ++more;
    }
    // 200 - 2 x 19 = 162 fades in 41 updates: holding from 60, done after the hold on 61 + hold.
    EXPECT_EQ(more + 1, 61 + hold);
    EXPECT_EQ(Running("花火"), fireworks);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

class FireworkSound : public TestSupport::StoryWorld {
protected:
    FireworkSound() : StoryWorld(1024, 576) {}
};

// The sound plays as the fireworks start and again with each later burst, and at no other frame.
TEST_F(FireworkSound, EachBurstPlaysItsSound) {
    PutSound(Audio::SoundKindSe, FireWorks::kSound, 2000);
    Run("<effect name=\"花火\">\n");
    EXPECT_GT(MixPeak(2400), 1000);
    EXPECT_EQ(MixPeak(2400), 0);
    FireWorks* fireworks = nullptr;
    std::vector<Objects::Object*> lower;
    Objects().GetLayerObjects(Layers::EffectLower, lower);
    for (Objects::Object* object : lower)
        if (auto* found = dynamic_cast<FireWorks*>(object)) fireworks = found;
    ASSERT_NE(fireworks, nullptr);
    int bursts = 0;
    for (int frame = 0; frame < 400 && bursts < 2; ++frame) {
        Frame();
        const bool started =
            fireworks->m_bursts[0].state == FireWorks::Expanding && fireworks->m_bursts[0].alpha == 200.0f;
        const int peak = MixPeak(2400);
        if (started) {
            ++bursts;
            EXPECT_GT(peak, 1000) << frame;
        } else {
            EXPECT_EQ(peak, 0) << frame;
        }
    }
    EXPECT_EQ(bursts, 2);
}

}  // namespace
