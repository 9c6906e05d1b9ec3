// The commands that reach the sound manager, the movie screen and the effect manager, run through the
// conductor: what plays, at which volume, what waits and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/audio/Sound.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/MovieMaker.h"
#include "tests/support/StoryWorld.h"

namespace {

using Audio::SoundKindBgm;
using Audio::SoundKindSe;
using Scenario::StatePlaying;

class SoundsMoviesEffects : public TestSupport::StoryWorld {
public:
    // The base SetUp comes first because PutSound needs the world it builds. "door" is given a
    // length of 4410 so that the loop and end checks can mix a known multiple of it.
    void SetUp() override {
        StoryWorld::SetUp();
        PutSound(SoundKindBgm, "theme");
        PutSound(SoundKindBgm, "battle");
        PutSound(SoundKindSe, "door", 4410);
    }
    Audio::Sound* Find(const std::string& name) const { return m_sound->FindSound(name); }
    // -1 stands for a sound that is not loaded, so a comparison with Playing is simply false and
    // needs no null check.
    int State(const std::string& name) const { return Find(name) != nullptr ? Find(name)->GetState() : -1; }
    // Volumes run from -10000 up to 0, so 1 for a sound that is not loaded can match no expected
    // level.
    int Level(const std::string& name) const { return Find(name) != nullptr ? Find(name)->GetVolume() : 1; }
};

TEST_F(SoundsMoviesEffects, BgmPlaysOneMusicAndPausesAndResumesIt) {
    EXPECT_EQ(Run("<bgm name=\"theme\">"), StatePlaying);
    EXPECT_EQ(State("theme"), Audio::Sound::Playing);
    EXPECT_GT(MixPeak(4096), 1000);  // heard
    // A second music replaces the first; the state is ignored beside a name.
    Run("<bgm name=\"battle\" state=\"pause\">");
    // The replaced music is unloaded, not just stopped: it can no longer be found by name.
    EXPECT_EQ(Find("theme"), nullptr);
    EXPECT_EQ(State("battle"), Audio::Sound::Playing);
    Run("<bgm state=\"pause\">");
    EXPECT_EQ(State("battle"), Audio::Sound::Paused);
    // A pause fades out instead of cutting off. This mixes away the fade's frames, rate *
    // milliseconds / 1000, plus one because the division rounds down; measuring earlier would
    // still pick up the tail.
    MixPeak(Audio::SoundManager::instance->Mixer()->OutputRate() * Platform::AudioMixer::kStopFadeMs / 1000 +
            1);
    EXPECT_EQ(MixPeak(4096), 0);
    Run("<bgm state=\"Resume\">");  // the words are exact
    EXPECT_EQ(State("battle"), Audio::Sound::Paused);
    Run("<bgm state=\"resume\">");
    EXPECT_EQ(State("battle"), Audio::Sound::Playing);
    EXPECT_GT(MixPeak(4096), 1000);
    m_log.Clear();
    // A music that is not there: the story goes on.
    EXPECT_EQ(Run("<bgm name=\"missing\">"), StatePlaying);
    EXPECT_EQ(Find("missing"), nullptr);
    // With neither name nor state the tag does nothing and the story plays on.
    EXPECT_EQ(Run("<bgm>"), StatePlaying);
}

// The tests' stand-in for the select-item tag.
struct EnterSoundBlock : Scenario::ScriptCommand {
    // Sets the conductor's block flag for the tags that follow it in the same script. The cast
    // makes it do nothing for a scene that is not a story.
    int Execute(Scenes::Scene* scene, Scenario::Element*) override {
        if (auto* story = dynamic_cast<Scenes::ScenarioScene*>(scene)) story->m_conductor.inSelectItem = true;
        return StatePlaying;
    }
};
// Built during static initialisation, so the tag is registered before the first test runs a script
// that uses it.
const Scenario::CommandRegistration<EnterSoundBlock> kEnterBlock("testsoundblock");

// Music and sounds play when jump mode and being inside a block agree: both or neither. A normal
// run skips those inside a block, and a jump plays only those.
TEST_F(SoundsMoviesEffects, MusicAndSoundsFollowTheJumpRule) {
    struct Case {
        int mode;
        bool inBlock;
        bool plays;
    };
    const Case cases[] = {
        {Scenario::DisplayNormal, false, true},
        {Scenario::DisplayNormal, true, false},
        {Scenario::DisplayJump, false, false},
        {Scenario::DisplayJump, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.inBlock ? " inside a block" : ""));
        // Both categories are emptied for each case, or a sound started by the case before would
        // pass for one started now.
        m_sound->UnloadCategory(SoundKindBgm);
        m_sound->UnloadCategory(SoundKindSe);
        Story().m_conductor.displayMode = c.mode;
        // The block tag has to stand first, since it must have set the flag by the time bgm and se
        // run.
        Run(std::string(c.inBlock ? "<testsoundblock>" : "") + "<bgm name=\"theme\"><se name=\"door\">");
        EXPECT_EQ(State("theme") == Audio::Sound::Playing, c.plays);
        EXPECT_EQ(State("door") == Audio::Sound::Playing, c.plays);
    }
}

TEST_F(SoundsMoviesEffects, SeTakesLoopVolumeAndFadeInAndIsSilentWhileSkipping) {
    struct Case {
        const char* what;
        int mode;
        const char* line;
        bool plays;
        int level;  // the sound's volume in hundredths of a decibel
    };
    // Levels are in hundredths of a decibel: volume 50 gives -1500, which is 15 dB down, 100 and
    // above give 0, and 0 and below give -10000. Refused or skipped sounds still return
    // StatePlaying, so a missing sound never stops the story.
    const Case cases[] = {
        {"plain", Scenario::DisplayNormal, "<se name=\"door\">", true, 0},
        {"half volume by the curve", Scenario::DisplayNormal, "<se name=\"door\" volume=\"50\">", true,
         -1500},
        {"above 100 is full volume, never louder", Scenario::DisplayNormal,
         "<se name=\"door\" volume=\"150\">", true, 0},
        {"below 0 is silence", Scenario::DisplayNormal, "<se name=\"door\" volume=\"-20\">", true, -10000},
        {"a word for the volume keeps the category's", Scenario::DisplayNormal,
         "<se name=\"door\" volume=\"loud\">", true, 0},
        {"auto mode plays", Scenario::DisplayAuto, "<se name=\"door\">", true, 0},
        {"skipping read text plays nothing", Scenario::DisplaySkipRead, "<se name=\"door\">", false, 0},
        {"skipping all text plays nothing", Scenario::DisplaySkipAll, "<se name=\"door\">", false, 0},
        {"no name", Scenario::DisplayNormal, "<se volume=\"50\">", false, 0},
        {"a sound that is not there", Scenario::DisplayNormal, "<se name=\"bell\">", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_sound->UnloadCategory(SoundKindSe);
        Story().m_conductor.displayMode = c.mode;
        EXPECT_EQ(Run(c.line), StatePlaying);
        Story().m_conductor.displayMode = Scenario::DisplayNormal;
        EXPECT_EQ(State("door") == Audio::Sound::Playing, c.plays);
        // The level is compared only for a sound that plays; for one that is not loaded Level
        // gives 1, not the table's 0.
        if (c.plays) {
            EXPECT_EQ(Level("door"), c.level);
        }
    }

    m_sound->UnloadCategory(SoundKindSe);
    Run("<se name=\"door\" loop=\"on\">");
    MixPeak(4410 * 3);  // three times its length
    EXPECT_EQ(State("door"), Audio::Sound::Playing);
    // The state alone could stay at Playing with nothing left to mix, so the peak shows that the
    // loop really goes on.
    EXPECT_GT(MixPeak(1024), 1000);

    m_sound->UnloadCategory(SoundKindSe);
    Run("<se name=\"door\">");
    // Twice the length carries the sound past its end, and TimerProc gets its turn before the
    // state is read. The check accepts a stopped sound as well as an unloaded one, for which State
    // gives -1.
    MixPeak(4410 * 2);
    m_sound->TimerProc();
    EXPECT_NE(State("door"), Audio::Sound::Playing);  // once only

    m_sound->UnloadCategory(SoundKindSe);
    Run("<se name=\"door\" fadeintime=\"300\">");
    EXPECT_EQ(m_sound->FadeCount(), 1u);
    // A sound that failed to load would give 1 here, so this also proves that "door" is there.
    EXPECT_LT(Level("door"), 0);  // it starts low and rises
}

TEST_F(SoundsMoviesEffects, VolumeSetsOneLoadedSoundBetween0And100) {
    // Loaded once for the whole table, so each case starts from the level the one before it left.
    Run("<bgm name=\"theme\">");
    struct Case {
        const char* line;
        const char* logged;
        int level;
    };
    // The order of the rows matters. The third sets -10000, and every refused row after it expects
    // that same level, which shows that a refusal changes nothing. The last row then moves it to
    // -900, so the sound was still adjustable all along. A value too large for 32 bits gets the
    // ordinary range message.
    const Case cases[] = {
        {"<volume name=\"theme\" value=\"50\">", "", -1500},
        {"<volume name=\"theme\" value=\"100\">", "", 0},
        {"<volume name=\"theme\" value=\"0\">", "", -10000},
        {"<volume name=\"theme\" value=\"101\">", "<volume>：valueは0～100の間で指定してください。", -10000},
        {"<volume name=\"theme\" value=\"-1\">", "<volume>：valueは0～100の間で指定してください。", -10000},
        {"<volume name=\"theme\" value=\"99999999999\">", "<volume>：valueは0～100の間で指定してください。",
         -10000},
        {"<volume name=\"theme\" value=\"half\">", "<volume>：valueの指定が不正です:half", -10000},
        {"<volume name=\"theme\">", "<volume>：valueの指定が必要です。", -10000},
        {"<volume value=\"50\">", "<volume>：nameの指定が必要です。", -10000},
        {"<volume name=\"nothing\" value=\"50\">", "", -10000},  // not loaded: silent
        {"<volume name=\"theme\" value=\"70abc\">", "", -900},   // a number first is enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_log.Clear();
        EXPECT_EQ(Run(c.line), StatePlaying);
        // An empty string means that nothing may be logged, which separates a name that is merely
        // not loaded from a wrong tag.
        if (*c.logged != '\0') {
            EXPECT_TRUE(m_log.Contains(c.logged));
        } else {
            EXPECT_TRUE(m_log.Lines().empty());
        }
        EXPECT_EQ(Level("theme"), c.level);
    }
}

TEST_F(SoundsMoviesEffects, MovieCallsTheMovieScreenAndTheStoryGoesOnWhenItReturns) {
    const std::string folder = m_tree->ResourceFolder() + "Movie/";
    std::filesystem::create_directories(folder);
    // A red 64x48 clip of 0.3 seconds at 10 frames a second, so about three frames: short enough
    // to play to its end here.
    ASSERT_TRUE(TestSupport::MakeMovie(
        folder + "op.dat", TestSupport::MovieSpec{"color=c=red:s=64x48:r=10:d=0.3,format=rgb24[out0]"}));
    // The movie command finds its screen through this factory; the next test leaves it out and
    // gets the logged fallback.
    m_scenes->m_sceneFactories["MovieScene"] = []() -> Scenes::Scene* { return new Scenes::MovieScene(); };

    // The wait state stops the script after the first line, so the music on the second can only
    // start once the movie screen has gone back to its parent.
    EXPECT_EQ(Run("<movie file=\"op\">\n<bgm name=\"theme\">\n"), Scenario::StateSceneWait);
    auto* movie = dynamic_cast<Scenes::MovieScene*>(m_scenes->m_pCurrentScene);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->m_movieName, "op");
    EXPECT_EQ(movie->m_pParent, &Story());
    EXPECT_EQ(Find("theme"), nullptr);  // the story waits
    Frame();                            // the movie scene starts
    ASSERT_NE(movie->m_renderer.m_player, nullptr);
    // 400 ms is past the clip's 300, so by the story's clock the movie is over.
    m_clock.Advance(400);
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForStreamEnd(20000));
    // Coming back may take a few frames. The limit of five makes a movie that never returns fail
    // at the assert below instead of looping forever.
    for (int frame = 0; frame < 5 && m_scenes->m_pCurrentScene != &Story(); ++frame) Frame();
    ASSERT_EQ(m_scenes->m_pCurrentScene, &Story());
    Frames(2);
    EXPECT_EQ(State("theme"), Audio::Sound::Playing);  // the line after the movie ran

    // Without a file, and in jump mode, nothing waits.
    m_log.Clear();
    EXPECT_EQ(Run("<movie>"), StatePlaying);
    EXPECT_TRUE(m_log.Contains("<movie>：fileの指定が必要です。"));
    // A jump passes the movie over even with a valid file: no wait state, and the story stays the
    // current scene.
    Story().m_conductor.displayMode = Scenario::DisplayJump;
    EXPECT_EQ(Run("<movie file=\"op\">"), StatePlaying);
    EXPECT_EQ(m_scenes->m_pCurrentScene, &Story());
}

TEST_F(SoundsMoviesEffects, AMovieWithoutAMovieScreenStillWaitsOneUpdate) {
    // The command returns the same wait state as with a real movie screen, but the current scene
    // never changes. The wait must therefore end by itself, and the music follows within two
    // frames.
    EXPECT_EQ(Run("<movie file=\"op\">\n<bgm name=\"theme\">\n"), Scenario::StateSceneWait);
    EXPECT_TRUE(m_log.Contains("<movie>: no movie scene for op"));
    EXPECT_EQ(m_scenes->m_pCurrentScene, &Story());
    Frames(2);
    EXPECT_EQ(State("theme"), Audio::Sound::Playing);
}

TEST_F(SoundsMoviesEffects, EffectStartsByNameAndTheStoryWaitsForAScreenExchange) {
    // The two lists drive different rules: names in the first make the story wait and hold the
    // box, names in the second are left out while skipping.
    m_effects->m_exchangeNames = {"フェードイン開始"};
    m_effects->m_skipNames = {"場面転換"};
    // A screen exchange: the box is held and the story waits until it is done.
    EXPECT_EQ(Run("<effect name=\"フェードイン開始\">\n<bgm name=\"theme\">\n"), Scenario::StateEffectWait);
    EXPECT_EQ(EffectsNamed("フェードイン開始"), 1);
    EXPECT_NE(m_effects->m_runningExchangeEffect, nullptr);
    EXPECT_EQ(m_box->m_held, 1);
    // A second exchange while the first runs starts nothing and does not wait.
    Story().m_conductor.stateId = StatePlaying;
    EXPECT_EQ(Run("<effect name=\"フェードイン開始\">"), StatePlaying);
    // Still one: the second request neither added an effect nor replaced the running one.
    EXPECT_EQ(EffectsNamed("フェードイン開始"), 1);

    struct Case {
        const char* what;
        int mode;
        const char* line;
        int started;
        const char* logged;
    };
    // Effects are not cleared between cases and the count covers all that carry the name, so the
    // only row that starts one stands last. The same name starts nothing under skip-all and one
    // effect in auto mode, so it is the mode that decides.
    const Case cases[] = {
        {"an effect that does not exist", Scenario::DisplayNormal, "<effect name=\"ない\">", 0,
         "<effect>存在しないエフェクトです。:ない"},
        {"no name", Scenario::DisplayNormal, "<effect position=\"背景下\">", 0, ""},
        {"a skip-listed effect while skipping", Scenario::DisplaySkipAll, "<effect name=\"場面転換\">", 0,
         ""},
        {"a skip-listed effect in auto mode", Scenario::DisplayAuto, "<effect name=\"場面転換\">", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        Story().m_conductor.displayMode = c.mode;
        EXPECT_EQ(Run(c.line), StatePlaying);
        // Back to normal before the checks, so a skipping mode does not outlast its case.
        Story().m_conductor.displayMode = Scenario::DisplayNormal;
        EXPECT_EQ(EffectsNamed("場面転換"), c.started);
        if (*c.logged != '\0') {
            EXPECT_TRUE(m_log.Contains(c.logged));
        }
    }
}

}  // namespace
