// The screen flashes, the red blink, the glowing character and the silhouettes drawn for real on a
// 1024 x 576 game, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/flashes/FlashEffects.h"
#include "engine/effects/flashes/SilhouetteEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Character.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/platform/GpuTexture.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

namespace Layers = Objects::Layers;
using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::RgbNear;

class Flashes : public TestSupport::EffectWorld {
protected:
    Flashes() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
    }

    // A character of 200 x 300 at (400, 100) whose picture is opaque only in its right half.
    Objects::Character* PlaceHalfCharacter(int layer) {
        auto* character = new Objects::Character();
        character->m_name = "fenna";
        character->m_body.m_width = 200;
        character->m_body.m_height = 300;
        character->m_x = 400;
        character->m_y = 100;
        character->m_pComposite = Drawing::TextureBoardManager::instance->CreateBoard(200, 300, 1);
        Platform::GpuTexture* texture = character->m_pComposite->GetD3DTexture();
        uint8_t* pixels = texture->Lock();
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x)
                pixels[(y * texture->Width() + x) * 4 + 3] = x >= 100 ? 255 : 0;
        texture->Unlock();
        m_scene->m_objectManager.Add(character, layer);
        return character;
    }
};

struct FlashCase {
    const char* name;
    const char* argument;
    uint32_t color;
};

// Both flashes rise and fall by 80 and are removed on the frame their alpha reaches 0, before it is
// drawn; the white one lies under the character layers, the coloured one in front of everything.
TEST_F(Flashes, FlashesRiseAndFallByEightyInTheirColourAndLayer) {
    const FlashCase cases[] = {
        {"画面フラッシュ白", "", kWhite},       {"画面色フラッシュ", "", kWhite},
        {"画面色フラッシュ", "ff0000", kRed},   {"画面色フラッシュ", "赤", kRed},
        {"画面色フラッシュ", "00ff00", kGreen}, {"画面色フラッシュ", "青", kBlue},
        {"画面色フラッシュ", "ff00", kWhite},   {"画面色フラッシュ", "桃色", kWhite},
        {"画面色フラッシュ", "zzzzzz", kBlack},
    };
    PlaceBoard(Layers::CharacterLeft, 0, 0, 100, 100, kBlue);
    const int alphas[] = {80, 160, 240, 255, 175, 95, 15};
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.argument);
        const bool front = std::string(c.name) == "画面色フラッシュ";
        ASSERT_EQ(StartAt(c.name, "", c.argument), Result::Started);
        for (int frame = 0; frame < 7; ++frame) {
            Frame();
            ASSERT_NE(Running(c.name), nullptr) << frame;
            const Platform::Image picture = Picture();
            EXPECT_TRUE(RgbNear(picture.Pixel(600, 300), TestSupport::OverBlack(c.color, alphas[frame]), 3))
                << frame;
            // The character layer's board: covered only by the coloured flash.
            if (!front) {
                EXPECT_TRUE(RgbNear(picture.Pixel(50, 50), kBlue)) << frame;
            }
        }
        Frame();
        EXPECT_EQ(Running(c.name), nullptr);
        EXPECT_TRUE(RgbNear(Picture().Pixel(600, 300), kBlack));
    }
    EXPECT_EQ(BoardsBesideBackground(), 1u);  // the placed board
}

// The red veil: 32 frames up by 4 to 128, 32 down, 10 dark, and again, until removed.
TEST_F(Flashes, TheRedBlinkCyclesUpDownAndRestsForEver) {
    PutPicture("Effect\\赤く点滅\\effect_red.png", 512, 288, kRed);
    ASSERT_EQ(StartAt("赤く点滅", ""), Result::Started);
    auto expected = [](int update) {
        const int t = (update - 1) % 74 + 1;
        if (t <= 32) return 4 * t;
        if (t <= 64) return 128 - 4 * (t - 32);
        return 0;
    };
    for (int update = 1; update <= 160; ++update) {
        Frame();
        if (update % 8 != 0 && update != 1 && update != 75) continue;
        const Platform::Image picture = Picture();
        // Doubled about its centre, the 512 x 288 picture covers the whole screen.
        for (const auto& [x, y] : {std::pair{2, 2}, {512, 288}, {1021, 573}})
            ASSERT_TRUE(RgbNear(picture.Pixel(x, y), TestSupport::OverBlack(kRed, expected(update)), 3))
                << update;
    }
    EXPECT_NE(Running("赤く点滅"), nullptr);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

struct GlowCase {
    const char* argument;
    int peak;
    int lastFrame;  // the last frame the glow is drawn on
};

// The glow rises with an ease-out to its peak in 60 frames and falls with an ease-in in 10, only
// where the character's picture is not transparent.
TEST_F(Flashes, TheCharacterGlowsInItsOutlineToThePeakTheArgumentGives) {
    PutPicture("Effect\\キャラ光る\\white.png", 1024, 1024, kWhite);
    const GlowCase cases[] = {{"", 255, 69},   {"300", 255, 69}, {"abc", 255, 69},
                              {"-5", 255, 69}, {"128", 128, 69}, {"0", 0, 1}};
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.argument);
        Objects::Character* character = PlaceHalfCharacter(Layers::CharacterCenter);
        ASSERT_EQ(StartAt("キャラ光る", "立ち絵中", c.argument), Result::Started);
        auto* glow = dynamic_cast<Effects::CharacterFlashEffect*>(Running("キャラ光る"));
        ASSERT_NE(glow, nullptr);
        ASSERT_NE(glow->m_pBoard, nullptr);
        EXPECT_EQ(glow->m_pBoard->m_x, 400);
        EXPECT_EQ(glow->m_pBoard->m_y, 100);
        int highest = 0;
        int previous = 0;
        bool rose = true;
        for (int frame = 1; frame <= c.lastFrame; ++frame) {
            Frame();
            ASSERT_NE(Running("キャラ光る"), nullptr) << frame;
            const int alpha = glow->m_pBoard->m_pVertex->m_alpha;
            if (frame <= 60 && alpha < previous) rose = false;
            previous = alpha;
            highest = std::max(highest, alpha);
            if (frame == 60) {
                const Platform::Image picture = Picture();
                // Left half transparent, right half glowing.
                EXPECT_TRUE(RgbNear(picture.Pixel(450, 200), kBlack));
                EXPECT_TRUE(RgbNear(picture.Pixel(550, 200), TestSupport::OverBlack(kWhite, c.peak), 3));
            }
        }
        EXPECT_TRUE(rose);
        EXPECT_EQ(highest, c.peak);
        Frame();
        EXPECT_EQ(Running("キャラ光る"), nullptr);
        m_scene->m_objectManager.Remove(character, Layers::CharacterCenter);
        delete character;
    }
}

// The mask is written into a copy: another board of the glow picture keeps its full alpha, and the
// masking stays within the textures when the picture is smaller than the character.
TEST_F(Flashes, TheGlowMasksACopyOfItsPictureWithinBothTextures) {
    PutPicture("Effect\\キャラ光る\\white.png", 64, 64, kWhite);
    Drawing::TextureBoard* other = Drawing::TextureBoardManager::instance->CreateBoardFromImage(
        Objects::TextureFolder() + "Effect\\キャラ光る\\white.png");
    ASSERT_NE(other, nullptr);
    PlaceHalfCharacter(Layers::CharacterCenter);
    ASSERT_EQ(StartAt("キャラ光る", "立ち絵中"), Result::Started);
    const uint8_t* pixels = other->GetD3DTexture()->Lock();
    for (int x : {0, 10, 63}) EXPECT_EQ(pixels[(5 * 64 + x) * 4 + 3], 255) << x;
    Drawing::TextureBoardManager::instance->DestroyBoard(other);
}

// Without a character in the layer, or without the glow picture, nothing shows and the effect ends
// at its first update with one log line.
TEST_F(Flashes, TheGlowThatCannotShowEndsAtOnceWithOneLogLine) {
    {
        PutPicture("Effect\\キャラ光る\\white.png", 64, 64, kWhite);
        TestSupport::LogCapture log;
        for (const char* position : {"立ち絵左", "", "どこか"}) {
            ASSERT_EQ(StartAt("キャラ光る", position), Result::Started);
            Frame();
            EXPECT_EQ(Running("キャラ光る"), nullptr) << position;
        }
        EXPECT_EQ(log.Lines().size(), 3u);
    }
    m_resources->Put("Texture\\Effect\\キャラ光る\\white.png", "not a picture");
    PlaceHalfCharacter(Layers::CharacterCenter);
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("キャラ光る", "立ち絵中"), Result::Started);
    Frame();
    EXPECT_EQ(Running("キャラ光る"), nullptr);
    EXPECT_TRUE(log.Contains("<effect>キャラ光る"));
}

struct SilhouetteCase {
    const char* argument;
    int width;
    int height;
    int y;
};

// Left fades in over 52 updates, then the right over 52 (from the same update), then the centre over
// 51; all stay at full opacity until removed.
TEST_F(Flashes, SilhouettesFadeInLeftRightCentreAndStay) {
    const SilhouetteCase cases[] = {{"狼", 512, 512, 64},
                                    {"村人", 512, 512, 64},
                                    {"兵士", 512, 1024, 0},
                                    {"猫兵士", 512, 1024, 0},
                                    {"ねこ", 512, 1024, 0}};
    const char* files[][3] = {{"ookami01", "ookami02", "ookami03"},
                              {"murabito01", "murabito02", "murabito03"},
                              {"heishi04", "heishi05", "heishi06"},
                              {"heishi01", "heishi02", "heishi03"},
                              {"heishi01", "heishi02", "heishi03"}};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const SilhouetteCase& c = cases[k];
        SCOPED_TRACE(c.argument);
        const uint32_t colors[3] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i)
            PutPicture(std::string("Effect\\シルエット\\") + files[k][i] + ".png", c.width, c.height,
                       colors[i]);
        ASSERT_EQ(StartAt("シルエット", "", c.argument), Result::Started);
        auto* figures = dynamic_cast<Effects::SilhouetteEffect*>(Running("シルエット"));
        ASSERT_NE(figures, nullptr);
        const int xs[3] = {0, 256, 512};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(figures->m_figures[i].board, nullptr);
            EXPECT_EQ(figures->m_figures[i].board->m_x, xs[i]);
            EXPECT_EQ(figures->m_figures[i].board->m_y, c.y);
        }
        const int y = c.y + 10;
        Frames(51);
        Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(100, y), kRed));
        EXPECT_TRUE(RgbNear(picture.Pixel(900, y), kBlack));
        Frame();  // 52: the left one is full, the right one starts
        EXPECT_TRUE(RgbNear(Picture().Pixel(900, y), TestSupport::OverBlack(kBlue, 5), 2));
        Frames(50);  // 102
        picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(900, y), kBlue));
        EXPECT_TRUE(RgbNear(picture.Pixel(400, y), kRed));
        Frame();  // 103: the centre one starts over the left one
        EXPECT_TRUE(RgbNear(Picture().Pixel(400, y), 0xFFFA0500u, 2));
        Frames(50);  // 153
        EXPECT_TRUE(RgbNear(Picture().Pixel(400, y), kGreen));
        EXPECT_EQ(figures->m_figures[Effects::SilhouetteEffect::Centre].state,
                  Effects::SilhouetteEffect::Holding);
        Frames(30);
        for (const auto& figure : figures->m_figures)
            EXPECT_EQ(figure.state, Effects::SilhouetteEffect::Idle);
        Frames(100);
        EXPECT_NE(Running("シルエット"), nullptr);
        EXPECT_TRUE(RgbNear(Picture().Pixel(400, y), kGreen));
        m_effects->RemoveAll();
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Flashes, SilhouettesWithAnEmptyArgumentShowNothingUntilRemoved) {
    ASSERT_EQ(StartAt("シルエット", "", ""), Result::Started);
    Frames(200);
    EXPECT_NE(Running("シルエット"), nullptr);
    EXPECT_TRUE(RgbNear(Picture().Pixel(100, 300), kBlack));
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace
