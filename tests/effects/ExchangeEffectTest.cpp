// The screen exchanges drawn for real: each one's picture at its start, in its middle and at its end,
// against the fade arithmetic, and what is left in the layers afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/effects/EffectBoard.h"
#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using Names = std::vector<std::string>;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::RgbNear;

constexpr int kFront = Objects::Layers::Mostfront;

// `top` drawn with `alpha` over `bottom`, as the alpha blend gives it.
uint32_t Mix(uint32_t top, uint32_t bottom, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const int t = static_cast<int>((top >> shift) & 0xFF);
        const int b = static_cast<int>((bottom >> shift) & 0xFF);
        out |= static_cast<uint32_t>((t * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

class Exchanges : public TestSupport::EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        LoadSampleEffectTable();
    }

    Effects::Effect* Running() const { return m_effects->m_runningExchangeEffect; }

    // After an exchange is over: no effect or board of it is left, the live scene shows and the text
    // box is free again.
    void ExpectAllGone(uint32_t live) {
        EXPECT_EQ(Running(), nullptr);
        EXPECT_TRUE(LayerNames(kFront).empty());
        EXPECT_EQ(BoardsBesideBackground(), 0u);
        EXPECT_EQ(m_scene->m_held, 0);
        EXPECT_TRUE(RgbNear(Middle(), live));
    }
};

TEST_F(Exchanges, ColouredFadeInLiftsTheColourOffTheFrozenFrameUntilItsEnd) {
    ASSERT_EQ(Start("フェードイン開始", "00ff00"), Result::Exchange);
    EXPECT_EQ(m_scene->m_held, 1);
    EXPECT_EQ(LayerNames(kFront), (Names{"BackBufferBoard", "ColorFadeInBoard",
                                         "色つきフェードインエフェクト", "フェードイン開始"}));
    Picture();
    EXPECT_TRUE(RgbNear(Middle(), kGreen));  // drawn before its first update: all colour

    m_scene->SetBackground(kBlue);  // the live scene changes; the frozen frame does not
    Frames(13);
    EXPECT_TRUE(RgbNear(Middle(), Mix(kGreen, kRed, 255 - 130)));
    Frames(12);
    EXPECT_NE(Running(), nullptr);  // alpha 5 after 25 updates
    Frame();
    EXPECT_EQ(Running(), nullptr);  // the 26th update takes the colour away and lets the script go on
    EXPECT_TRUE(RgbNear(Middle(), kRed));
    Frames(10);
    EXPECT_TRUE(RgbNear(Middle(), kRed));  // the frozen frame stays until the End

    ASSERT_EQ(Start("フェードイン終了"), Result::Exchange);
    EXPECT_EQ(m_scene->m_held, 1);
    Frames(2);
    ExpectAllGone(kBlue);
}

TEST_F(Exchanges, ColouredFadeOutCoversTheFrameAndUncoversTheRebuiltScene) {
    ASSERT_EQ(Start("フェードアウト開始", "0x0000FF"), Result::Exchange);
    Picture();
    EXPECT_TRUE(RgbNear(Middle(), kRed));  // the colour starts transparent
    Frames(13);
    EXPECT_TRUE(RgbNear(Middle(), Mix(kBlue, kRed, 130)));
    Frames(12);
    EXPECT_NE(Running(), nullptr);
    Frame();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(RgbNear(Middle(), kBlue));
    // Behind the full colour the snapshot has left the layer: the script rebuilds the live scene.
    EXPECT_EQ(LayerNames(kFront),
              (Names{"ColorFadeOutBoard", "色つきフェードアウトエフェクト", "フェードアウト開始"}));
    m_scene->SetBackground(kGreen);
    Frames(5);
    EXPECT_TRUE(RgbNear(Middle(), kBlue));

    ASSERT_EQ(Start("フェードアウト終了"), Result::Exchange);
    Frames(13);
    EXPECT_TRUE(RgbNear(Middle(), Mix(kBlue, kGreen, 255 - 130)));
    Frames(12);
    EXPECT_NE(Running(), nullptr);  // the End is waited for until the colour is gone
    EXPECT_EQ(m_scene->m_held, 1);
    Frame();
    ExpectAllGone(kGreen);
}

TEST_F(Exchanges, SlowBlackoutFadesTheFrameToBlackAndTheBlackAwayOverTheNewScene) {
    ASSERT_EQ(Start("ゆっくり暗転"), Result::Exchange);
    EXPECT_EQ(LayerNames(kFront),
              (Names{"FadeOutBlackBoard", "BackBufferBoard", "ゆっくり暗転エフェクト", "ゆっくり暗転"}));
    Picture();
    EXPECT_TRUE(RgbNear(Middle(), kRed));
    Frames(26);
    EXPECT_TRUE(RgbNear(Middle(), Mix(kRed, kBlack, 255 - 130)));
    Frames(25);
    EXPECT_TRUE(RgbNear(Middle(), kBlack));  // alpha 0 after 51 updates ...
    EXPECT_NE(Running(), nullptr);
    Frame();
    EXPECT_EQ(Running(), nullptr);  // ... and the phase ends on the 52nd

    m_scene->SetBackground(kGreen);
    ASSERT_EQ(Start("ゆっくり暗転終了"), Result::Exchange);
    Frames(26);
    EXPECT_TRUE(RgbNear(Middle(), Mix(kBlack, kGreen, 255 - 130)));
    Frames(25);
    EXPECT_NE(Running(), nullptr);
    Frame();
    ExpectAllGone(kGreen);
}

TEST_F(Exchanges, SlowBlackoutEndedWhileStillDarkeningDoesNothingToIt) {
    ASSERT_EQ(Start("ゆっくり暗転"), Result::Exchange);
    Frames(10);
    m_effects->m_runningExchangeEffect = nullptr;  // as if the script went on without waiting
    ASSERT_EQ(Start("ゆっくり暗転終了"), Result::Exchange);
    auto* blackout = dynamic_cast<Effects::FadeOutExchangeEffect*>(
        m_scene->m_objectManager.FindInLayer(kFront, "ゆっくり暗転エフェクト"));
    ASSERT_NE(blackout, nullptr);
    EXPECT_EQ(blackout->m_secondPhase, 0);
    Frames(100);
    EXPECT_TRUE(RgbNear(Middle(), kBlack));
    EXPECT_EQ(LayerNames(kFront).size(), 5u);  // the End waits for an end only a later End can bring
}

// A freeze frame that no command ever clears: it never completes.
TEST_F(Exchanges, FreezeFrameStaysInFrontUntilRemoved) {
    ASSERT_EQ(Start("場面転換"), Result::Started);  // the sample table does not make the script wait for it
    EXPECT_EQ(LayerNames(kFront), (Names{"場面転換"}));  // it draws its snapshot itself
    m_scene->SetBackground(kGreen);
    Frames(300);
    EXPECT_TRUE(RgbNear(Middle(), kRed));
    m_effects->RemoveAll();
    Frame();
    ExpectAllGone(kGreen);
}

TEST_F(Exchanges, EndWithoutItsTransitionIsGoneInTheSameFrameAndFreesTheTextBox) {
    m_scene->m_held = 1;
    for (const char* end :
         {"フェードイン終了", "フェードアウト終了", "ゆっくり暗転終了", "フェード終了左から"}) {
        SCOPED_TRACE(end);
        m_scene->m_held = 1;
        ASSERT_EQ(Start(end), Result::Exchange);
        Frame();
        ExpectAllGone(kRed);
    }
}

TEST_F(Exchanges, AnExchangeStartedWhileAnotherRunsIsDropped) {
    ASSERT_EQ(Start("ゆっくり暗転"), Result::Exchange);
    const Names before = LayerNames(kFront);
    EXPECT_EQ(Start("フェードイン開始", "ff"), Result::ExchangeRunning);
    EXPECT_EQ(LayerNames(kFront), before);
    EXPECT_EQ(Start("場面転換"), Result::Started);  // names that are no exchange still start
}

TEST_F(Exchanges, StartWhoseTransitionIsRemovedFinishesWithoutReadingIt) {
    ASSERT_EQ(Start("ゆっくり暗転"), Result::Exchange);
    Frames(3);
    auto* blackout = dynamic_cast<Effects::Effect*>(
        m_scene->m_objectManager.FindInLayer(kFront, "ゆっくり暗転エフェクト"));
    ASSERT_NE(blackout, nullptr);
    m_effects->Remove(blackout);  // the clear command; the Start's own pointer now names freed memory
    Frame();
    ExpectAllGone(kRed);
}

TEST_F(Exchanges, SceneDeletedMidExchangeLeavesNoBoard) {
    ASSERT_EQ(Start("フェードアウト開始", "ffffff"), Result::Exchange);
    Frames(30);  // the snapshot is out of the layer, owned by the effect alone
    ASSERT_EQ(Start("フェードアウト終了"), Result::Exchange);
    Frames(3);
    m_scene->m_objectManager.DeleteAll();
    m_scene->m_pBackground = nullptr;
    EXPECT_EQ(m_manager->Boards().size(), 0u);
}

TEST_F(Exchanges, ColourArgumentReadsAsHexadecimalAndIsAlwaysOpaque) {
    const struct {
        const char* text;
        uint32_t color;
    } cases[] = {
        {"ff0000", 0xFFFF0000u}, {"0xFF00", 0xFF00FF00u},   {"  1a", 0xFF00001Au},
        {"zz", 0xFF000000u},     {"12345678", 0xFF345678u}, {"80ff40;x", 0xFF80FF40u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* fade = dynamic_cast<Effects::ColorFadeInExchangeEffect*>(
            m_effects->Create("色つきフェードインエフェクト", "", c.text, nullptr));
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->GetColorText(), c.text);
        ASSERT_NE(fade->m_colorBoard.Get(), nullptr);
        EXPECT_EQ(fade->m_colorBoard.Get()->m_colorLeftTop, c.color);
        fade->Finalize();
        delete fade;
        EXPECT_TRUE(LayerNames(kFront).empty());
    }
}

// The wipe works on pictures smaller than the game too: a 100 × 60 black picture in a 160 × 120 game.
class LeftWipe : public Exchanges {
protected:
    void SetUp() override {
        Exchanges::SetUp();
        const Platform::Image picture(kPictureWidth, kPictureHeight, kBlue);
        m_resources->Put(std::string("Texture\\") + Effects::LeftFadeOutExchangeEffect::kBlackImagePath,
                         picture.EncodePng());
        // Another board of the same file, which the wipe must leave alone.
        m_other = m_manager->CreateBoardFromImage(m_resources->ResourceFolder() +
                                                  "Texture/Effect/画面転換/黒演出.png");
        ASSERT_NE(m_other, nullptr);
    }

    uint32_t At(const Platform::Image& image, int x, int y) { return image.Pixel(x, y); }

    static constexpr int kPictureWidth = 100;
    static constexpr int kPictureHeight = 60;
    Drawing::TextureBoard* m_other = nullptr;
};

TEST_F(LeftWipe, WipesTheFrameAwayAndThenItsPictureWithASoftEdge) {
    ASSERT_EQ(Start("フェード開始左から"), Result::Exchange);
    m_scene->SetBackground(kGreen);
    Platform::Image image = Picture();
    EXPECT_TRUE(RgbNear(At(image, 10, 10), kRed));
    Frames(3);  // the wipe has run at sweeps 0, 100 and 200
    image = Picture();
    EXPECT_TRUE(RgbNear(At(image, 50, 30), kBlue));   // far behind the edge: the picture shows
    EXPECT_TRUE(RgbNear(At(image, 50, 90), kGreen));  // below the picture: the live scene
    EXPECT_TRUE(RgbNear(At(image, 150, 30), Mix(kRed, kGreen, 128)));  // in the edge: 255 - trunc(0.5 × 255)
    EXPECT_NE(Running(), nullptr);
    Frame();  // sweep 300 reaches the last column (159) with 141 > 100: transparent
    EXPECT_EQ(Running(), nullptr);
    image = Picture();
    EXPECT_TRUE(RgbNear(At(image, 150, 30), kGreen));
    EXPECT_TRUE(RgbNear(At(image, 50, 30), kBlue));

    ASSERT_EQ(Start("フェード終了左から"), Result::Exchange);
    Frames(2);  // sweeps 0 and 100 on the picture: column 10 is 90 behind the edge
    image = Picture();
    EXPECT_TRUE(RgbNear(At(image, 10, 30), Mix(kBlue, kGreen, 255 - 229)));
    EXPECT_NE(Running(), nullptr);  // the picture's last column (99) still has alpha 253
    Frame();
    // The board that shares the file still has the whole opaque picture.
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Device()->ReadPixels(*m_other->GetD3DTexture(), &pixels));
    for (const auto& [x, y] : {std::pair{10, 30}, std::pair{99, 59}})
        EXPECT_EQ(pixels[(y * kPictureWidth + x) * 4 + 3], 255) << x << "," << y;
    m_manager->DestroyBoard(m_other);
    ExpectAllGone(kGreen);
}

TEST_F(LeftWipe, WithoutItsPictureTheWipeStillEnds) {
    m_manager->DestroyBoard(m_other);
    m_resources.reset();  // no texture folder: the picture cannot be found
    ASSERT_EQ(Start("フェード開始左から"), Result::Exchange);
    Frames(4);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(Start("フェード終了左から"), Result::Exchange);
    Frame();
    ExpectAllGone(kRed);
}

TEST(WipeEdge, ColumnsBehindTheEdgeFadeOverAHundredPixels) {
    const struct {
        int column;
        int alpha;
    } cases[] = {{0, 0}, {200, 0}, {201, 3}, {250, 128}, {299, 253}, {300, -1}, {1000, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Effects::LeftFadeOutExchangeEffect::WipeAlpha(300, c.column), c.alpha) << c.column;
}

// At the game size of the sample game's width each wipe completes on its 13th update.
class WideWipe : public TestSupport::EffectWorld {
protected:
    WideWipe() : EffectWorld(1024, 16) {}
};

TEST_F(WideWipe, EachWipeTakesThirteenUpdatesAtWidth1024) {
    LoadSampleEffectTable();
    ASSERT_EQ(Start("フェード開始左から"), Result::Exchange);
    Frames(12);
    EXPECT_NE(m_effects->m_runningExchangeEffect, nullptr);
    Frame();
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
}

}  // namespace
