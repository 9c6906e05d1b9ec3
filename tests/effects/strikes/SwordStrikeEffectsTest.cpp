// The sword stroke, the double slash, the iron bars and the two lightning effects drawn for real on a
// 1024 x 576 game: the colour at chosen points frame by frame against the opacities and places their
// tables give, the frame each one ends on, and what missing pictures do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/effects/strikes/SwordStrikeEffects.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kCenterAnchor = 512;  // "立ち絵中", as the sample game has it
constexpr uint32_t kRed = 0xFFC00000u;
constexpr uint32_t kBlue = 0xFF0000C0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Whole-picture layers of one colour each, drawn over black in order with alpha blending.
uint32_t Layered(const std::vector<std::pair<uint32_t, int>>& layers) {
    uint32_t out = kBlack;
    for (const auto& [color, alpha] : layers) out = TestSupport::Over(out, color, alpha);
    return out;
}

uint32_t Colour(size_t index) {
    static const uint32_t colors[] = {0xFFC00000u, 0xFF00C000u, 0xFF0000C0u, 0xFF906000u,
                                      0xFF009060u, 0xFF600090u, 0xFF808080u};
    return colors[index % 7];
}

class SwordStrikes : public TestSupport::EffectWorld {
protected:
    SwordStrikes() : EffectWorld(kWidth, kHeight) {}

    void SetUp() override {
        EffectWorld::SetUp();
        Setting::SettingManager::instance->Position.CharacterCenter.X = kCenterAnchor;
        Setting::SettingManager::instance->Position.CharacterCenter.Y = 0;
        m_scene->SetBackground(kBlack);
        LoadSampleEffectTable();
    }

    // A picture whose upper half is one colour and lower half another: shows a top-to-bottom mirror.
    void PutHalves(const std::string& path, int width, int height, uint32_t top, uint32_t bottom) {
        Platform::Image halves(width, height, top);
        for (int y = height / 2; y < height; ++y)
            for (int x = 0; x < width; ++x) halves.SetPixel(x, y, bottom);
        m_resources->Put("Texture\\" + path, halves.EncodePng());
    }
};

// One frame's expectation: after `frame` updates the pixel at (x, y) is `color`.
struct Probe {
    int frame;
    int x;
    int y;
    uint32_t color;
};

struct StrikeCase {
    const char* label;
    const char* name;
    const char* position;
    const char* argument;
    std::vector<Probe> probes;  // in frame order
    int removedOn;              // 0: stays until cleared
};

// The stroke's opacity: 0 to 250 over five updates, held two, 250 to 0 over six (additive, one picture
// with a red top and a blue bottom, 512 x 436 at the anchor less 256 and y 70).
const int kStrokeX = kCenterAnchor - 256;
// The lightning strike's picture i (1-21) stands at the anchor less 256 and the anchor's y, on updates
// 3i - 2 to 3i.
const int kStrikeX = kCenterAnchor - 256;

const StrikeCase kStrikes[] = {
    {"SwordStroke",
     "刀",
     "立ち絵中",
     "",
     {{1, kStrokeX + 256, 100, OverBlack(kRed, 50)},
      {1, kStrokeX + 256, 480, OverBlack(kBlue, 50)},
      {3, kStrokeX + 256, 100, OverBlack(kRed, 150)},
      {5, kStrokeX + 256, 100, OverBlack(kRed, 250)},
      {7, kStrokeX + 256, 100, OverBlack(kRed, 250)},
      {8, kStrokeX + 256, 100, OverBlack(kRed, 208)},
      {10, kStrokeX + 256, 100, OverBlack(kRed, 125)},
      {13, kStrokeX + 256, 100, kBlack},
      {13, kStrokeX - 10, 100, kBlack}},
     14},
    {"SwordStrokeMirrored",
     "刀",
     "立ち絵中",
     "左",
     {{5, kStrokeX + 256, 100, OverBlack(kBlue, 250)}, {5, kStrokeX + 256, 480, OverBlack(kRed, 250)}},
     14},
    {"SwordStrokeOtherWord", "刀", "立ち絵中", "上", {{5, kStrokeX + 256, 100, OverBlack(kRed, 250)}}, 14},
    {"SwordStrokeWithoutLayer",
     "刀",
     "どこでもない",
     "",
     {{5, 100, 100, OverBlack(kRed, 250)}, {5, 300, 100, kBlack}},
     14},
    {"LightningStrike",
     "電撃",
     "立ち絵中",
     "",
     {{1, kStrikeX + 256, 288, Colour(0)},
      {3, kStrikeX + 256, 288, Colour(0)},
      {4, kStrikeX + 256, 288, Colour(1)},
      {31, kStrikeX + 256, 288, Colour(10)},
      {63, kStrikeX + 256, 288, Colour(20)},
      {63, kStrikeX - 5, 288, kBlack}},
     64},
    {"LightningStrikeWithoutLayer", "電撃", "", "", {{2, 10, 288, Colour(0)}, {2, 260, 288, kBlack}}, 64},
};

class Strikes : public SwordStrikes, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, ShowTheirPicturesAtTheirOpacitiesAndEndOnTheirFrame) {
    const StrikeCase& strike = GetParam();
    PutHalves("Effect/刀/EffectSword03.png", 512, 436, kRed, kBlue);
    for (int i = 1; i <= 21; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sunder%02d.png", i);
        PutPicture(std::string("Effect\\電撃\\") + name, 512, 576, Colour(static_cast<size_t>(i - 1)));
    }
    ASSERT_EQ(StartAt(strike.name, strike.position, strike.argument), Result::Started);
    int frame = 0;
    for (const Probe& probe : strike.probes) {
        while (frame < probe.frame) {
            Frame();
            ++frame;
            ASSERT_NE(Running(strike.name), nullptr) << "frame " << frame;
        }
        EXPECT_TRUE(RgbNear(Picture().Pixel(probe.x, probe.y), probe.color, 3))
            << "frame " << frame << " at (" << probe.x << ", " << probe.y << ") " << std::hex
            << Picture().Pixel(probe.x, probe.y) << " expected " << probe.color;
    }
    while (frame < strike.removedOn - 1) {
        Frame();
        ++frame;
        ASSERT_NE(Running(strike.name), nullptr) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(Running(strike.name), nullptr) << "removed on frame " << strike.removedOn;
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachStrike, Strikes, ::testing::ValuesIn(kStrikes),
                         [](const auto& info) { return std::string(info.param.label); });

// The bars shrink from 110 % while fading in by 51 a frame, hold, jump 5 right, left and right on
// updates 9-11, and then stand at the left edge for good.
TEST_F(SwordStrikes, IronBarsFadeInRattleAndStay) {
    PutPicture("Effect/鉄格子/tetugousi.png", 1024, 576, kWhite);
    ASSERT_EQ(StartAt("鉄格子", ""), Result::Started);
    struct Expect {
        int frame;
        uint32_t left;   // at x 2
        uint32_t right;  // at x 1021
    };
    const Expect expected[] = {
        {1, OverBlack(kWhite, 51), OverBlack(kWhite, 51)},
        {3, OverBlack(kWhite, 153), OverBlack(kWhite, 153)},
        {5, kWhite, kWhite},
        {8, kWhite, kWhite},
        {9, kBlack, kWhite},   // 5 to the right
        {10, kWhite, kBlack},  // 5 to the left
        {11, kBlack, kWhite},
        {12, kWhite, kWhite},
        {400, kWhite, kWhite},
    };
    int frame = 0;
    for (const Expect& e : expected) {
        while (frame < e.frame) {
            Frame();
            ++frame;
        }
        ASSERT_NE(Running("鉄格子"), nullptr) << frame;
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(2, 288), e.left, 3))
            << "frame " << frame << std::hex << " " << picture.Pixel(2, 288);
        EXPECT_TRUE(RgbNear(picture.Pixel(1021, 288), e.right, 3))
            << "frame " << frame << std::hex << " " << picture.Pixel(1021, 288);
    }
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(SwordStrikes, IronBarsShrinkToFullSizeAboutTheCentre) {
    Platform::Image bars(1024, 576, 0x00000000u);
    for (int y = 0; y < 576; ++y) bars.SetPixel(100, y, kWhite);
    m_resources->Put("Texture\\Effect/鉄格子/tetugousi.png", bars.EncodePng());
    ASSERT_EQ(StartAt("鉄格子", ""), Result::Started);
    // Update 1: scale 1.1 - 0.02 = 1.08, so column 100 lies at 512 - 412 * 1.08 = 67.
    Frame();
    Platform::Image picture = Picture();
    EXPECT_GT((picture.Pixel(67, 288) >> 16) & 0xFF, 20u) << std::hex << picture.Pixel(67, 288);
    EXPECT_TRUE(RgbNear(picture.Pixel(100, 288), kBlack, 3));
    Frames(7);  // full size from update 5 on
    picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(100, 288), kWhite, 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(67, 288), kBlack, 3));
    m_effects->RemoveAll();
}

// The thunder's four boards flash in turn, 180 frames apart: up to 255 in 30 frames (the phase moves
// three a frame while rising), down over 90, then resting at 8 until the next flash.
TEST_F(SwordStrikes, ThunderFlashesItsFourPicturesInTurnAndStays) {
    for (int k = 1; k <= 4; ++k)
        PutPicture("Effect\\雷\\lightning0" + std::to_string(k) + ".png", 512, 576,
                   Colour(static_cast<size_t>(k - 1)));
    ASSERT_EQ(StartAt("雷", ""), Result::Started);
    // The phases and opacities as the flash rule has them, worked out here frame by frame.
    int phase[4] = {0, -180, -360, -540};
    int alpha[4] = {0, 0, 0, 0};
    auto step = [&] {
        for (int k = 0; k < 4; ++k) {
            ++phase[k];
            if (phase[k] < 0 || phase[k] % 360 > 180) continue;
            int b = phase[k] % 180;
            if (b < 90) {
                phase[k] += 2;
                b = phase[k] % 180;
            }
            alpha[k] = static_cast<int>(
                std::clamp(std::sin(static_cast<float>(180 - b) * 0.017453292f) * 255.0f, 0.0f, 255.0f));
        }
    };
    const std::vector<int> checked = {1,   2,   29,  30,  31,  60,  119, 120, 121, 179,
                                      180, 181, 210, 360, 390, 540, 570, 721, 750};
    const std::vector<std::pair<int, int>> known = {{1, 13}, {30, 255}, {31, 254}, {120, 8}, {179, 8}};
    for (int frame = 1; frame <= checked.back(); ++frame) {
        Frame();
        step();
        for (const auto& [f, a] : known) {
            if (f != frame) continue;
            EXPECT_EQ(alpha[0], a) << "the rule worked out here, frame " << frame;
        }
        if (std::find(checked.begin(), checked.end(), frame) == checked.end()) continue;
        ASSERT_NE(Running("雷"), nullptr);
        std::vector<std::pair<uint32_t, int>> layers;
        for (int k = 0; k < 4; ++k) layers.push_back({Colour(static_cast<size_t>(k)), alpha[k]});
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 288), Layered(layers), 3))
            << "frame " << frame << std::hex << " " << picture.Pixel(512, 288);
        EXPECT_TRUE(RgbNear(picture.Pixel(250, 288), kBlack, 3)) << "left of x 256";
        EXPECT_TRUE(RgbNear(picture.Pixel(770, 288), kBlack, 3)) << "right of x 768";
    }
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(SwordStrikes, ThunderLeavesAMissingPictureOutAndShowsTheOthers) {
    PutPicture("Effect\\雷\\lightning01.png", 512, 576, kWhite);
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("雷", ""), Result::Started);
    int own = 0;
    for (const std::string& line : log.Lines())
        own += line.rfind("<effect>雷: 3 of 4 pictures not found", 0) == 0 ? 1 : 0;
    EXPECT_EQ(own, 1);
    Frames(30);
    ASSERT_NE(Running("雷"), nullptr);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kWhite, 3));
    m_effects->RemoveAll();
}

// The second slash starts on the first update after 250 ms of the clock, however long a frame takes;
// the effect ends when both have run their 27 updates.
struct DoubleCase {
    const char* label;
    uint32_t frameMs;
    int secondFrom;  // the first update of the second slash
};

class DoubleSlash : public SwordStrikes, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleSlash, TheSecondSlashStartsAQuarterSecondAfterTheFirst) {
    for (int i = 1; i <= 6; ++i)
        PutPicture("Effect/斬撃/zangeki_0" + std::to_string(i) + ".png", 512, 456, 0xFF00C000u);
    Platform::ManualClock clock(5000);
    ASSERT_EQ(StartAt("二連斬撃", "立ち絵中"), Result::Started);
    auto* slash = dynamic_cast<Effects::DoubleAttackSlashEffect*>(Running("二連斬撃"));
    ASSERT_NE(slash, nullptr);
    const int secondFrom = GetParam().secondFrom;
    for (int frame = 1; frame < secondFrom + 26; ++frame) {
        clock.Advance(GetParam().frameMs);
        Frame();
        ASSERT_EQ(Running("二連斬撃"), slash) << frame;
        const Effects::SpriteStep& firstOfSecond = *slash->m_second.m_stepLists.at(0).steps.at(0);
        // The second's first picture runs from its first update, for five.
        const bool drawn = frame >= secondFrom && frame < secondFrom + 5;
        EXPECT_EQ(firstOfSecond.state == Effects::SpriteStep::Running, drawn) << frame;
        EXPECT_EQ(slash->m_first.IsFinished() != 0, frame >= 27) << frame;
    }
    clock.Advance(GetParam().frameMs);
    Frame();
    EXPECT_EQ(Running("二連斬撃"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DoubleSlash,
                         ::testing::Values(DoubleCase{"SixtyFrames", 16, 16},
                                           DoubleCase{"ThirtyFrames", 33, 8},
                                           DoubleCase{"SlowFrames", 300, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// The two strokes cross: 50 and 130 degrees are mirror images about the vertical through the anchor.
TEST_F(SwordStrikes, TheTwoSlashesCrossAboutTheAnchor) {
    // A thin bar along the picture's width shows the turn.
    Platform::Image bar(512, 456, 0x00000000u);
    for (int y = 224; y < 232; ++y)
        for (int x = 0; x < 512; ++x) bar.SetPixel(x, y, kWhite);
    for (int i = 1; i <= 6; ++i)
        m_resources->Put("Texture\\Effect/斬撃/zangeki_0" + std::to_string(i) + ".png", bar.EncodePng());
    Platform::ManualClock clock(0);
    ASSERT_EQ(StartAt("二連斬撃", "立ち絵中"), Result::Started);
    clock.Advance(300);
    Frame();
    const Platform::Image picture = Picture();
    // The centre is (512, 288); 150 pixels along each bar.
    const float d = 150.0f;
    for (float degrees : {50.0f, 130.0f}) {
        const float a = degrees * 3.14159265f / 180.0f;
        const int px = static_cast<int>(std::lround(512 + d * std::cos(a)));
        const int py = static_cast<int>(std::lround(288 + d * std::sin(a)));
        EXPECT_GT(picture.Pixel(px, py) & 0xFF, 0x80u) << degrees << " at " << px << "," << py;
    }
    EXPECT_LT(picture.Pixel(512 + 150, 288) & 0xFF, 0x10u);
    m_effects->RemoveAll();
}

// Without their pictures the effects show nothing, write one line of their own and never hold the
// story (the bars and the thunder would otherwise stay for good, showing nothing).
TEST_F(SwordStrikes, WithoutTheirPicturesTheyEndAtOnceWithOneLogLine) {
    for (const char* name : {"刀", "鉄格子", "電撃", "二連斬撃", "雷"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        ASSERT_EQ(StartAt(name, "立ち絵中"), Result::Started);
        Frame();
        EXPECT_EQ(Running(name), nullptr);
        int own = 0;
        for (const std::string& line : log.Lines())
            own += line.rfind(std::string("<effect>") + name, 0) == 0 ? 1 : 0;
        EXPECT_EQ(own, 1);
        EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kBlack));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

}  // namespace
