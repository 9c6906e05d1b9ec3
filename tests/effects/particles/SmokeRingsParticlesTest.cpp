// The rising smoke, the wave rings and the floating motes drawn for real on a 1024 x 576 game,
// frame by frame, on the hand-driven clock and a seeded generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/Random.h"
#include "engine/effects/particles/HadouEffect.h"
#include "engine/effects/particles/RisingSmokeEffects.h"
#include "engine/effects/particles/TokoyoEffect.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"

namespace {

using Effects::OpacityOf;
using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

class Particles : public TestSupport::EffectWorld {
protected:
    Particles() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
    }

    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Running(name));
    }

    // A frame of a game at 62.5 frames a second, as the clock sees it.
    void TimedFrame() {
        m_clock.Advance(16);
        Frame();
    }

    Platform::ManualClock m_clock{5000};
};

// Each smoke: its still picture, and the second one climbing a pixel a frame from y 300, fading to
// nothing by counter 500 and starting again below after y -300.
TEST_F(Particles, EachSmokeRisesFadesAndLoopsEvery601Frames) {
    struct Case {
        const char* name;
        const char* folder;
        const char* base;
        const char* rise;
    };
    const Case cases[] = {
        {"土煙", "Effect\\土煙\\", "tyuge01.png", "tyuge02.png"},
        {"黒煙", "Effect\\黒煙\\", "kyuge01.png", "kyuge02.png"},
        {"湯気", "Effect\\湯気\\", "yuge01.png", "yuge02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutPicture(std::string(c.folder) + c.base, 1024, 50, kGreen);
        PutPicture(std::string(c.folder) + c.rise, 1024, 576, kBlue);
        ASSERT_EQ(Start(c.name), Result::Started);
        EXPECT_EQ(Running(c.name)->GetLayer(), Objects::Layers::EffectUpper);
        // Update f draws counter f - 1: y 301 - f.
        Frame();
        Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 40), kGreen));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 298), kBlack));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 302), kBlue));
        Frames(200);  // counter 200: y 100, alpha 255 - 102
        picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 98), kBlack));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 102), OverBlack(kBlue, 153), 3));
        auto* smoke = Find<Effects::RisingSmokeEffect>(c.name);
        Frames(300);  // counter 500: faded out
        EXPECT_EQ(OpacityOf(smoke->m_pRiseBoard), 0);
        EXPECT_EQ(smoke->m_pRiseBoard->m_y, -200);
        Frames(100);  // counter 600: y -300
        EXPECT_EQ(smoke->m_pRiseBoard->m_y, -300);
        Frame();  // below -300: again from the bottom at full strength
        EXPECT_EQ(smoke->m_pRiseBoard->m_y, 300);
        EXPECT_EQ(OpacityOf(smoke->m_pRiseBoard), 255);
        Frame();
        EXPECT_EQ(smoke->m_pRiseBoard->m_y, 299);
        m_effects->RemoveAll();
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

TEST_F(Particles, ASmokeWithoutPicturesEndsAtOnce) {
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("湯気"), Result::Started);
    Frame();
    EXPECT_EQ(Running("湯気"), nullptr);
    EXPECT_TRUE(log.Contains("<effect>湯気"));
}

// The argument's checks, in order, each failure with its own line and no ring drawn.
TEST_F(Particles, TheRingsArgumentIsCheckedFieldByField) {
    PutPicture("Effect\\波動\\wave01.png", 64, 64, kGreen);
    PutPicture("Effect\\波動\\wave02.png", 64, 64, kRed);
    struct Case {
        const char* argument;
        const char* message;  // null when accepted
    };
    const Case cases[] = {
        {"100;1;1", nullptr},
        {"5000;1000;100", nullptr},
        {" 200 ; 10 ; 3 ", nullptr},
        {"100;;1;1", nullptr},  // the empty field does not count
        {"99;1;1", "波動：間隔100～5000(ms)の間で指定してください。"},
        {"5001;1;1", "波動：間隔100～5000(ms)の間で指定してください。"},
        {"-100;1;1", "波動：間隔100～5000(ms)の間で指定してください。"},
        {"100;0;1", "波動：速度は1～1000の間で指定してください。"},
        {"100;1001;1", "波動：速度は1～1000の間で指定してください。"},
        {"100;速い;1", "波動：速度は1～1000の間で指定してください。"},
        {"100;1;101", "波動：繰り返し回数は1～100の間で指定してください。"},
        {"100;1;0", "波動：繰り返し回数は1～100の間で指定してください。"},
        {"100;1;99999999999999999999999", "波動：繰り返し回数は1～100の間で指定してください。"},
        {"100;1", "波動：引数の数が不正です"},
        {"100;1;1;1", "波動：引数の数が不正です"},
        {"", "波動：引数の数が不正です"},
        {"99;0;101", "波動：間隔100～5000(ms)の間で指定してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        TestSupport::LogCapture log;
        ASSERT_EQ(Start("波動", c.argument), Result::Started);
        auto* rings = Find<Effects::HadouEffect>("波動");
        ASSERT_NE(rings, nullptr);
        EXPECT_EQ(rings->IsFinished(), c.message != nullptr ? 1 : 0);
        if (c.message != nullptr) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0], c.message);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        TimedFrame();
        EXPECT_EQ(Running("波動") != nullptr, c.message == nullptr);
        m_effects->RemoveAll();
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The first ring at once in the middle, the next once more than the interval has passed; each
// grows by speed / 1000 a frame and is dropped once it outgrows the screen three times over; the
// effect ends when the last ring has gone.
TEST_F(Particles, RingsComeAtTheirIntervalGrowAndGoAndTheEffectEnds) {
    PutPicture("Effect\\波動\\wave01.png", 64, 64, kGreen);
    PutPicture("Effect\\波動\\wave02.png", 64, 64, kRed);
    ASSERT_EQ(Start("波動", "100;1000;2"), Result::Started);
    auto* rings = Find<Effects::HadouEffect>("波動");
    TimedFrame();
    ASSERT_EQ(rings->m_rings.size(), 1u);
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 288), kGreen));
    EXPECT_TRUE(RgbNear(picture.Pixel(464, 240), kGreen));
    EXPECT_TRUE(RgbNear(picture.Pixel(458, 288), kBlack));
    TimedFrame();  // scale 2: 100 pixels each way
    picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(415, 288), kGreen));
    EXPECT_TRUE(RgbNear(picture.Pixel(408, 288), kBlack));
    // 16 ms a frame: 112 ms after the first, on update 8, the second ring.
    for (int update = 3; update <= 7; ++update) TimedFrame();
    EXPECT_EQ(rings->m_rings.size(), 1u);
    TimedFrame();
    ASSERT_EQ(rings->m_rings.size(), 2u);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kRed));
    // The first, grown by 1.0 a frame, is dropped on its 15th growth (update 16).
    for (int update = 9; update <= 15; ++update) TimedFrame();
    EXPECT_EQ(rings->m_rings.size(), 2u);
    TimedFrame();
    EXPECT_EQ(rings->m_rings.size(), 1u);
    for (int update = 17; update <= 22; ++update) TimedFrame();
    ASSERT_NE(Running("波動"), nullptr);
    TimedFrame();  // update 23: the second's 15th growth
    EXPECT_EQ(Running("波動"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// A missing ring picture is logged once and its ring counted, so the effect still ends.
TEST_F(Particles, RingsWithoutTheirPictureStillEnd) {
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("波動", "100;500;3"), Result::Started);
    for (int frame = 0; frame < 30 && Running("波動") != nullptr; ++frame) TimedFrame();
    EXPECT_EQ(Running("波動"), nullptr);
    int lines = 0;
    for (const std::string& line : log.Lines()) lines += line.find("<effect>波動") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// "LoveUp02": two 64 x 64 cells, green then blue, 50 ms each.
void PutMoteAnimation(TestSupport::ResourceTree& resources) {
    Platform::Image sheet(128, 64, kGreen);
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x) sheet.SetPixel(x, y, kBlue);
    resources.Put("Texture\\Animation\\LoveUp02.png", sheet.EncodePng());
    resources.Put("Texture\\Animation\\LoveUp02.frm",
                  TestSupport::FrameListBytes("LoveUp02.png", 128, 64, 64, 64, {{50, 0}, {50, 1}}));
}

// Twenty motes from the seeded generator, drawn in the order name, vx, vy, x, y, delay; each hidden
// until its delay has run out, then flying by its speed, its cell centred on its point.
TEST_F(Particles, TheMotesWaitThenFloatUpAndRightAndStartAgainBelow) {
    PutMoteAnimation(*m_resources);
    Utility::Random::Seed(24);
    ASSERT_EQ(Start("常世"), Result::Started);
    auto* motes = Find<Effects::TokoyoEffect>("常世");
    ASSERT_EQ(motes->m_particles.size(), 20u);
    Utility::Random::Seed(24);
    int firstDelay = 90;
    for (const auto& mote : motes->m_particles) {
        Utility::Random::Next();  // the animation's name
        const int vx = std::max(Utility::Random::Next() % 6, 2);
        const int vy = std::min(-(Utility::Random::Next() % 6), -2);
        EXPECT_EQ(mote->m_velocityX, static_cast<float>(vx));
        EXPECT_EQ(mote->m_velocityY, static_cast<float>(vy));
        EXPECT_EQ(mote->m_effectX, Utility::Random::Next() % 1024 - 128);
        EXPECT_EQ(mote->m_effectY, Utility::Random::Next() % 300 + 288);
        EXPECT_EQ(mote->m_delay, Utility::Random::Next() % 90);
        EXPECT_EQ(OpacityOf(mote->m_pBoard), 0);
        firstDelay = std::min(firstDelay, mote->m_delay);
    }
    // Nothing shows before the first delay runs out.
    for (int frame = 1; frame < std::max(firstDelay, 1); ++frame) TimedFrame();
    const Platform::Image waiting = Picture();
    for (int y = 0; y < 576; y += 8)
        for (int x = 0; x < 1024; x += 8) ASSERT_TRUE(RgbNear(waiting.Pixel(x, y), kBlack)) << x << "," << y;
    // Follow one mote from its start.
    Objects::StopMotionAnimation* mote = motes->m_particles[0].get();
    while (mote->m_effectState != Effects::TokoyoEffect::kFlying) TimedFrame();
    EXPECT_EQ(OpacityOf(mote->m_pBoard), 255);
    const int x0 = mote->m_effectX, y0 = mote->m_effectY;
    TimedFrame();
    EXPECT_EQ(mote->m_effectX, x0 + static_cast<int>(mote->m_velocityX));
    EXPECT_EQ(mote->m_effectY, y0 + static_cast<int>(mote->m_velocityY));
    EXPECT_EQ(mote->m_pBoard->m_x, mote->m_effectX - 32);
    EXPECT_EQ(mote->m_pBoard->m_y, mote->m_effectY - 32);
    if (mote->m_effectX >= 0 && mote->m_effectX < 1024) {
        const uint32_t cell = Picture().Pixel(mote->m_effectX, mote->m_effectY);
        EXPECT_TRUE(RgbNear(cell, kGreen) || RgbNear(cell, kBlue));
    }
    // Past the top it waits 60 frames hidden, lower down again.
    while (mote->m_effectState == Effects::TokoyoEffect::kFlying) TimedFrame();
    EXPECT_EQ(mote->m_delay, 60);
    EXPECT_EQ(OpacityOf(mote->m_pBoard), 0);
    EXPECT_GE(mote->m_effectY, 277);
    EXPECT_LE(mote->m_effectY, 576);
    EXPECT_GE(mote->m_effectX, -256);
    EXPECT_LT(mote->m_effectX, 768);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Particles, MotesWithoutTheirAnimationEndAtOnce) {
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("常世"), Result::Started);
    Frame();
    EXPECT_EQ(Running("常世"), nullptr);
    EXPECT_TRUE(log.Contains("<effect>常世"));
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace
