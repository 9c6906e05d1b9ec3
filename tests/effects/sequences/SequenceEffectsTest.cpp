// The transformation and the gate drawn for real on a 1024 x 576 game: the opacities and scales of the
// transformation's two pictures frame by frame and the frame it ends on; the gate's movie, with the
// alpha its lower half carries, and the two pictures that stay after it, the second pulsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/effects/sequences/TokoyoKaimonEffect.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MoviePlayer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovieMaker.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::Over;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kCenterAnchor = 512;
constexpr uint32_t kGold = 0xFFE0A000u;
constexpr uint32_t kViolet = 0xFF6040C0u;

class Sequences : public TestSupport::EffectWorld {
protected:
    Sequences() : EffectWorld(kWidth, kHeight) {}
    void SetUp() override {
        EffectWorld::SetUp();
        Setting::SettingManager::instance->Position.CharacterCenter.X = kCenterAnchor;
        m_scene->SetBackground(kBlack);
        LoadSampleEffectTable();
    }
    void PutTransformPictures() {
        PutPicture("Effect\\変身\\metamor01.png", 512, 512, kGold);
        PutPicture("Effect\\変身\\metamor02.png", 512, 512, kViolet);
    }
    void PutGatePictures() {
        PutPicture("Effect\\常世開門\\last01.png", 640, 420, kGold);
        PutPicture("Effect\\常世開門\\last02.png", 640, 420, kViolet);
    }
    // A movie of `seconds` of 64 x 48 red, its alpha mask below it of one grey level.
    std::string PutGateMovie(const char* maskGrey, double seconds) {
        const std::string folder = m_resources->ResourceFolder() + "Movie/";
        std::filesystem::create_directories(folder);
        const std::string d = std::to_string(seconds);
        EXPECT_TRUE(TestSupport::MakeMovie(
            folder + "tokoya.dat",
            TestSupport::MovieSpec{"color=c=red:s=64x48:r=10:d=" + d + "[c];color=c=" + maskGrey +
                                   ":s=64x48:r=10:d=" + d + "[m];[c][m]vstack,format=rgb24[out0]"}));
        return folder + "tokoya.dat";
    }
};

// The transformation's two ramps as the Part counts them, update by update from 1.
int FlashAlpha(int update) {
    return update <= 6 ? std::min(50 * update, 255) : std::max(255 - 5 * (update - 6), 0);
}
int GlowAlpha(int update) {
    if (update <= 31) return 0;
    if (update <= 56) return 10 * (update - 31);
    return std::max(255 - 5 * (update - 57), 0);
}

TEST_F(Sequences, TransformationFlashesGrowsGlowsAndEndsOnUpdate108) {
    PutTransformPictures();
    ASSERT_EQ(StartAt("変身", "立ち絵中"), Result::Started);
    const std::vector<int> checked = {1, 3, 6, 7, 25, 30, 31, 32, 45, 56, 57, 58, 80, 107};
    for (int frame = 1; frame < 108; ++frame) {
        Frame();
        ASSERT_NE(Running("変身"), nullptr) << frame;
        if (std::find(checked.begin(), checked.end(), frame) == checked.end()) continue;
        const Platform::Image picture = Picture();
        // The glow is drawn over the flash from update 31 (at alpha 0 there).
        const uint32_t expected = Over(OverBlack(kGold, FlashAlpha(frame)), kViolet, GlowAlpha(frame));
        EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor, 350), expected, 3))
            << "frame " << frame << std::hex << " " << picture.Pixel(kCenterAnchor, 350) << " expected "
            << expected;
    }
    Frame();
    EXPECT_EQ(Running("変身"), nullptr) << "removed on update 108";
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The flash grows by 0.02 an update about its centre (the anchor's x, y 350); the glow by 0.005 from
// update 32.
TEST_F(Sequences, TransformationPicturesGrowAboutTheirCentre) {
    PutPicture("Effect\\変身\\metamor01.png", 512, 512, kGold);
    PutPicture("Effect\\変身\\metamor02.png", 256, 256, kViolet);
    ASSERT_EQ(StartAt("変身", "立ち絵中"), Result::Started);
    Frames(25);  // flash scale 1.5: half its width is 384
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor + 375, 350), OverBlack(kGold, FlashAlpha(25)), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor + 395, 350), kBlack, 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor, 350 + 210), OverBlack(kGold, FlashAlpha(25)), 3));
    Frames(75);  // update 100: the glow's scale is 1 + 0.005 * 69 = 1.345, half its width 172
    picture = Picture();
    const uint32_t both = Over(OverBlack(kGold, FlashAlpha(100)), kViolet, GlowAlpha(100));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor + 168, 350), both, 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCenterAnchor + 176, 350), OverBlack(kGold, FlashAlpha(100)), 3));
    m_effects->RemoveAll();
}

TEST_F(Sequences, TransformationAtAPositionThatIsNoLayerIsCentredOnTheLeftEdge) {
    PutTransformPictures();
    ASSERT_EQ(StartAt("変身", "どこでもない"), Result::Started);
    Frame();
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(10, 350), OverBlack(kGold, 50), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(300, 350), kBlack, 3));
    m_effects->RemoveAll();
}

// "nomovie": the two pictures from the first update, the second pulsing with |cos(counter / 100)|.
TEST_F(Sequences, GateWithoutItsMovieShowsThePicturesAtOnceAndStays) {
    PutGatePictures();
    PutGateMovie("white", 0.3);
    ASSERT_EQ(StartAt("常世開門", "", "nomovie"), Result::Started);
    auto* gate = dynamic_cast<Effects::TokoyoKaimonEffect*>(Running("常世開門"));
    ASSERT_NE(gate, nullptr);
    for (int frame = 1; frame <= 320; ++frame) {
        Frame();
        if (frame != 1 && frame != 2 && frame != 100 && frame != 158 && frame != 250 && frame != 315 &&
            frame != 320)
            continue;
        ASSERT_NE(Running("常世開門"), nullptr);
        const int pulse = static_cast<int>(std::fabs(std::cos((frame - 1) / 100.0)) * 51.0) + 102;
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 260), Over(kGold, kViolet, pulse), 3))
            << "frame " << frame << " pulse " << pulse << std::hex << " " << picture.Pixel(512, 260);
        // 640 x 420 centred on x 512 from y 50.
        EXPECT_TRUE(RgbNear(picture.Pixel(190, 260), kBlack, 3));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 45), kBlack, 3));
        EXPECT_TRUE(RgbNear(picture.Pixel(512, 475), kBlack, 3));
    }
    EXPECT_EQ(gate->m_movie.m_renderer.GetCurrentPosition(), 0.0) << "the movie never ran";
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The movie plays once with the alpha of its lower half, centred on x 512 at y 50; once it has ended
// the pictures stay.
TEST_F(Sequences, GateMoviePlaysOnceWithItsOwnAlphaThenThePicturesStay) {
    PutGatePictures();
    PutGateMovie("gray", 0.5);
    Platform::ManualClock clock(1000);
    ASSERT_EQ(StartAt("常世開門", ""), Result::Started);
    auto* gate = dynamic_cast<Effects::TokoyoKaimonEffect*>(Running("常世開門"));
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->m_movie.m_pBoard, nullptr);
    EXPECT_EQ(gate->m_movie.GetWidth(), 64);
    EXPECT_EQ(gate->m_movie.GetHeight(), 48);
    EXPECT_EQ(gate->m_movie.m_pBoard->m_x, 512 - 32);
    EXPECT_EQ(gate->m_movie.m_pBoard->m_y, 50);
    EXPECT_EQ(gate->m_movie.m_loop, 0);
    // While it plays: red at the grey's alpha, nothing of the pictures.
    clock.Advance(100);
    bool sawMovie = false;
    for (int frame = 0; frame < 400 && !sawMovie; ++frame) {
        Frame();
        const uint32_t pixel = Picture().Pixel(512, 70);
        sawMovie = RgbNear(pixel, OverBlack(0xFFFF0000u, 0x80), 8);
        if (sawMovie) break;
        ASSERT_TRUE(RgbNear(pixel, kBlack, 8)) << std::hex << pixel;
    }
    EXPECT_TRUE(sawMovie);
    EXPECT_EQ(gate->m_movieDone, 0);
    EXPECT_TRUE(RgbNear(Picture().Pixel(300, 260), kBlack, 3)) << "no picture while the movie plays";
    clock.Advance(1000);
    ASSERT_TRUE(gate->m_movie.m_renderer.m_player->WaitForStreamEnd(20000));
    Frame();
    EXPECT_EQ(gate->m_movieDone, 1);
    EXPECT_EQ(gate->m_counter, 1);
    Frames(2);
    ASSERT_NE(Running("常世開門"), nullptr);
    const int pulse = static_cast<int>(std::fabs(std::cos(2 / 100.0)) * 51.0) + 102;
    EXPECT_TRUE(RgbNear(Picture().Pixel(300, 260), Over(kGold, kViolet, pulse), 3));
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// Without its movie or a picture the gate would show nothing for good: it ends at once with one line.
TEST_F(Sequences, WithoutWhatTheyShowTheSequencesEndAtOnceWithOneLogLine) {
    struct Case {
        const char* label;
        const char* name;
        const char* argument;
        bool pictures;
        bool movie;
    };
    const Case cases[] = {
        {"no transformation pictures", "変身", "", false, false},
        {"no gate movie", "常世開門", "", true, false},
        {"no gate pictures", "常世開門", "nomovie", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(m_resources->ResourceFolder() + "Texture");
        std::filesystem::remove_all(m_resources->ResourceFolder() + "Movie");
        if (c.pictures) PutGatePictures();
        if (c.movie) PutGateMovie("white", 0.3);
        TestSupport::LogCapture log;
        ASSERT_EQ(StartAt(c.name, "立ち絵中", c.argument), Result::Started);
        Frame();
        EXPECT_EQ(Running(c.name), nullptr);
        int own = 0;
        for (const std::string& line : log.Lines())
            own += line.rfind(std::string("<effect>") + c.name, 0) == 0 ? 1 : 0;
        EXPECT_EQ(own, 1);
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

}  // namespace
