// The affection effects drawn for real on a 1024 x 576 game with the program's generator seeded: the
// sparkles' and the icon's places update by update, the pictures' and fluff's opacities, the frame each
// effect ends on, the character keys compared as the scripts write them, and the sound each plays in
// the mixer's output when a story raises affection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/affection/AffectionEffects.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/objects/StopMotionAnimation.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoryWorld.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kCenterAnchor = 512;
constexpr uint32_t kPink = 0xFFFF6088u;
constexpr uint32_t kIconColour = 0xFF3060C0u;
constexpr unsigned kSeed = 1234;

class Affection : public TestSupport::EffectWorld {
protected:
    Affection() : EffectWorld(kWidth, kHeight) {}
    void SetUp() override {
        EffectWorld::SetUp();
        Setting::SettingManager::instance->Position.CharacterCenter.X = kCenterAnchor;
        m_scene->SetBackground(kBlack);
        LoadSampleEffectTable();
        // "LoveUp01": two 64 x 64 cells of one colour, 60 ms each.
        m_resources->Put("Texture\\Animation\\LoveUp01.png", Platform::Image(128, 64, kPink).EncodePng());
        m_resources->Put("Texture\\Animation\\LoveUp01.frm",
                         TestSupport::FrameListBytes("LoveUp01.png", 128, 64, 64, 64, {{60, 0}, {60, 1}}));
        Utility::Random::Seed(kSeed);
    }
};

// "キャラ上昇": each sparkle drawn in the Part's order, then moved by its speed, the fall adding 0.2 an
// update, with its board 32 up and left of its point; all twenty end on update 61.
TEST_F(Affection, CharaUpThrowsTwentySparklesUpAndEndsAfter61Updates) {
    ASSERT_EQ(StartAt("キャラ上昇", "立ち絵中"), Result::Started);
    auto* effect = dynamic_cast<Effects::CharaUpEffect*>(Running("キャラ上昇"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_sprites.size(), 20u);
    struct Spark {
        int x, y;
        float vx, vy;
    };
    std::vector<Spark> sparks;
    Utility::Random::Seed(kSeed);
    for (int i = 0; i < 20; ++i) {
        Spark s;
        s.vx = static_cast<float>((Utility::Random::Next() % 20) / 10);
        s.vy = std::min(-6.0f, -static_cast<float>(Utility::Random::Next() % 8));
        const int d = Utility::Random::Next() % 200 - 100;
        s.x = kCenterAnchor + d;
        s.y = Utility::Random::Next() % 100 + 166;
        if (d < 0) s.vx = -s.vx;
        sparks.push_back(s);
    }
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        ASSERT_EQ(Running("キャラ上昇"), effect) << frame;
        for (Spark& s : sparks) {
            s.x = static_cast<int>(static_cast<float>(s.x) + s.vx);
            s.y = static_cast<int>(static_cast<float>(s.y) + s.vy);
            s.vy += 0.2f;
        }
        for (size_t i = 0; i < 20; ++i) {
            ASSERT_EQ(effect->m_sprites[i]->m_pBoard->m_x, sparks[i].x - 32) << frame << " sparkle " << i;
            ASSERT_EQ(effect->m_sprites[i]->m_pBoard->m_y, sparks[i].y - 32) << frame << " sparkle " << i;
        }
        if (frame == 1 || frame == 30) {
            // The 64-pixel cell at 0.8 about its centre: 25 pixels either side of the point.
            const Spark& s = sparks[0];
            const Platform::Image picture = Picture();
            if (s.y > 0 && s.y < kHeight) {
                EXPECT_TRUE(RgbNear(picture.Pixel(s.x, s.y), kPink, 3)) << frame;
            }
        }
    }
    Frame();
    EXPECT_EQ(Running("キャラ上昇"), nullptr) << "removed on update 61";
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The icon slides in by 4 from x 1024 and stops below 926 (board 826) on update 25, holds 61 updates,
// fades by 10 and is done on update 112; sparkle i shows from update max(1, 6i) for 31 updates, 98 left
// and 40 up of its point, one pixel higher each update.
TEST_F(Affection, CharaUpIconSlidesInHoldsFadesWithItsTrail) {
    PutPicture("Effect\\キャラ上昇\\CharaUpIcon_02.png", 196, 80, kIconColour);
    ASSERT_EQ(StartAt("キャラ上昇アイコン", "中", "陽太"), Result::Started);
    auto* effect = dynamic_cast<Effects::CharaUpIconEffect*>(Running("キャラ上昇アイコン"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_sprites.size(), 10u);
    for (int frame = 1; frame <= 111; ++frame) {
        Frame();
        ASSERT_EQ(Running("キャラ上昇アイコン"), effect) << frame;
        const int iconX = std::max(1024 - 4 * frame, 924);
        ASSERT_EQ(effect->m_icon->board->m_x, iconX - 98) << frame;
        ASSERT_EQ(effect->m_icon->board->m_y, 244 - 40);
        const int iconAlpha = frame <= 86 ? 255 : std::max(255 - 10 * (frame - 86), 0);
        ASSERT_EQ(effect->m_icon->board->m_pVertex->m_alpha, iconAlpha) << frame;
        for (int i = 0; i < 10; ++i) {
            const Objects::StopMotionAnimation& sparkle = *effect->m_sprites[static_cast<size_t>(i)];
            const int shown = std::max(1, 6 * i);
            const bool visible = frame >= shown && frame <= shown + 30;
            ASSERT_EQ(sparkle.m_pBoard->m_pVertex->m_alpha, visible ? 255 : 0) << frame << " sparkle " << i;
            if (!visible) continue;
            ASSERT_EQ(sparkle.m_pBoard->m_x, 1056 - 16 * i - 98);
            ASSERT_EQ(sparkle.m_pBoard->m_y, 252 - (frame - shown) - 40) << frame << " sparkle " << i;
        }
        if (frame == 40 || frame == 100) {
            // The icon's middle, clear of the sparkles (they stand over its right half at these frames).
            const Platform::Image picture = Picture();
            EXPECT_TRUE(RgbNear(picture.Pixel(826 + 20, 214), OverBlack(kIconColour, iconAlpha), 3))
                << frame << std::hex << " " << picture.Pixel(846, 214);
        }
    }
    Frame();
    EXPECT_EQ(Running("キャラ上昇アイコン"), nullptr) << "removed on update 112";
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The keys as the scripts write them: an empty or unknown character gets the first icon; the heights.
TEST_F(Affection, IconKeysAndHeights) {
    using Effects::CharaUpIconEffect;
    const std::pair<const char*, const char*> icons[] = {
        {"", "CharaUpIcon_01.png"},         {"蒼真", "CharaUpIcon_01.png"},
        {"陽太", "CharaUpIcon_02.png"},     {"朔", "CharaUpIcon_03.png"},
        {"玲央", "CharaUpIcon_04.png"},     {"ミカエル", "CharaUpIcon_05.png"},
        {"湊", "CharaUpIcon_06.png"},       {"ノエル", "CharaUpIcon_07.png"},
        {"晃", "CharaUpIcon_08.png"},       {"宗之助", "CharaUpIcon_09.png"},
        {"フェンナ", "CharaUpIcon_01.png"}, {"蒼真 ", "CharaUpIcon_01.png"},
        {"ﾐｶｴﾙ", "CharaUpIcon_01.png"},
    };
    for (const auto& [key, file] : icons) EXPECT_EQ(CharaUpIconEffect::IconFile(key), file) << key;
    EXPECT_EQ(CharaUpIconEffect::IconHeight(""), 180.0f);
    EXPECT_EQ(CharaUpIconEffect::IconHeight("上"), 180.0f);
    EXPECT_EQ(CharaUpIconEffect::IconHeight("中"), 244.0f);
    EXPECT_EQ(CharaUpIconEffect::IconHeight("下"), 308.0f);
    EXPECT_EQ(CharaUpIconEffect::IconHeight("立ち絵中"), 64.0f);
    const std::pair<const char*, const char*> pictures[] = {
        {"", "koukan_up_ch13.png"},
        {"颯太", "koukan_up_ch13.png"},
        {"律", "koukan_up_ch14.png"},
        {"柊", "koukan_up_ch15.png"},
        {"奏", "koukan_up_ch16.png"},
        {"樹", "koukan_up_ch17.png"},
        {"紫苑", "koukan_up_ch18.png"},
        {"蒼真", ""},
        {"颯太さん", ""},
    };
    for (const auto& [key, file] : pictures)
        EXPECT_EQ(Effects::LoveUpBaseEffect::PictureFile(key), file) << key;
}

// The picture effects: each item drawn in the Part's order; a picture step starts where the group will
// have drifted to when its delay ends, fades 240 to 0 over 160 frames; fluff glows, swells and shrinks.
struct LoveCase {
    const char* name;
    int pictures;
    int picturesLeft;
    int fluffs;
    int fluffsLeft;
};

class LoveUp : public Affection, public ::testing::WithParamInterface<LoveCase> {};

TEST_P(LoveUp, PicturesAndFluffRiseTurnAndFadeAndTheEffectEndsWithTheLastStep) {
    const LoveCase& c = GetParam();
    PutPicture("Effect/好感度上昇/koukan_up_ch14.png", 64, 64, 0xFF80C0FFu);
    PutPicture("Effect/好感度上昇/watage_bara_02.png", 32, 32, 0xFFFFFFFFu);
    ASSERT_EQ(StartAt(c.name, "立ち絵中", "律"), Result::Started);
    auto* effect = dynamic_cast<Effects::LoveUpBaseEffect*>(Running(c.name));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_stepLists.size(), static_cast<size_t>(c.pictures + c.fluffs));
    // The same draws again.
    Utility::Random::Seed(kSeed);
    auto R = [] { return Utility::Random::Next(); };
    int lastEnd = 0;
    for (int i = 0; i < c.pictures + c.fluffs; ++i) {
        const bool picture = i < c.pictures;
        const int index = picture ? i : i - c.pictures;
        const float angle = static_cast<float>(R() % 360) * 0.0174532924f;
        const float angleStep = static_cast<float>(((R() % 20) / 10.0 - 1.0) * 0.0174532924f);
        const float scale = static_cast<float>((R() % (picture ? 10 : 10) + (picture ? 20 : 50)) / 100.0);
        const float vy = static_cast<float>((-10 - R() % 10) / 10.0);
        const int delay = R() % 90;
        const bool left = index < (picture ? c.picturesLeft : c.fluffsLeft);
        const int x = kCenterAnchor + R() % (picture ? 130 : 170) +
                      (picture ? (left ? -200 : 20) : (left ? -200 : -30));
        const int y =
            static_cast<int>(static_cast<float>(R() % 300 + (picture ? 156 : 188)) + std::fabs(delay * vy));
        const Effects::SpriteStepList& list = effect->m_stepLists[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(list.blendMode, picture ? 0 : 1);
        EXPECT_FLOAT_EQ(list.moveY, vy);
        ASSERT_EQ(list.steps.size(), picture ? 1u : 3u);
        const Effects::SpriteStep& first = *list.steps[0];
        EXPECT_EQ(first.x, x);
        EXPECT_EQ(first.y, y);
        EXPECT_FLOAT_EQ(first.angle, angle);
        EXPECT_FLOAT_EQ(first.angleStep, angleStep);
        EXPECT_FLOAT_EQ(first.scale, scale);
        EXPECT_EQ(first.delay, delay);
        EXPECT_EQ(first.duration, picture ? 160 : 120);
        EXPECT_EQ(first.alphaStart, picture ? 240 : 250);
        EXPECT_EQ(first.alphaEnd, 0);
        if (picture) {
            lastEnd = std::max(lastEnd, delay + 161);
            continue;
        }
        // The glow is tinted, the other two white.
        EXPECT_EQ(first.board->m_pVertex->m_colorTopLeft, 0xFFFAFAB4u);
        EXPECT_EQ(first.board->m_pVertex->m_keepCornerAlpha, 0);
        const Effects::SpriteStep& swell = *list.steps[1];
        const Effects::SpriteStep& shrink = *list.steps[2];
        EXPECT_EQ(swell.delay, delay + 10);
        EXPECT_EQ(swell.duration, 30);
        EXPECT_FLOAT_EQ(swell.scaleEnd, scale + 0.2f);
        EXPECT_EQ(swell.alphaEnd, 250);
        EXPECT_EQ(shrink.delay, delay + 40);
        EXPECT_EQ(shrink.duration, 40);
        EXPECT_FLOAT_EQ(shrink.scaleEnd, scale);
        EXPECT_NE(swell.board->m_pVertex->m_colorTopLeft, 0xFFFAFAB4u);
        lastEnd = std::max(lastEnd, delay + 121);
    }
    // The first picture, followed frame by frame: drifting by vy from its first update, drawn from
    // update delay + 1 with the opacity 240 - 1.5 k at its k-th drawn frame.
    const Effects::SpriteStep& step = *effect->m_stepLists[0].steps[0];
    const float vy = effect->m_stepLists[0].moveY;
    for (int frame = 1; frame < lastEnd; ++frame) {
        Frame();
        ASSERT_EQ(Running(c.name), effect) << frame;
        const int k = frame - step.delay;
        if (k >= 1 && k <= 160) {
            ASSERT_EQ(step.state, Effects::SpriteStep::Running) << frame;
            ASSERT_EQ(step.board->m_y,
                      static_cast<int>(static_cast<float>(frame - 1) * vy + static_cast<float>(step.y)))
                << frame;
            ASSERT_NEAR(step.board->m_pVertex->m_alpha, 240.0 - 1.5 * k, 1.0) << frame;
        }
        if (k == 1) {
            // Where it is first drawn: the y the draw gave, less the delay's drift, that is the
            // draw's own 156 + R % 300.
            EXPECT_NEAR(step.board->m_y, step.y - std::fabs(step.delay * vy), 1.0);
            const int cx = step.board->m_x + 32;
            const int cy = step.board->m_y + 32;
            if (cx >= 0 && cx < kWidth && cy >= 0 && cy < kHeight) {
                const uint32_t pixel = Picture().Pixel(cx, cy);
                EXPECT_GT(pixel & 0xFF, 0x60u)
                    << std::hex << pixel;  // the picture's blue at 240, or more with fluff
            }
        }
    }
    Frame();
    EXPECT_EQ(Running(c.name), nullptr) << "removed when the last step has run, update " << lastEnd;
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothCounts, LoveUp,
                         ::testing::Values(LoveCase{"好感度ちょっと上昇", 4, 2, 8, 4},
                                           LoveCase{"好感度上昇", 8, 4, 15, 7}),
                         [](const auto& info) {
                             return std::string(info.param.pictures == 4 ? "LittleBit" : "Full");
                         });

// What cannot show ends at once: no position, no picture for the character (one line), a missing
// icon, sheet or fluff picture (one line naming it).
TEST_F(Affection, WhatCannotShowEndsAtOnce) {
    struct Case {
        const char* label;
        const char* name;
        const char* position;
        const char* argument;
        bool sheet;
        int lines;
    };
    const Case cases[] = {
        {"rise without a position", "キャラ上昇", "", "", true, 0},
        {"rise without its sheet", "キャラ上昇", "立ち絵中", "", false, 1},
        {"icon without its picture", "キャラ上昇アイコン", "上", "晃", true, 1},
        {"love for a name without a picture", "好感度上昇", "立ち絵中", "フェンナ", true, 1},
        {"love without its pictures", "好感度ちょっと上昇", "立ち絵中", "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.sheet) m_resources->Put("Texture\\Animation\\LoveUp01.frm", "");
        TestSupport::LogCapture log;
        ASSERT_EQ(StartAt(c.name, c.position, c.argument), Result::Started);
        Frame();
        EXPECT_EQ(Running(c.name), nullptr);
        int own = 0;
        for (const std::string& line : log.Lines())
            own += line.rfind(std::string("<effect>") + c.name, 0) == 0 ? 1 : 0;
        EXPECT_EQ(own, c.lines);
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// In a story: the effects start with their sounds, which reach the mixer; a
// character without a picture plays nothing. Every effect has ended within 250 frames.
class AffectionStory : public TestSupport::StoryWorld {
protected:
    AffectionStory() : StoryWorld(kWidth, kHeight) {}
};

TEST_F(AffectionStory, TheEffectsPlayTheirSoundsWhenTheStoryStartsThem) {
    PutSound(Audio::SoundKindSe, "S_se_007b");
    PutSound(Audio::SoundKindSe, "S_se_005");
    m_tree->Put("Texture\\Animation\\LoveUp01.png", Platform::Image(128, 64, kPink).EncodePng());
    m_tree->Put("Texture\\Animation\\LoveUp01.frm",
                TestSupport::FrameListBytes("LoveUp01.png", 128, 64, 64, 64, {{60, 0}, {60, 1}}));
    PutPicture("Effect\\キャラ上昇\\CharaUpIcon_01.png", 196, 80, kIconColour);
    PutPicture("Effect/好感度上昇/koukan_up_ch13.png", 64, 64, 0xFF80C0FFu);
    PutPicture("Effect/好感度上昇/watage_bara_02.png", 32, 32, 0xFFFFFFFFu);
    EXPECT_EQ(MixPeak(4410), 0);
    Run("<effect name=\"好感度上昇\" position=\"立ち絵中\" argument=\"フェンナ\">\n");
    EXPECT_EQ(MixPeak(4410), 0) << "no picture, no sound";
    EXPECT_EQ(EffectsNamed("好感度上昇"), 0);
    m_log.Clear();
    Run("<effect name=\"キャラ上昇\" position=\"立ち絵中\">\n"
        "<effect name=\"キャラ上昇アイコン\" position=\"上\">\n"
        "<effect name=\"好感度上昇\" position=\"立ち絵中\">\n");
    EXPECT_EQ(EffectsNamed("キャラ上昇"), 1);
    EXPECT_EQ(EffectsNamed("キャラ上昇アイコン"), 1);
    EXPECT_EQ(EffectsNamed("好感度上昇"), 1);
    EXPECT_GT(MixPeak(4410), 1000);
    int frames = 0;
    while (frames < 260 && (EffectsNamed("キャラ上昇") + EffectsNamed("キャラ上昇アイコン") +
                            EffectsNamed("好感度上昇")) > 0) {
        Frame();
        ++frames;
    }
    EXPECT_LE(frames, 250);
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

}  // namespace
