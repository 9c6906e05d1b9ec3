// One short story played headless through the real conductor, drawn into the game picture and read
// back at its checkpoints: a background and two characters with their expressions, a character's walk
// and the camera, music and a sound effect in the mixer's output, a screen exchange and a movie.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/MoviePlayer.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/MarkCommands.h"
#include "tests/support/MovieMaker.h"
#include "tests/support/StoryWorld.h"

namespace {

using TestSupport::RgbNear;

// The story stops here until the test lets it go on.
std::vector<std::string>& g_checkpoints = TestSupport::MarkJournal();

constexpr uint32_t kSky = 0xFF3060C0u;
constexpr uint32_t kGround = 0xFF40A040u;
constexpr uint32_t kRival = 0xFFE0E000u;

const char* const kStory =
    "<bgm name=\"theme\">\n"
    "<set position=\"背景下\" object=\"sky.png\">\n"
    "<set position=\"立ち絵左\" object=\"hero\" type=\"表情１\">\n"
    "<set position=\"立ち絵右\" object=\"rival\" type=\"表情２\">\n"
    "<se name=\"door\">\n"
    "<testcheckpoint value=\"placed\">\n"
    "<move source=\"立ち絵左\" destination=\"立ち絵中\" speed=\"500\" vertical=\"100\">\n"
    "<camera action=\"move\" x=\"200\" y=\"100\" speed=\"0\">\n"
    "<testcheckpoint value=\"moved\">\n"
    "<effect name=\"フェードアウト開始\" argument=\"0x0000FF\">\n"
    "<set position=\"背景下\" object=\"ground.png\">\n"
    "<camera action=\"reset\">\n"
    "<effect name=\"フェードアウト終了\">\n"
    "<testcheckpoint value=\"exchanged\">\n"
    "<movie file=\"clip\">\n"
    "<testcheckpoint value=\"after the movie\">\n"
    "<objectcolor object=\"rival\" color=\"ff0000\">\n"
    "<testcheckpoint value=\"coloured\">\n";

class StoryFrames : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        g_checkpoints.clear();
        PutPicture("Background\\sky.png", 320, 180, kSky);
        PutPicture("Background\\ground.png", 320, 180, kGround);
        PutCharacter("hero", TestSupport::kRed);
        PutCharacter("rival", kRival);
        PutSound(Audio::SoundKindBgm, "theme", 441000);
        PutSound(Audio::SoundKindSe, "door", 4410);
        const std::string folder = m_tree->ResourceFolder() + "Movie/";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(TestSupport::MakeMovie(
            folder + "clip.dat",
            TestSupport::MovieSpec{"color=c=magenta:s=64x48:r=10:d=0.3,format=rgb24[out0]"}));
        m_scenes->m_sceneFactories["MovieScene"] = []() -> Scenes::Scene* {
            return new Scenes::MovieScene();
        };
        m_effects->m_exchangeNames = {"フェードアウト開始", "フェードアウト終了"};
    }
    // Lets the story go on from its checkpoint.
    void GoOn() { Story().m_conductor.stateId = Scenario::StatePlaying; }
    int State() const { return Story().m_conductor.stateId; }
    // Frames until the story stops at its next checkpoint (at most `limit`).
    void UntilCheckpoint(int limit = 200) {
        for (int frame = 0; frame < limit && State() != Scenario::StateKeyWait; ++frame) Frame();
        ASSERT_EQ(State(), Scenario::StateKeyWait);
    }
};

TEST_F(StoryFrames, TheStoryShowsWhatItsScriptAsksForAtEachCheckpoint) {
    EXPECT_EQ(Run(kStory), Scenario::StateKeyWait);
    EXPECT_EQ(g_checkpoints, std::vector<std::string>{"placed"});

    // Music and the door together, in phase: louder than the music alone once the door has ended.
    const int together = MixPeak(2048);
    MixPeak(8192);
    const int musicAlone = MixPeak(2048);
    EXPECT_GT(musicAlone, 10000);
    EXPECT_GT(together, musicAlone * 3 / 2);

    Frames(10);  // the characters have faded in
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(10, 10), kSky));
    EXPECT_TRUE(RgbNear(picture.Pixel(45, 120), TestSupport::kRed));    // the hero's body at the left
    EXPECT_TRUE(RgbNear(picture.Pixel(47, 105), TestSupport::kWhite));  // ... with the first expression
    EXPECT_TRUE(RgbNear(picture.Pixel(245, 120), kRival));              // the rival at the right
    EXPECT_TRUE(RgbNear(picture.Pixel(247, 105), TestSupport::kBlue));  // ... with the second
    EXPECT_TRUE(RgbNear(picture.Pixel(150, 120), kSky));                // nobody in the middle yet

    // The hero walks to the middle; the camera brings game point (200, 100) to the screen's centre.
    GoOn();
    UntilCheckpoint();
    EXPECT_EQ(g_checkpoints.back(), "moved");
    Frames(31);
    picture = Picture();
    // Game point (x, y) is now at screen (x - 40, y - 10).
    EXPECT_TRUE(RgbNear(picture.Pixel(115, 110), TestSupport::kRed));  // the hero at game (155, 120)
    EXPECT_TRUE(RgbNear(picture.Pixel(117, 95), TestSupport::kWhite));
    EXPECT_TRUE(RgbNear(picture.Pixel(205, 110), kRival));               // the rival at game (245, 120)
    EXPECT_TRUE(RgbNear(picture.Pixel(5, 110), kSky));                   // where the hero stood
    EXPECT_TRUE(RgbNear(picture.Pixel(300, 100), TestSupport::kBlack));  // beyond the background's edge

    // The screen exchange covers the scene in blue while the script changes it, then uncovers it.
    GoOn();
    Frame();
    EXPECT_EQ(State(), Scenario::StateEffectWait);
    Frames(26);
    EXPECT_TRUE(RgbNear(Picture().Pixel(160, 90), TestSupport::kBlue));
    UntilCheckpoint();
    EXPECT_EQ(g_checkpoints.back(), "exchanged");
    Frames(2);
    picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(10, 10), kGround));
    EXPECT_TRUE(RgbNear(picture.Pixel(155, 120), TestSupport::kRed));  // the view is back at (0, 0)
    EXPECT_TRUE(RgbNear(picture.Pixel(245, 120), kRival));

    // The movie plays over the story, which goes on once it has returned.
    GoOn();
    Frame();
    auto* movie = dynamic_cast<Scenes::MovieScene*>(m_scenes->m_pCurrentScene);
    ASSERT_NE(movie, nullptr);
    Frame();
    ASSERT_NE(movie->m_renderer.m_player, nullptr);
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForPictures(1, 20000));
    Frames(30);  // the change of screens has faded; the movie's pictures follow the clock, which stands
    EXPECT_TRUE(RgbNear(Picture().Pixel(160, 90), 0xFFFF00FFu));
    m_clock.Advance(400);
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForStreamEnd(20000));
    UntilCheckpoint(10);
    EXPECT_EQ(g_checkpoints.back(), "after the movie");
    EXPECT_EQ(m_scenes->m_pCurrentScene, &Story());

    // A colour tints the picture and leaves it opaque (the colour's own top byte is 0).
    GoOn();
    UntilCheckpoint();
    EXPECT_EQ(g_checkpoints.back(), "coloured");
    Frames(20);  // the change back from the movie screen has faded
    EXPECT_TRUE(RgbNear(Picture().Pixel(245, 120), 0xFFE00000u));
    EXPECT_TRUE(RgbNear(Picture().Pixel(155, 120), TestSupport::kRed));  // the hero keeps its colours
}

}  // namespace
