// The wave, the dream fog and the explosion drawn for real over images of a layer, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/utility/Random.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/copies/DreamFogExEffect.h"
#include "engine/effects/copies/ExplosionEffect.h"
#include "engine/effects/copies/WaveEffect.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/platform/Image.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlue;
using TestSupport::kRed;
using TestSupport::RgbNear;
namespace Layers = Objects::Layers;

// One blend of `color` at `alpha` over `under`, as the alpha blending rounds it.
uint32_t Blend(uint32_t under, uint32_t color, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((color >> shift) & 0xFF),
                  b = static_cast<int>((under >> shift) & 0xFF);
        out |= static_cast<uint32_t>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

class BackgroundCopies : public TestSupport::EffectWorld {
protected:
    // A full-screen picture of the game size in `layer`: red left of column `split`, blue from it on.
    Effects::EffectBoard* PlaceSplitImage(int layer, int split, const char* name = "split",
                                          int height = 120) {
        Platform::Image image(m_gameWidth, height, kRed);
        for (int y = 0; y < height; ++y)
            for (int x = split; x < m_gameWidth; ++x) image.SetPixel(x, y, kBlue);
        const std::string file = std::string(name) + ".png";
        m_resources->Put("Texture\\" + file, image.EncodePng());
        Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(Objects::TextureFolder() + file);
        EXPECT_NE(board, nullptr);
        auto* object = new Effects::EffectBoard(board, name);
        m_scene->m_objectManager.Add(object, layer);
        return object;
    }
    template <typename T>
    T* RunningAs(const char* name) const {
        return dynamic_cast<T*>(Running(name));
    }
};

// Wave: strip i waits i frames, then sways by trunc(sin(p / 30) × 25) and gains 5 alpha a frame from 1;
// once every strip is opaque the last image is hidden. A picture whose height is no multiple of 5 gets
// a short last strip for its bottom rows.
TEST_F(BackgroundCopies, TheWaveSwaysStripsThatReplaceTheLastImageOnceOpaque) {
    Effects::EffectBoard* image = PlaceSplitImage(Layers::BackgroundLower, 80, "split", 118);
    ASSERT_EQ(StartAt("画面揺らぎ", "背景下"), Result::Started);
    auto* wave = RunningAs<Effects::WaveEffect>("画面揺らぎ");
    ASSERT_NE(wave, nullptr);
    // The scene's own background has no texture to cut; the split picture, 118 rows high, gives 23
    // strips and a short one.
    ASSERT_EQ(wave->m_strips.size(), 24u);
    const auto swayed = [](int phase) {
        return static_cast<int>(std::sin(static_cast<float>(phase) / 30.0f) * 25.0f);
    };
    for (int frame = 1; frame <= 140; ++frame) {
        Frame();
        ASSERT_EQ(Running("画面揺らぎ"), wave);
        for (int i : {0, 5, 23}) {
            const Drawing::TextureBoard* strip = wave->m_strips[i];
            const int phase = frame - i;
            EXPECT_EQ(strip->m_x, phase >= 0 ? swayed(phase) : 0) << "frame " << frame << " strip " << i;
            EXPECT_EQ(strip->m_y, 5 * i);
        }
        // Strip 23 started on frame 23 and is above 249 after its fiftieth step, on frame 72.
        EXPECT_EQ(image->m_visible, frame >= 73 ? 0 : 1) << "frame " << frame;
        EXPECT_EQ(m_scene->m_pBackground->m_visible, 1);
    }
    // The picture is gone; its strips show it shifted, the split moved by each strip's sway.
    const Platform::Image shown = Picture();
    for (int i : {0, 7, 23}) {
        const int split = 80 + swayed(140 - i);
        EXPECT_TRUE(RgbNear(shown.Pixel(split - 1, 5 * i + 2), kRed)) << "strip " << i;
        EXPECT_TRUE(RgbNear(shown.Pixel(split, 5 * i + 2), kBlue)) << "strip " << i;
    }
    // "off": the picture comes back at once, the strips fade by 5 for 50 frames and the wave goes.
    ASSERT_EQ(StartAt("画面揺らぎ", "背景下", "off"), Result::Started);
    const std::vector<int> frozen = {wave->m_strips[0]->m_x, wave->m_strips[6]->m_x};
    for (int frame = 1; frame <= 49; ++frame) {
        Frame();
        ASSERT_EQ(Running("画面揺らぎ"), wave) << frame;
        EXPECT_EQ(image->m_visible, 1);
        EXPECT_EQ((std::vector<int>{wave->m_strips[0]->m_x, wave->m_strips[6]->m_x}), frozen);
    }
    Frame();
    EXPECT_EQ(Running("画面揺らぎ"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 1u);  // the split picture's own board
}

// A wave taken away by the clear command gives back the image it hid; an "off" without a wave, a
// position that is no layer and a wave without an owner scene end at once.
TEST_F(BackgroundCopies, TheWaveLeavesNoImageHiddenAndBadRequestsEndAtOnce) {
    Effects::EffectBoard* image = PlaceSplitImage(Layers::BackgroundLower, 80);
    ASSERT_EQ(StartAt("画面揺らぎ", "背景下"), Result::Started);
    Frames(200);
    ASSERT_EQ(image->m_visible, 0);
    m_effects->RemoveAll();
    EXPECT_EQ(image->m_visible, 1);
    EXPECT_TRUE(RgbNear(Picture().Pixel(100, 60), kBlue));

    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("画面揺らぎ", "背景下", "off"), Result::Started);
    Frame();
    EXPECT_EQ(Running("画面揺らぎ"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(StartAt("画面揺らぎ", "どこか"), Result::Started);
    Frame();
    EXPECT_EQ(Running("画面揺らぎ"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    Effects::Effect* orphan = m_effects->Create("画面揺らぎ", "背景下", "", nullptr);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->IsFinished(), 1);
    orphan->Finalize();
    delete orphan;
    EXPECT_EQ(BoardsBesideBackground(), 1u);
}

// Dream fog: eight copies of the image shifted 2 pixels every way and the fog picture rise over 40
// frames to 40 and 248, and stay; "off" (found in layer 0 whatever its own position) fades them out
// over 40 frames, and the effect goes on the frame after.
TEST_F(BackgroundCopies, TheDreamFogBlursTheImageUnderItsFogAndFadesOnOff) {
    m_scene->SetBackground(kRed);
    PlaceSplitImage(Layers::BackgroundLower, 80);
    // A small fog in the top-left corner, so the copies can be seen alone elsewhere.
    m_resources->Put("Texture\\Effect\\夢世界改\\yumesekai.png",
                     Platform::Image(20, 20, 0xFFFFFFFFu).EncodePng());
    ASSERT_EQ(StartAt("夢世界改", "背景下"), Result::Started);
    auto* fog = RunningAs<Effects::DreamFogExEffect>("夢世界改");
    ASSERT_NE(fog, nullptr);
    ASSERT_EQ(fog->m_copies.size(), 8u);  // the scene's untextured background has none
    ASSERT_NE(fog->m_fogBoard, nullptr);
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        const int copies = frame < 40 ? frame : 40;
        const int mist = frame < 40 ? frame * 255 / 40 : 248;
        EXPECT_EQ(Effects::OpacityOf(fog->m_copies[7]), copies) << frame;
        EXPECT_EQ(Effects::OpacityOf(fog->m_fogBoard), mist) << frame;
    }
    // Left of the split the copies whose source is 2 pixels right show blue: those with dx = 1, the
    // 3rd, 5th and 8th.
    uint32_t expected = kRed;
    const int dxs[] = {-1, 0, 1, -1, 1, -1, 0, 1};
    for (int i = 0; i < 8; ++i) expected = Blend(expected, 79 + 2 * dxs[i] >= 80 ? kBlue : kRed, 40);
    EXPECT_TRUE(RgbNear(Picture().Pixel(79, 60), expected, 3));
    EXPECT_TRUE(RgbNear(Picture().Pixel(10, 10), Blend(kRed, 0xFFFFFFFFu, 248), 3));

    // An "off" from another position still finds the fog of layer 0.
    ASSERT_EQ(StartAt("夢世界改", "背景上", "off"), Result::Started);
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        ASSERT_EQ(Running("夢世界改"), fog) << frame;
        if (frame < 40) {
            EXPECT_EQ(Effects::OpacityOf(fog->m_copies[0]), 40 - frame);
            EXPECT_EQ(Effects::OpacityOf(fog->m_fogBoard), 255 - frame * 255 / 40);
        }
    }
    Frame();
    EXPECT_EQ(Running("夢世界改"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 1u);
}

// A dream fog of another layer does not hear "off"; without its fog picture the copies still run
// (one log line); a position that is no layer gives one log line and nothing stays.
TEST_F(BackgroundCopies, TheDreamFogOfAnotherLayerStaysAndMissingPiecesAreLogged) {
    PlaceSplitImage(Layers::BackgroundUpper, 80);
    TestSupport::LogCapture log;
    ASSERT_EQ(StartAt("夢世界改", "背景上"), Result::Started);
    auto* fog = RunningAs<Effects::DreamFogExEffect>("夢世界改");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->GetLayer(), Layers::BackgroundUpper);
    EXPECT_EQ(fog->m_copies.size(), 8u);
    EXPECT_TRUE(log.Contains("yumesekai.png"));  // the picture loader names it
    ASSERT_EQ(StartAt("夢世界改", "背景上", "off"), Result::Started);
    Frames(100);
    EXPECT_EQ(Running("夢世界改"), fog);
    EXPECT_EQ(fog->m_state, Effects::kCopyRunning);
    m_effects->RemoveAll();
    TestSupport::LogCapture nowhere;
    StartAt("夢世界改", "なし");
    Frame();
    EXPECT_EQ(Running("夢世界改"), nullptr);
    ASSERT_EQ(nowhere.Lines().size(), 1u);
    EXPECT_TRUE(nowhere.Contains("なし"));
    EXPECT_EQ(BoardsBesideBackground(), 1u);
}

// Explosion: additive copies at 1 to 8 pixels right rise by 5 to 100 (frames 1-20), the last image
// shakes by the program's generator (y drawn first) on frames 21-34, the copies fade from 68 to 2 on
// frames 36-69 with the image back at (0, 0), and the effect goes on frame 71.
TEST_F(BackgroundCopies, TheExplosionFlaresShakesTheLastImageAndEndsOnFrame71) {
    const uint32_t dark = kRed;
    Effects::EffectBoard* first = PlaceSplitImage(Layers::BackgroundLower, 200, "first");  // all red
    Effects::EffectBoard* last = PlaceSplitImage(Layers::BackgroundLower, 0, "last", 10);  // a blue band
    ASSERT_EQ(StartAt("爆発", "背景下"), Result::Started);
    auto* explosion = RunningAs<Effects::ExplosionEffect>("爆発");
    ASSERT_NE(explosion, nullptr);
    ASSERT_EQ(explosion->m_copies.size(), 16u);
    EXPECT_EQ(explosion->m_copies[3]->m_x, 4);
    // The shakes the generator gives from this seed: y, then x, each −5 to 5.
    Utility::Random::Seed(4242);
    std::vector<std::pair<float, float>> shakes;
    for (int i = 0; i < 14; ++i) {
        const int y = Utility::Random::Next() % 11 - 5;
        shakes.emplace_back(static_cast<float>(Utility::Random::Next() % 11 - 5), static_cast<float>(y));
    }
    Utility::Random::Seed(4242);
    std::pair<float, float> shaken{0.0f, 0.0f};
    for (int frame = 1; frame <= 70; ++frame) {
        Frame();
        ASSERT_EQ(Running("爆発"), explosion) << frame;
        int alpha = frame < 20 ? 5 * frame : 100;
        if (frame >= 36) alpha = std::max((50 - (frame - 20)) * 2, 2);
        for (Drawing::TextureBoard* copy : explosion->m_copies)
            ASSERT_EQ(Effects::OpacityOf(copy), alpha) << frame;
        if (frame >= 21 && frame <= 34) shaken = shakes[frame - 21];
        if (frame >= 36) shaken = {0.0f, 0.0f};
        EXPECT_EQ(std::pair(last->m_x, last->m_y), shaken) << frame;
        EXPECT_EQ(std::pair(first->m_x, first->m_y), std::pair(0.0f, 0.0f));
        if (frame == 20) {
            // Below the band, column 0 has no copy over it; from column 8 on all eight add 100/255 of
            // the red picture.
            const Platform::Image shown = Picture();
            EXPECT_TRUE(RgbNear(shown.Pixel(0, 60), dark, 1));
            const auto brighter = [&](int copies) {
                uint32_t out = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const int c = static_cast<int>((dark >> shift) & 0xFF);
                    out |= static_cast<uint32_t>(std::min(255, c + copies * ((c * 100 + 127) / 255)))
                           << shift;
                }
                return out;
            };
            EXPECT_TRUE(RgbNear(shown.Pixel(3, 60), brighter(3), 4));
            EXPECT_TRUE(RgbNear(shown.Pixel(100, 60), brighter(8), 6));
        }
    }
    Frame();
    EXPECT_EQ(Running("爆発"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 2u);  // the two pictures' own
}

}  // namespace
