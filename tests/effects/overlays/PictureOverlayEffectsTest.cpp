// The low fire, the shining sky, the splash of water and the pillar of light drawn for real on a
// 1024 x 576 game, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/utility/StringUtility.h"
#include "engine/effects/overlays/PictureOverlayEffects.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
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

constexpr uint32_t kDimRed = 0xFF400000u;
constexpr uint32_t kDimBlue = 0xFF000040u;

class PictureOverlays : public TestSupport::EffectWorld {
protected:
    PictureOverlays() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
    }

    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Running(name));
    }

    // The fire: dim red with a bright stripe at texels 0-9 across; the sparks: dim blue with a bright
    // stripe at texels 0-9 across.
    void PutFlamePictures() {
        Platform::Image fire(1040, 576, kDimRed), sparks(1040, 614, kDimBlue);
        for (int y = 0; y < 576; ++y)
            for (int x = 0; x < 10; ++x) fire.SetPixel(x, y, 0xFFFF0000u);
        for (int y = 0; y < 614; ++y)
            for (int x = 0; x < 10; ++x) sparks.SetPixel(x, y, 0xFF0000FFu);
        m_resources->Put("Texture\\Effect/下火/sitabi.png", fire.EncodePng());
        m_resources->Put("Texture\\Effect/下火/hinokosita.png", sparks.EncodePng());
    }
};

// Additive: the fire twice (scrolled and pulsing) and the sparks over black.
uint32_t Flame(int fireAlpha, int pulseAlpha, int sparkAlpha) {
    const int red = std::min(255, (0x40 * fireAlpha + 127) / 255 + (0x40 * pulseAlpha + 127) / 255);
    const int blue = (0x40 * sparkAlpha + 127) / 255;
    return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(blue);
}

// Fades in by 5 over 51 frames without the pulse, burns with the fire scrolling left, the sparks
// right and the pulse swinging by the sine; "off" in its layer fades all three out over 51 frames
// and the fire is removed on the next.
TEST_F(PictureOverlays, TheFireFadesInBurnsAndFadesOutOnOff) {
    PutFlamePictures();
    ASSERT_EQ(StartAt("下火", "背景上"), Result::Started);
    ASSERT_EQ(LayerNames(Objects::Layers::BackgroundUpper), std::vector<std::string>{"下火"});
    for (int frame : {1, 25, 50}) {
        while (Find<Effects::FlameEffect>("下火")->m_counter < frame) Frame();
        EXPECT_TRUE(RgbNear(Picture().Pixel(500, 300), Flame(5 * frame, 0, 5 * frame), 2)) << frame;
    }
    Frame();  // the 51st: full strength, burning
    EXPECT_EQ(Find<Effects::FlameEffect>("下火")->m_state, Effects::FlameEffect::kBurning);
    for (int n = 1; n <= 100; ++n) {
        Frame();
        if (n != 1 && n != 3 && n != 100) continue;
        const int pulse = static_cast<int>(std::sin(n / 20.0f) * 100.0f + 100.0f);
        const Platform::Image picture = Picture();
        // The stripes show where the texel column wraps to 0-9: the fire's scrolled by n, the sparks'
        // by -(n div 2), the pulse's not at all.
        const int sparkOffset = (-(n / 2)) % 1040;
        for (int x : {2, 5, 12, 55, 945, 700}) {
            const bool fire = (x + n) % 1040 < 10;
            const bool spark = ((x + sparkOffset) % 1040 + 1040) % 1040 < 10;
            const bool pulsing = x < 10;
            const int red = std::min(255, (fire ? 255 : 0x40) + ((pulsing ? 255 : 0x40) * pulse + 127) / 255);
            const uint32_t expected =
                0xFF000000u | static_cast<uint32_t>(red) << 16 | (spark ? 0xFFu : 0x40u);
            EXPECT_TRUE(RgbNear(picture.Pixel(x, 300), expected, 3)) << "n " << n << " x " << x;
        }
    }
    // "off" with another position leaves it burning.
    ASSERT_EQ(StartAt("下火", "エフェクト上", "off"), Result::Started);
    Frame();
    EXPECT_EQ(Find<Effects::FlameEffect>("下火")->m_state, Effects::FlameEffect::kBurning);
    EXPECT_TRUE(LayerNames(Objects::Layers::EffectUpper).empty());
    ASSERT_EQ(StartAt("下火", "背景上", "off"), Result::Started);
    for (int frame = 1; frame <= 51; ++frame) {
        Frame();
        ASSERT_EQ(LayerNames(Objects::Layers::BackgroundUpper), std::vector<std::string>{"下火"}) << frame;
        const int alpha = frame <= 50 ? 250 - 5 * (frame - 1) : 5;
        EXPECT_EQ(OpacityOf(Find<Effects::FlameEffect>("下火")->m_pPulseBoard), alpha) << frame;
    }
    EXPECT_TRUE(RgbNear(Picture().Pixel(700, 300), Flame(5, 5, 5), 2));
    Frame();
    EXPECT_EQ(Running("下火"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// A position that is no layer is logged and places nothing; a fire short of a picture ends at once.
TEST_F(PictureOverlays, AFireThatCannotBurnEndsWithOneLine) {
    PutFlamePictures();
    {
        TestSupport::LogCapture log;
        EXPECT_EQ(StartAt("下火", "どこか"), Result::NotPlaced);
        EXPECT_TRUE(log.Contains("<effect>下火"));
        EXPECT_EQ(StartAt("下火", "どこか", "off"), Result::NotPlaced);
    }
    m_resources->Put("Texture\\Effect/下火/hinokosita.png", "not a picture");
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("下火", "背景上"), Result::Started);
    Frame();
    EXPECT_EQ(Running("下火"), nullptr);
    EXPECT_TRUE(log.Contains("hinokosita.png"));
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The three skies light up in turn and go dark from the last; then the first dips once and the
// 206-frame cycle starts, with the first staying lit.
TEST_F(PictureOverlays, TheSkiesLightUpAndGoDarkInTurnEndlessly) {
    PutPicture("Effect\\空光る\\shining01.png", 1024, 576, kRed);
    PutPicture("Effect\\空光る\\shining02.png", 1024, 576, kGreen);
    PutPicture("Effect\\空光る\\shining03.png", 1024, 576, kBlue);
    ASSERT_EQ(Start("空光る"), Result::Started);
    struct Moment {
        int frame;
        uint32_t middle;
    };
    // Each drawn over the one before: the topmost lit picture shows.
    const Moment moments[] = {
        {1, OverBlack(kRed, 5)},
        {51, kRed},
        {102, kGreen},
        {153, kBlue},
        {178, 0},
        {204, kGreen},
        {255, kRed},
        {256, OverBlack(kRed, 250)},
        {257, kRed},
        {308, kGreen},
        {359, kBlue},
        {410, kGreen},
        {461, kRed},
        {463, kRed},
        {514, kGreen},
    };
    int frame = 0;
    for (const Moment& moment : moments) {
        Frames(moment.frame - frame);
        frame = moment.frame;
        ASSERT_NE(Running("空光る"), nullptr);
        if (moment.middle == 0) {
            // Half way down: the blue at 130 over the green.
            const uint32_t expected =
                (OverBlack(kBlue, 130) & 0xFF0000FFu) | (OverBlack(kGreen, 125) & 0xFF00FF00u);
            EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), expected, 3)) << frame;
        } else {
            EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), moment.middle, 3)) << frame;
        }
    }
    const auto* sky = Find<Effects::ShiningSkyEffect>("空光る");
    EXPECT_EQ(sky->m_alphas[0], 255);
    EXPECT_EQ(sky->m_alphas[1], 255);
    EXPECT_EQ(sky->m_alphas[2], 0);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The splash hangs at y -200 at full strength for 61 frames, then eases 448 pixels down over 121
// frames while fading by 5; removed on the 182nd update.
TEST_F(PictureOverlays, TheSplashHangsThenSlidesDownFadingAndEnds) {
    PutPicture("Effect\\水被る\\splash.png", 1024, 576, kBlue);
    ASSERT_EQ(Start("水被る"), Result::Started);
    Frame();
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 374), kBlue));
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 377), kBlack));
    Frames(60);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 374), kBlue));
    Frame();  // the slide's first frame
    auto* splash = Find<Effects::SplashEffect>("水被る");
    EXPECT_EQ(OpacityOf(splash->m_pSplashBoard), 250);
    EXPECT_EQ(splash->m_pSplashBoard->m_y,
              -200 + static_cast<int>(448.0 * (1.0 - std::pow(119.0 / 120.0, 2))));
    Frames(49);  // slide frame 50: alpha 5
    EXPECT_EQ(OpacityOf(splash->m_pSplashBoard), 5);
    Frames(10);  // slide frame 60: three quarters of the way
    EXPECT_NEAR(splash->m_pSplashBoard->m_y, -200 + 336, 1);
    EXPECT_EQ(OpacityOf(splash->m_pSplashBoard), 0);
    Frames(60);  // slide frame 120, update 181
    EXPECT_EQ(splash->m_pSplashBoard->m_y, 248);
    ASSERT_NE(Running("水被る"), nullptr);
    Frame();
    EXPECT_EQ(Running("水被る"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// One picture a frame from light01 to light13, which stays; a missing picture keeps the one before.
TEST_F(PictureOverlays, ThePillarShowsItsThirteenPicturesAndKeepsTheLast) {
    for (int n = 1; n <= 13; ++n)
        if (n != 5)
            PutPicture("Effect\\光の柱\\" + Utility::AppendTwoDigits("light", n) + ".png", 1024, 576,
                       0xFF000000u | static_cast<uint32_t>(n * 16) << 8);
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("光の柱"), Result::Started);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), 0xFF001000u));
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        int shown = std::min(frame + 1, 13);
        if (shown == 5) shown = 4;
        ASSERT_TRUE(RgbNear(Picture().Pixel(512, 288), 0xFF000000u | static_cast<uint32_t>(shown * 16) << 8))
            << frame;
    }
    EXPECT_TRUE(log.Contains("light05.png"));
    EXPECT_EQ(BoardsBesideBackground(), 1u);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace
