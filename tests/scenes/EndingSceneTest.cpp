// The staff roll: its timing arithmetic, and the real pictures it shows in order with its song until
// it returns to the story.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/media/audio/Sound.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/EndingScene.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/RecordingScene.h"

namespace {

using Scenes::EndingScene;
using TestSupport::RgbNear;

TEST(EndingRoll, SpeedAndPeriodFollowTheSongLength) {
    const float speed = EndingScene::RollSpeed(180000.0f);
    EXPECT_NEAR(speed, 0.028121f, 0.000001f);
    EXPECT_EQ(EndingScene::Period(speed), 36413u);
    // The last page stops at the first update five periods in, and not a millisecond before.
    EXPECT_EQ(EndingScene::PageY(speed, 182064, 4), -447);
    EXPECT_EQ(EndingScene::PageY(speed, 182065, 4), EndingScene::kStopY);
}

TEST(EndingRoll, EachPageScrollsInDuringItsPeriodAndOutDuringTheNext) {
    const float speed = EndingScene::RollSpeed(180000.0f);
    const uint32_t p = EndingScene::Period(speed);
    const struct {
        uint32_t elapsed;
        int slot;
        int y;
    } cases[] = {
        {0, 0, 576},          {p / 2, 0, 65},   {p, 0, -448},         {p + p / 2, 0, -959}, {p, 1, 576},
        {2 * p - 1, 1, -447}, {2 * p, 1, -448}, {3 * p - 1, 2, -447}, {5 * p, 4, -448},     {0, 4, 576},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndingScene::PageY(speed, c.elapsed, c.slot), c.y) << c.elapsed << " slot " << c.slot;
}

TEST(EndingRoll, ASongWithoutLengthStillGivesAFinitePeriod) {
    EXPECT_GE(EndingScene::Period(0.0f), 1u);
    EXPECT_EQ(EndingScene::Period(EndingScene::RollSpeed(EndingScene::kDefaultSongMs)), 36413u);
}

constexpr uint32_t kEnd = 0xFFFF8000u;
const uint32_t kPageColors[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};

// The ending scene called from a story scene, in a real 1024 × 576 game with its pictures made here and
// a two-second song, on a clock the test moves.
class EndingScreen : public TestSupport::DrawingFixture {
protected:
    EndingScreen() : DrawingFixture(1024, 576) {}

    void SetUp() override {
        DrawingFixture::SetUp();
        m_files = std::make_unique<IO::FileManager>((m_temp.Path() / "Module" / "FennaFenna").string());
        m_sounds = std::make_unique<Audio::SoundManager>();
        m_sounds->Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        m_scenes = std::make_unique<Scenes::SceneManager>();
        m_story = new TestSupport::RecordingScene("story", m_journal);
        m_scenes->m_pCurrentScene = m_story;
        m_scenes->Update();
    }
    void TearDown() override {
        m_scenes.reset();
        m_sounds.reset();
        m_files.reset();
        DrawingFixture::TearDown();
    }

    void WritePicture(const std::string& name, int width, int height, uint32_t color) {
        m_temp.Write("Resource/Texture/Ending/" + name, Platform::Image(width, height, color).EncodePng());
    }
    void WritePages(std::vector<int> numbers) {
        WritePicture("end.png", 1024, 576, kEnd);
        for (int number : numbers) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.png", number);
            WritePicture(name, 8, 8, kPageColors[number - 1]);
        }
    }
    void WriteSong(long milliseconds) {
        TestSupport::OggTone tone;
        tone.sampleRate = 8000;
        tone.frames = milliseconds * 8;
        m_temp.Write("Resource/Sound/BGM/dotM20.ogg", TestSupport::EncodeOggTone(tone));
    }

    // Calls the ending from the story and draws its first frame.
    EndingScene* CallEnding() {
        auto* ending = new EndingScene();
        m_scenes->CallScene(ending, m_story);
        Frame();
        return ending;
    }
    void Frame() {
        m_scenes->Update();
        m_scenes->Draw();
        EXPECT_TRUE(m_graphics->CaptureScreenImage(&m_picture));
    }
    // Moves the clock in steps of at most 20 ms to `ms` after `from`, one update per step, and draws
    // the picture at the end.
    void RunTo(uint32_t from, uint32_t ms) {
        while (m_clock.Now() - from < ms) {
            m_clock.Advance(std::min<uint32_t>(20, ms - (m_clock.Now() - from)));
            m_scenes->Update();
        }
        Frame();
    }
    uint32_t At(int x, int y) const { return m_picture.Pixel(x, y); }

    Platform::ManualClock m_clock{1000};
    std::unique_ptr<IO::FileManager> m_files;
    std::unique_ptr<Audio::SoundManager> m_sounds;
    std::unique_ptr<Scenes::SceneManager> m_scenes;
    std::vector<std::string> m_journal;
    TestSupport::RecordingScene* m_story = nullptr;
    Platform::Image m_picture;
};

TEST_F(EndingScreen, ShowsTheClosingPictureThenRollsThePagesInOrderWithItsSongAndReturns) {
    WritePages({1, 2, 3, 4, 5});
    WriteSong(2000);
    EndingScene* ending = CallEnding();
    EXPECT_TRUE(RgbNear(At(512, 300), kEnd));  // only the closing picture: the pages wait below
    EXPECT_TRUE(RgbNear(At(512, 575), kEnd));

    const uint32_t opened = m_clock.Now();
    RunTo(opened, 3000);
    EXPECT_EQ(ending->m_phase, 0);  // not before more than three seconds
    EXPECT_FALSE(m_sounds->IsLoaded(EndingScene::kSongName));
    m_clock.Advance(1);
    Frame();
    ASSERT_EQ(ending->m_phase, 1);
    ASSERT_NE(m_sounds->FindSound(EndingScene::kSongName), nullptr);
    EXPECT_EQ(m_sounds->FindSound(EndingScene::kSongName)->GetState(), Audio::Sound::Playing);
    EXPECT_NEAR(m_sounds->GetLength(EndingScene::kSongName), 2000.0f, 1.0f);
    EXPECT_FLOAT_EQ(ending->m_speed, EndingScene::RollSpeed(m_sounds->GetLength(EndingScene::kSongName)));

    // The closing picture fades out in 51 updates while the clock stands.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_FALSE(RgbNear(At(512, 300), TestSupport::kBlack));
    Frame();
    EXPECT_TRUE(RgbNear(At(512, 300), TestSupport::kBlack));

    const uint32_t rolled = ending->m_startTime;
    const uint32_t p = EndingScene::Period(ending->m_speed);
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page + 1);
        RunTo(rolled, page * p + p / 2);  // the page is half way in: lower half of the screen
        EXPECT_TRUE(RgbNear(At(512, 400), kPageColors[page]));
        EXPECT_TRUE(RgbNear(At(512, 20), page == 0 ? TestSupport::kBlack : kPageColors[page - 1]));
    }
    RunTo(rolled, 5 * p);
    EXPECT_EQ(ending->m_rolling, 0);
    EXPECT_TRUE(RgbNear(At(512, 0), kPageColors[4]));  // the last page fills the screen
    EXPECT_TRUE(RgbNear(At(512, 575), kPageColors[4]));

    const uint32_t stopped = m_clock.Now();
    RunTo(stopped, 4000);
    EXPECT_EQ(m_scenes->m_pCurrentScene, ending);
    m_clock.Advance(1);
    Frame();
    EXPECT_EQ(m_scenes->m_pCurrentScene, m_story);  // the ending is finalised and gone with its song
    EXPECT_FALSE(m_sounds->IsLoaded(EndingScene::kSongName));
    EXPECT_EQ(m_manager->Boards().size(), 0u);
}

TEST_F(EndingScreen, EnterStartsTheRollAndASecondPressReturns) {
    WritePages({1, 2, 3, 4, 5});
    WriteSong(2000);
    for (const int key : {Platform::Dik::Return, Platform::Dik::NumpadEnter}) {
        SCOPED_TRACE(key);
        EndingScene* ending = CallEnding();
        ending->OnKeyUp(key);
        ending->OnKeyDown(Platform::Dik::Space);
        EXPECT_EQ(ending->m_phase, 0);
        ending->OnKeyDown(key);
        EXPECT_EQ(ending->m_phase, 1);
        EXPECT_TRUE(m_sounds->IsLoaded(EndingScene::kSongName));
        ending->OnLeftButtonDown({10, 10});
        Frame();
        EXPECT_EQ(m_scenes->m_pCurrentScene, m_story);
    }
}

TEST_F(EndingScreen, AMissingPageLeavesNoGapInTheRoll) {
    WritePages({1, 2, 4, 5});
    WriteSong(2000);
    EndingScene* ending = CallEnding();
    ending->OnLeftButtonDown({0, 0});
    for (int i = 0; i < 51; ++i) Frame();
    const uint32_t p = EndingScene::Period(ending->m_speed);
    RunTo(ending->m_startTime, 2 * p + p / 2);  // the third period shows the fourth page, once
    EXPECT_TRUE(RgbNear(At(512, 400), kPageColors[3]));
    EXPECT_TRUE(RgbNear(At(512, 20), kPageColors[1]));
    RunTo(ending->m_startTime, 3 * p + p / 2);
    EXPECT_TRUE(RgbNear(At(512, 400), kPageColors[4]));
    EXPECT_TRUE(RgbNear(At(512, 20), kPageColors[3]));
    RunTo(ending->m_startTime, 4 * p);
    EXPECT_EQ(ending->m_rolling, 0);
}

TEST_F(EndingScreen, WithoutItsSongTheRollStillEnds) {
    WritePages({1, 2, 3, 4, 5});
    EndingScene* ending = CallEnding();
    ending->OnKeyDown(Platform::Dik::Return);
    EXPECT_EQ(ending->m_speed, EndingScene::RollSpeed(EndingScene::kDefaultSongMs));
    const uint32_t p = EndingScene::Period(ending->m_speed);
    RunTo(ending->m_startTime, 5 * p);
    EXPECT_EQ(ending->m_rolling, 0);
}

}  // namespace
