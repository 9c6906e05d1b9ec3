// The fogs, the sand cloud and the dash lines drawn for real on a 1024 x 576 game, frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/utility/Random.h"
#include "engine/effects/drifts/DriftingBandEffects.h"
#include "engine/effects/drifts/FogEffects.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

namespace Layers = Objects::Layers;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

// Out of sight: a piece here stays off the screen for the few frames a check takes.
constexpr int32_t kAway = 1500;

class Drifts : public TestSupport::EffectWorld {
protected:
    Drifts() : EffectWorld(1024, 576) {}
    void SetUp() override {
        EffectWorld::SetUp();
        PutPicture("Effect\\夢世界\\fog_w_s.png", 256, 256, kBlue);
        PutPicture("Effect\\黒い霧\\fog_s.png", 512, 256, kBlue);
        PutPicture("Effect\\砂煙\\sand_s.png", 256, 256, kGreen);
        PutPicture("Effect\\疾走\\line32.png", 256, 32, kBlue);
        Utility::Random::Seed(2026);
    }

    template <typename T>
    T* Started(const std::string& name, const std::string& argument = {}) {
        EXPECT_EQ(Start(name, argument), Effects::EffectManager::StartResult::Started);
        return dynamic_cast<T*>(Running(name));
    }
    int Named(const std::string& name, int layer) const {
        int count = 0;
        for (const std::string& n : LayerNames(layer)) count += n == name;
        return count;
    }
};

struct FogCase {
    const char* name;
    int boardWidth;
    std::set<int> steps;  // pixels a frame
};

// Ten pieces at scale 2 in five rows, two each; each drifts its own 1-2 (dream) or 2-3 (dark) pixels
// a frame and wraps from 1536 to -1024 whatever its step.
TEST_F(Drifts, FogPiecesDriftRightInFiveRowsAndWrap) {
    for (const FogCase& c : {FogCase{"夢世界", 256, {1, 2}}, FogCase{"黒い霧", 512, {2, 3}}}) {
        SCOPED_TRACE(c.name);
        auto* fog = Started<Effects::DreamFogEffect>(c.name);
        ASSERT_NE(fog, nullptr);
        EXPECT_EQ(fog->GetLayer(), Layers::EffectLower);
        ASSERT_EQ(fog->m_pieces.size(), 10u);
        const int32_t rows[] = {-288, 0, 72, 144, 288};
        for (size_t i = 0; i < fog->m_pieces.size(); ++i) {
            const Effects::DriftPiece& piece = fog->m_pieces[i];
            EXPECT_EQ(piece.y, rows[i % 5]);
            EXPECT_GE(piece.x, -1024);
            EXPECT_LT(piece.x, 1024);
            ASSERT_NE(piece.board, nullptr);
            EXPECT_EQ(piece.board->GetWidth(), c.boardWidth);
            EXPECT_EQ(piece.board->m_scale, 2.0f);
        }
        std::set<int> seen;
        for (int frame = 0; frame < 30; ++frame) {
            std::vector<int32_t> before;
            for (const Effects::DriftPiece& piece : fog->m_pieces) before.push_back(piece.x);
            Frame();
            for (size_t i = 0; i < before.size(); ++i) {
                const int step = fog->m_pieces[i].x - before[i];
                EXPECT_TRUE(c.steps.count(step) == 1) << step;
                seen.insert(step);
                EXPECT_EQ(fog->m_pieces[i].board->m_x, fog->m_pieces[i].x);
            }
        }
        EXPECT_EQ(seen, c.steps);  // both speeds drawn among ten pieces
        for (Effects::DriftPiece& piece : fog->m_pieces) piece.x = 1535;
        Frame();
        for (const Effects::DriftPiece& piece : fog->m_pieces) EXPECT_EQ(piece.x, -1024);
        Frames(200);
        EXPECT_EQ(Running(c.name), fog);  // never ends by itself
        m_effects->RemoveAll();
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// One piece in sight: its picture covers 512 x 512 about the board's centre, at the piece's place.
// The dark fog lays its half-transparent black shade under the pieces.
TEST_F(Drifts, FogIsDrawnWhereItsPiecesAreOverTheShadeOfTheDarkFog) {
    struct Case {
        const char* name;
        int width;
        uint32_t ground;
    };
    for (const Case& c : {Case{"夢世界", 256, kRed}, Case{"黒い霧", 512, OverBlack(kRed, 255 - 128)}}) {
        SCOPED_TRACE(c.name);
        auto* fog = Started<Effects::DreamFogEffect>(c.name);
        ASSERT_NE(fog, nullptr);
        for (Effects::DriftPiece& piece : fog->m_pieces) piece.x = kAway;
        Effects::DriftPiece& shown = fog->m_pieces[1];  // the row at y 0
        shown.x = 300;
        Frame();
        const int x = shown.x;
        ASSERT_TRUE(x == 301 || x == 302 || x == 303);
        const int left = x - c.width / 2;  // the doubled board about its centre
        const int right = x + c.width * 3 / 2;
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(left + 2, 200), kBlue, 2));
        EXPECT_TRUE(RgbNear(picture.Pixel(std::min(right - 2, 1023), 200), kBlue, 2));
        EXPECT_TRUE(RgbNear(picture.Pixel(left - 2, 200), c.ground, 2));
        EXPECT_TRUE(RgbNear(picture.Pixel(x + 10, 500), c.ground, 2));  // below the 512-pixel band
        m_effects->RemoveAll();
    }
}

TEST_F(Drifts, AMissingFogPictureLeavesPiecesThatMoveAndShowNothingWithOneLogLine) {
    m_resources->Put("Texture\\Effect\\夢世界\\fog_w_s.png", "not a picture");
    TestSupport::LogCapture log;
    auto* fog = Started<Effects::DreamFogEffect>("夢世界");
    ASSERT_NE(fog, nullptr);
    const int32_t before = fog->m_pieces[0].x;
    Frames(3);
    EXPECT_NE(fog->m_pieces[0].x, before);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kRed, 1));
    // The picture is asked for once, and the effect says once that it is missing.
    int reads = 0;
    int lines = 0;
    for (const std::string& line : log.Lines()) {
        reads += line.find("fog_w_s.png") != std::string::npos;
        lines += line.find("夢世界: picture not found") != std::string::npos;
    }
    EXPECT_LE(reads, 3);
    EXPECT_EQ(lines, 1);
}

// The clouds drift 2 or 3 pixels a frame along y 400; "off" fades them by 5 a frame, so the clouds
// go on the 51st update, while the request itself goes at once.
TEST_F(Drifts, SandCloudsDriftUntilOffFadesThemIn51Updates) {
    auto* sand = Started<Effects::SandFogEffect>("砂煙");
    ASSERT_NE(sand, nullptr);
    ASSERT_EQ(sand->m_pieces.size(), 10u);
    for (Effects::DriftPiece& cloud : sand->m_pieces) {
        EXPECT_EQ(cloud.y, 400);
        cloud.x = kAway;
    }
    sand->m_pieces[0].x = 100;
    sand->m_pieces[9].x = 1535;
    Frame();
    const int x = sand->m_pieces[0].x;
    ASSERT_TRUE(x == 102 || x == 103);
    EXPECT_EQ(sand->m_pieces[9].x, -1024);
    EXPECT_TRUE(RgbNear(Picture().Pixel(x + 100, 500), kGreen, 2));
    EXPECT_TRUE(RgbNear(Picture().Pixel(x + 100, 260), kRed, 2));  // above the clouds' band

    ASSERT_EQ(Start("砂煙", "off"), Effects::EffectManager::StartResult::Started);
    Frame();
    EXPECT_EQ(Named("砂煙", Layers::EffectLower), 1);
    EXPECT_EQ(sand->m_fading, 1);
    EXPECT_EQ(sand->m_pieces[0].alpha, 250);
    for (int update = 2; update <= 50; ++update) Frame();
    ASSERT_EQ(Running("砂煙"), sand);
    EXPECT_EQ(sand->m_pieces[0].alpha, 5);
    const int at = sand->m_pieces[0].x;
    EXPECT_TRUE(RgbNear(Picture().Pixel(at + 100, 500),
                        0xFF000000u | ((255u * 250 + 127) / 255) << 16 | ((255u * 5 + 127) / 255) << 8, 3));
    Frame();
    EXPECT_EQ(Running("砂煙"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// An "off" with no clouds to stop says so and goes; the search takes the last clouds of the layer.
TEST_F(Drifts, SandOffWithNothingRunningEndsAtOnceAndALaterOffFindsTheNewClouds) {
    TestSupport::LogCapture log;
    Start("砂煙", "off");
    Frame();
    EXPECT_EQ(Running("砂煙"), nullptr);
    EXPECT_TRUE(log.Contains("砂煙"));
    auto* first = Started<Effects::SandFogEffect>("砂煙");
    Start("砂煙");
    Start("砂煙", "off");
    Frame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_fading, 0);
    EXPECT_EQ(Named("砂煙", Layers::EffectLower), 2);
    Frames(60);
    EXPECT_EQ(Named("砂煙", Layers::EffectLower), 1);
    EXPECT_EQ(Running("砂煙"), first);
}

// Fifty lines of opacity 200 keep still on the first update and rush 45 pixels a frame from the
// second, the board 128 left and 16 up of the line's point, back to -256 past 1024.
TEST_F(Drifts, DashLinesKeepStillOnceThenRush45PixelsAFrame) {
    auto* run = Started<Effects::RunEffect>("疾走");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->m_pieces.size(), 50u);
    for (Effects::DriftPiece& line : run->m_pieces) {
        EXPECT_GE(line.x, 0);
        EXPECT_LT(line.x, 1024);
        EXPECT_GE(line.y, 32);
        EXPECT_LT(line.y, 544);
        EXPECT_EQ(line.board->m_pVertex->m_alpha, 200);
        line.y = 3000;  // out of sight but one
    }
    Effects::DriftPiece& line = run->m_pieces[7];
    line.x = 400;
    line.y = 300;
    Frame();
    EXPECT_EQ(line.x, 400);
    Frame();
    EXPECT_EQ(line.x, 445);
    EXPECT_EQ(line.board->m_x, 445 - 128);
    EXPECT_EQ(line.board->m_y, 300 - 16);
    const Platform::Image picture = Picture();
    // The doubled 256 x 32 board spans x - 256 to x + 256 and y - 32 to y + 32.
    const uint32_t lit = 0xFF000000u | ((255u * 55 + 127) / 255) << 16 | ((255u * 200 + 127) / 255);
    EXPECT_TRUE(RgbNear(picture.Pixel(445, 300), lit, 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(445 - 254, 300), lit, 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(445, 300 - 34), kRed, 2));
    line.x = 1000;
    Frame();
    EXPECT_EQ(line.board->m_x, 1045 - 128);
    EXPECT_EQ(line.x, -256);
    Frame();
    EXPECT_EQ(line.x, -211);
    Frames(100);
    EXPECT_EQ(Running("疾走"), run);
}

}  // namespace
