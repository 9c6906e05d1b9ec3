// The dim shade, the peep-hole mask, the poison haze and the opening eyelids drawn for real on a
// 1024 x 576 game, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/effects/overlays/DarkeningEffects.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using Effects::OpacityOf;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kWhite;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

class Darkening : public TestSupport::EffectWorld {
protected:
    Darkening() : EffectWorld(1024, 576) {}

    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Running(name));
    }
    // The dim effects in the effect layer, oldest first.
    std::vector<Effects::DimEffect*> Dims() const {
        std::vector<Objects::Object*> objects;
        m_scene->m_objectManager.GetLayerObjects(Objects::Layers::EffectUpper, objects);
        std::vector<Effects::DimEffect*> dims;
        for (Objects::Object* object : objects)
            if (auto* dim = dynamic_cast<Effects::DimEffect*>(object)) dims.push_back(dim);
        return dims;
    }
};

// White under black at an overall alpha: what the shade leaves of a white background.
uint32_t Shaded(int alpha) {
    return OverBlack(kWhite, 255 - alpha);
}

// The shade fades in by 5 a frame to 195 and stays; its corners follow the direction word, the
// light ones at 100 of 255 of the board's alpha; anything else gives the even shade.
TEST_F(Darkening, TheShadeFadesInToItsDirectionsCornersAndStays) {
    struct Case {
        const char* argument;
        bool topLeft, bottomLeft, topRight, bottomRight;  // dark corners
    };
    const Case cases[] = {
        {"上下", true, false, true, false}, {"下上", false, true, false, true},
        {"左右", true, true, false, false}, {"右左", false, false, true, true},
        {"", true, true, true, true},       {"上", true, true, true, true},
    };
    const int dark = 195;
    const int light = 195 * 100 / 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        m_scene->SetBackground(kWhite);
        ASSERT_EQ(Start("薄暗く", c.argument), Result::Started);
        for (int frame : {1, 20, 39}) {
            while (Find<Effects::DimEffect>("薄暗く")->m_counter < frame) Frame();
            const uint32_t middle = Picture().Pixel(512, 288);
            if (c.topLeft && c.bottomRight) {
                EXPECT_TRUE(RgbNear(middle, Shaded(frame * 5), 3)) << frame;
            }
        }
        Frames(60);
        ASSERT_NE(Running("薄暗く"), nullptr);
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(1, 1), Shaded(c.topLeft ? dark : light), 4));
        EXPECT_TRUE(RgbNear(picture.Pixel(1, 574), Shaded(c.bottomLeft ? dark : light), 4));
        EXPECT_TRUE(RgbNear(picture.Pixel(1022, 1), Shaded(c.topRight ? dark : light), 4));
        EXPECT_TRUE(RgbNear(picture.Pixel(1022, 574), Shaded(c.bottomRight ? dark : light), 4));
        m_effects->RemoveAll();
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// "off" fades the last shade of the layer out in 40 frames; the request itself never stays, and
// one with no shade to reach changes nothing.
TEST_F(Darkening, OffFadesOutOnlyTheLastShadeAndTheRequestVanishes) {
    m_scene->SetBackground(kWhite);
    {
        TestSupport::LogCapture log;
        ASSERT_EQ(Start("薄暗く", "off"), Result::Started);
        Frame();
        EXPECT_EQ(Running("薄暗く"), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    ASSERT_EQ(Start("薄暗く"), Result::Started);
    Frames(10);
    ASSERT_EQ(Start("薄暗く", "左右"), Result::Started);
    Frames(50);
    ASSERT_EQ(Dims().size(), 2u);
    Effects::DimEffect* first = Dims()[0];
    ASSERT_EQ(Start("薄暗く", "off"), Result::Started);
    EXPECT_EQ(Dims()[1]->m_state, Effects::DimEffect::kFadingOut);
    EXPECT_EQ(first->m_state, Effects::DimEffect::kShown);
    // 195, 190, ... 5 on the first 39 frames, 5 on the 40th, removed on the 41st.
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        ASSERT_EQ(Dims().size(), 2u) << frame;
        ASSERT_EQ(OpacityOf(Dims()[1]->m_pShadeBoard), frame < 40 ? 200 - frame * 5 : 5) << frame;
    }
    Frame();
    ASSERT_EQ(Dims().size(), 1u);
    EXPECT_EQ(Dims()[0], first);
    EXPECT_TRUE(RgbNear(Picture().Pixel(1022, 288), Shaded(195), 3));
}

// A shade that is shown is saved, one fading out is not; the restored shade fades in again from 0
// and ends as the saved one looked.
TEST_F(Darkening, AShownShadeIsSavedAndComesBackAsItWas) {
    LoadSampleEffectTable();
    m_scene->SetBackground(kWhite);
    ASSERT_EQ(Start("薄暗く", "下上"), Result::Started);
    EXPECT_EQ(m_effects->IsSaveEffect(Running("薄暗く")), 1);  // fading in
    Frames(60);
    Effects::Effect* shown = Running("薄暗く");
    EXPECT_EQ(m_effects->IsSaveEffect(shown), 1);
    const Platform::Image saved = Picture();
    const std::string position = shown->GetPosition();
    const std::string argument = shown->GetArgument();
    m_effects->RemoveAll();
    EXPECT_FALSE(RgbNear(Picture().Pixel(512, 500), saved.Pixel(512, 500), 8));
    // The restore road: made by name, initialised, placed.
    Effects::Effect* restored = m_effects->Create("薄暗く", position, argument, m_scene);
    ASSERT_NE(restored, nullptr);
    ASSERT_TRUE(m_effects->PlaceOrDiscard(restored));
    Frame();
    EXPECT_EQ(OpacityOf(Find<Effects::DimEffect>("薄暗く")->m_pShadeBoard), 5);
    Frames(45);
    const Platform::Image loaded = Picture();
    for (const auto& [x, y] : {std::pair{1, 1}, {512, 288}, {1022, 574}, {300, 500}})
        EXPECT_EQ(loaded.Pixel(x, y), saved.Pixel(x, y)) << x << "," << y;
    ASSERT_EQ(Start("薄暗く", "off"), Result::Started);
    Frame();
    EXPECT_EQ(m_effects->IsSaveEffect(Running("薄暗く")), 0);
}

// The mask stays until "off"; then it fades by 10 and widens by 0.01 a frame and is gone on the
// 26th frame, at 1.26 times its size.
TEST_F(Darkening, ThePeepHoleOpensOnOffAndEndsWhenClear) {
    m_scene->SetBackground(kBlack);
    PutPicture("Effect/覗き/nozoki.png", 1024, 576, kGreen);
    ASSERT_EQ(Start("覗き"), Result::Started);
    Frames(30);
    ASSERT_NE(Running("覗き"), nullptr);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kGreen));
    {
        TestSupport::LogCapture log;
        ASSERT_EQ(Start("覗き", "off"), Result::Started);
        EXPECT_TRUE(log.Lines().empty());
    }
    for (int frame = 1; frame <= 25; ++frame) {
        Frame();
        auto* mask = Find<Effects::PeepingEffect>("覗き");
        ASSERT_NE(mask, nullptr) << frame;
        EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), OverBlack(kGreen, 255 - 10 * frame), 3)) << frame;
        EXPECT_NEAR(mask->m_pMaskBoard->m_scale, 1.0f + 0.01f * frame, 1e-4) << frame;
    }
    Frame();
    EXPECT_EQ(Running("覗き"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The haze shows at full strength on its first frame and fades by 10 a frame in front of
// everything; the 27th update ends it. Without its picture it ends at once.
TEST_F(Darkening, ThePoisonFlashesAndFadesInFrontOfEverything) {
    m_scene->SetBackground(kBlack);
    {
        TestSupport::LogCapture log;
        ASSERT_EQ(Start("毒"), Result::Started);
        Frame();
        EXPECT_EQ(Running("毒"), nullptr);
        EXPECT_TRUE(log.Contains("<effect>毒"));
    }
    PutPicture("Effect\\毒\\poison.png", 1024, 576, kBlue);
    PlaceBoard(Objects::Layers::UI, 0, 0, 1024, 576, kGreen, "ui");
    ASSERT_EQ(Start("毒"), Result::Started);
    EXPECT_EQ(Running("毒")->GetLayer(), Objects::Layers::Mostfront);
    for (int frame = 1; frame <= 26; ++frame) {
        Frame();
        ASSERT_NE(Running("毒"), nullptr) << frame;
        const int alpha = 255 - 10 * (frame - 1);
        const uint32_t expected =
            (OverBlack(kBlue, alpha) & 0xFF0000FFu) | (OverBlack(kGreen, 255 - alpha) & 0xFF00FF00u);
        ASSERT_TRUE(RgbNear(Picture().Pixel(512, 288), expected, 3)) << frame;
    }
    Frame();
    EXPECT_EQ(Running("毒"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 1u);  // the UI board alone
}

// The lids fade in over 40 frames, open halfway and close again, rest, then open wide; removed on
// the 313th update.
TEST_F(Darkening, TheEyelidsBlinkThenOpenAndEndAfter313Updates) {
    m_scene->SetBackground(kWhite);
    Platform::Image top(1024, 576, 0), bottom(1024, 576, 0);
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 1024; ++x) {
            top.SetPixel(x, y, kBlue);
            bottom.SetPixel(x, y + 288, kGreen);
        }
    m_resources->Put("Texture\\Effect/目を開く/mewohirakuTop.png", top.EncodePng());
    m_resources->Put("Texture\\Effect/目を開く/mewohirakuBottom.png", bottom.EncodePng());
    ASSERT_EQ(Start("目を開く"), Result::Started);
    auto* eye = Find<Effects::OpeningEyeEffect>("目を開く");
    Frames(20);
    EXPECT_EQ(OpacityOf(eye->m_pUpperLid), 20 * 255 / 40);
    Frames(20);
    EXPECT_EQ(OpacityOf(eye->m_pLowerLid), 248);
    EXPECT_EQ(eye->m_pUpperLid->m_y, 0);
    // Half open near t = 94.
    Frames(94);
    EXPECT_EQ(eye->m_pUpperLid->m_y, static_cast<int>(std::sin(94.0f / 60.0f) * -200.0f));
    EXPECT_LE(eye->m_pUpperLid->m_y, -199);
    EXPECT_GE(eye->m_pLowerLid->m_y, 199);
    Platform::Image picture = Picture();
    EXPECT_FALSE(RgbNear(picture.Pixel(512, 60), kWhite, 40));   // upper lid still over the top
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 288), kWhite, 2));    // the eye open in the middle
    EXPECT_FALSE(RgbNear(picture.Pixel(512, 540), kWhite, 40));  // lower lid at the bottom
    // Closing again: at t = 180 each lid rests 28 pixels from its closed place.
    Frames(86);
    EXPECT_EQ(eye->m_pUpperLid->m_y, -28);
    EXPECT_EQ(eye->m_pLowerLid->m_y, 28);
    Frames(30);
    EXPECT_EQ(eye->m_pUpperLid->m_y, -28);
    // t = 211 turns to opening; then 60 frames to 576 pixels each way.
    Frames(1 + 30);
    EXPECT_EQ(eye->m_pUpperLid->m_y, -288);
    EXPECT_EQ(eye->m_pLowerLid->m_y, 288);
    Frames(30);
    EXPECT_EQ(eye->m_pUpperLid->m_y, -576);
    picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 10), kWhite, 2));
    EXPECT_TRUE(RgbNear(picture.Pixel(512, 570), kWhite, 2));
    // Updates 312 (the turn to the end) and 313 (done, removed).
    Frame();
    ASSERT_NE(Running("目を開く"), nullptr);
    Frame();
    EXPECT_EQ(Running("目を開く"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// Without both lids, or without the scene that started them, the eyelids show nothing and end.
TEST_F(Darkening, EyelidsThatCannotShowEndAtOnce) {
    PutPicture("Effect/目を開く/mewohirakuTop.png", 1024, 576, kBlue);
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("目を開く"), Result::Started);
    Frame();
    EXPECT_EQ(Running("目を開く"), nullptr);
    int effectLines = 0;
    for (const std::string& line : log.Lines())
        effectLines += line.find("<effect>目を開く") != std::string::npos;
    EXPECT_EQ(effectLines, 1);
    EXPECT_TRUE(log.Contains("mewohirakuBottom.png"));
    PutPicture("Effect/目を開く/mewohirakuBottom.png", 1024, 576, kGreen);
    ASSERT_EQ(m_effects->Start("目を開く", "", "", nullptr), Result::Started);
    Frame();
    EXPECT_EQ(Running("目を開く"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace
