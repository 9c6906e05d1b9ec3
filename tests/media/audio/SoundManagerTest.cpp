/*
 * Exercises the sound manager against real Ogg tones and an offline mixer: loading, volumes,
 * fades, lowering the BGM under a voice, voice switches, looping, gain listeners and saving. Two
 * calls drive time separately. Mixing frames moves play positions and lets sounds run out, while
 * timer ticks of 50 ms advance fades, notice voices and release stopped sounds. Tests therefore
 * mix first and tick afterwards when a sound has to end and then be released. Listener calls need
 * a third step, NotifyGainListeners, because a tick just queues the notice of an end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "tests/media/audio/SoundManagerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using Audio::Sound;
using Audio::SoundKindBgm;
using Audio::SoundKindSe;
using Audio::SoundKindVoice;
using Audio::SoundManager;
using AudioTest::RecordingGainListener;

class SoundManagerTest : public AudioTest::SoundManagerFixture {};

// From 0.1 upwards the level is 3000 * volume - 3000, so 0.21 gives -2370 and 0.81 gives -570.
// Below 0.1 it drops straight to -10000, which is why 0.099 and 0.1 lie so far apart.
TEST(SoundManagerRulesTest, VolumeCurve) {
    const std::pair<double, int> cases[] = {{0.0, -10000}, {0.01, -10000}, {0.099, -10000}, {0.1, -2700},
                                            {0.21, -2370}, {0.5, -1500},   {0.81, -570},    {1.0, 0}};
    for (const auto& [volume, level] : cases) EXPECT_EQ(SoundManager::VolumeToLevel(volume), level) << volume;
}

// The letter's place in the alphabet gives the two-digit folder number: a is 01, m is 13, z is 26.
// A name that starts with anything else, or is empty, goes to VoiceEx.
TEST(SoundManagerRulesTest, VoiceFoldersGoByTheFirstLetterOfTheUpperCasedName) {
    const std::pair<const char*, const char*> cases[] = {
        {"a001", "Voice01"}, {"A001", "Voice01"}, {"m_12", "Voice13"}, {"Z9", "Voice26"}, {"z", "Voice26"},
        {"1abc", "VoiceEx"}, {"_x", "VoiceEx"},   {"あ01", "VoiceEx"}, {"", "VoiceEx"},
    };
    for (const auto& [name, folder] : cases) EXPECT_EQ(SoundManager::VoiceFolder(name), folder) << name;
}

TEST_F(SoundManagerTest, PathsKeepTheNameAndChooseTheFolderByKind) {
    const std::string resource = m_files.GetPath(IO::FileManager::Resource);
    // The folder and the file name are joined by a backslash even though the rest of the path uses
    // forward slashes, and the name keeps its case.
    EXPECT_EQ(SoundManager::BuildPath("Bgm01", SoundKindBgm), resource + "Sound/BGM\\Bgm01.ogg");
    EXPECT_EQ(SoundManager::BuildPath("click", SoundKindSe), resource + "Sound/SE\\click.ogg");
    EXPECT_EQ(SoundManager::BuildPath("fenna_001", SoundKindVoice), resource + "Voice06\\fenna_001.ogg");
}

TEST_F(SoundManagerTest, LoadingReplacesTheSameNameAndKeepsOneBgm) {
    Add(SoundKindBgm, "bgm01");
    Add(SoundKindBgm, "bgm02");
    Add(SoundKindSe, "se01");
    // Loading a second BGM evicts the first, while sound effects do not count against that limit.
    EXPECT_FALSE(m_manager.IsLoaded("bgm01"));
    EXPECT_TRUE(m_manager.IsLoaded("bgm02"));
    // Loading the name again replaces that sound by the file as it is now: its length and its flag.
    ASSERT_NE(m_manager.FindSound("se01"), nullptr);
    EXPECT_TRUE(m_manager.FindSound("se01")->GetReleaseWhenStopped());
    // The default 22050 frames at 44100 Hz last 500 ms; the 88200 frames written next last 2000
    // ms, so the length tells which file is loaded.
    EXPECT_NEAR(m_manager.GetLength("se01"), 500.0f, 1.0f);
    WriteSound(SoundKindSe, "se01", Tone(88200));
    ASSERT_TRUE(m_manager.Load("se01", SoundKindSe, false, false));
    ASSERT_NE(m_manager.FindSound("se01"), nullptr);
    EXPECT_NEAR(m_manager.GetLength("se01"), 2000.0f, 1.0f);
    EXPECT_FALSE(m_manager.FindSound("se01")->GetReleaseWhenStopped());
    EXPECT_TRUE(m_manager.IsLoaded("bgm02"));  // the other sounds stay
    // An empty name is refused.
    EXPECT_FALSE(m_manager.Load("", SoundKindSe, false, true));
}

TEST_F(SoundManagerTest, AFileThatDoesNotLoadIsReportedByName) {
    Add(SoundKindSe, "gone");
    // Overwrites the file of a sound that is already loaded, so the next Load has to fail while an
    // older sound of that name exists.
    m_dir.Write("Resource/Sound/SE/gone.ogg", "not an ogg file");
    TestSupport::LogCapture log;
    EXPECT_FALSE(m_manager.Load("gone", SoundKindSe, false, true));
    EXPECT_TRUE(log.Contains("サウンドファイルの読み込みに失敗しました。(gone)"));
    EXPECT_FALSE(m_manager.IsLoaded("gone"));  // the one loaded before is gone too
}

TEST_F(SoundManagerTest, WithoutAMixerNothingLoads) {
    // Never initialized, so it has no mixer. Load must report failure, and Play and GetLength on
    // the absent sound must do nothing and return 0.
    SoundManager silent;
    WriteSound(SoundKindSe, "se01", Tone(1000));
    EXPECT_FALSE(silent.Load("se01", SoundKindSe, false, true));
    silent.Play("se01", 0);
    EXPECT_EQ(silent.GetLength("se01"), 0.0f);
}

TEST_F(SoundManagerTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    TestSupport::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    WriteSound(SoundKindSe, "se01", Tone(1000));
    TestSupport::LogCapture log;
    SoundManager silent;
    // Called without a mixer, Initialize opens the audio device itself. The driver name set above
    // does not exist, so this fails, is logged, and leaves the mixer null.
    silent.Initialize();
    EXPECT_TRUE(log.Contains("no audio device"));
    EXPECT_EQ(silent.Mixer(), nullptr);
    EXPECT_FALSE(silent.Load("se01", SoundKindSe, false, true));
    // A tick must also be harmless without a mixer.
    silent.TimerProc();
}

TEST_F(SoundManagerTest, LoadingABgmMarksItsSystemVariableWhenOneIsDeclared) {
    SQLite::Connection game;
    TestSupport::OpenWithSchema(game, "gamedata");
    // The variable is declared in upper case while the sound is loaded as bgm01, so the lookup
    // goes by the upper-cased name.
    TestSupport::ExecuteScript(game, "INSERT INTO systemvariable (name, value) VALUES ('BGM01', 0);");
    Variable::SystemVariableManager variables;
    variables.Initialize(game);
    Add(SoundKindBgm, "bgm01");
    Add(SoundKindBgm, "bgm02");
    EXPECT_EQ(variables.GetValue("BGM01"), 1);
    // Loading bgm02 must not create a variable that the table does not declare.
    EXPECT_FALSE(variables.Exists("BGM02"));
}

TEST_F(SoundManagerTest, InitialLevelsFollowTheCategoriesAndTheVoiceSwitches) {
    Variable::Preference preference;
    // Character switches count just while outsideStory is 0; with 1 every voice plays whatever its
    // switch says.
    preference.outsideStory = 0;
    preference.characterVoices.push_back(new Variable::Preference::CharacterVoice{"mira", 0});
    m_manager.SetCategoryVolume(SoundKindSe, 0.5);
    m_manager.SetCategoryVolume(SoundKindVoice, 0.81);
    Add(SoundKindBgm, "bgm01");
    Add(SoundKindSe, "se01");
    Add(SoundKindVoice, "fenna01");
    Add(SoundKindVoice, "mira01");
    EXPECT_EQ(Level("bgm01"), 0);
    EXPECT_EQ(Level("se01"), -1500);
    EXPECT_EQ(Level("fenna01"), -570);
    // A switched-off voice starts at the silent level. This test never calls UpdateVoiceSwitches,
    // so the manager has to know the switch by the time the voice is loaded.
    EXPECT_EQ(Level("mira01"), -10000);
    // Each tick the switched-off voice plays at -9900.
    Ticks(1);
    EXPECT_EQ(Level("mira01"), SoundManager::kMutedVoiceLevel);
    EXPECT_EQ(Level("fenna01"), -570);
}

TEST_F(SoundManagerTest, CategoryVolumesSetEveryLoadedSoundOfTheirKind) {
    Add(SoundKindBgm, "bgm01");
    Add(SoundKindSe, "se01");
    Add(SoundKindSe, "se02");
    m_manager.SetCategoryVolume(SoundKindSe, 0.21);
    EXPECT_EQ(Level("se01"), -2370);
    EXPECT_EQ(Level("se02"), -2370);
    EXPECT_EQ(Level("bgm01"), 0);
    // Volumes outside 0 to 1 and unknown kinds are ignored: the next checks still read 0.21 and
    // 1.0, and kind 3 reads as 0.
    m_manager.SetCategoryVolume(SoundKindSe, 1.5);
    m_manager.SetCategoryVolume(3, 0.5);
    m_manager.SetCategoryVolume(SoundKindBgm, -0.1);
    EXPECT_DOUBLE_EQ(m_manager.GetCategoryVolume(SoundKindSe), 0.21);
    EXPECT_DOUBLE_EQ(m_manager.GetCategoryVolume(SoundKindBgm), 1.0);
    EXPECT_DOUBLE_EQ(m_manager.GetCategoryVolume(3), 0.0);
    EXPECT_TRUE(m_manager.SetVolume("bgm01", 0.61));
    // 3000 * 0.61 - 3000 = -1170; the BGM category is at 1.0, so the sound's own volume passes
    // unchanged.
    EXPECT_EQ(Level("bgm01"), -1170);
    EXPECT_FALSE(m_manager.SetVolume("none", 0.61));
}

// A script's volume is its share of the player's volume for the category: the player's step 0 stays
// silent, and the share is kept through a change of the player's volume and through the BGM's lowering
// under a voice and its raising after it.
TEST_F(SoundManagerTest, AScriptVolumeIsAShareOfThePlayersCategoryVolume) {
    // One pair of volumes. They are multiplied before the curve is applied: 0.01 * 0.8 = 0.008 is
    // below 0.1 and gives -10000, and 1.0 * 0.8 gives -600.
    struct Case {
        double category;
        double script;
        int level;
    };
    const Case cases[] = {{0.01, 0.8, -10000},
                          {0.41, 0.8, SoundManager::VolumeToLevel(0.41 * 0.8)},
                          {1.0, 0.8, -600},
                          {1.0, 1.0, 0},
                          {0.41, 1.0, -1770}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " script " << c.script);
        m_manager.SetCategoryVolume(SoundKindBgm, c.category);
        // Loads the BGM afresh for each case, which replaces the sound that still carries the last
        // case's share.
        Add(SoundKindBgm, "bgm02", 44100, false);
        m_manager.Play("bgm02", 0);
        ASSERT_TRUE(m_manager.SetVolume("bgm02", c.script));
        EXPECT_EQ(Level("bgm02"), c.level);
        // Ticks recompute levels, so the share has to survive them and not just the call that set
        // it.
        Ticks(3);
        EXPECT_EQ(Level("bgm02"), c.level);
    }
    // The share stays when the player moves the volume.
    m_manager.SetCategoryVolume(SoundKindBgm, 1.0);
    ASSERT_TRUE(m_manager.SetVolume("bgm02", 0.5));
    m_manager.SetCategoryVolume(SoundKindBgm, 0.01);
    EXPECT_EQ(Level("bgm02"), -10000);
    m_manager.SetCategoryVolume(SoundKindBgm, 0.81);
    // 0.81 * 0.5 = 0.405. The share of 0.5 was set while the category stood at 1.0 and outlived
    // the silent step in between.
    EXPECT_EQ(Level("bgm02"), SoundManager::VolumeToLevel(0.81 * 0.5));
    // A sound effect's share holds through its fade-in too.
    m_manager.SetCategoryVolume(SoundKindSe, 0.61);
    Add(SoundKindSe, "se01", 44100, false);
    // The share is set before Play and FadeIn, so the fade has to aim at 0.61 * 0.5 and not at the
    // category volume alone.
    m_manager.SetVolume("se01", 0.5);
    m_manager.Play("se01", 1);
    m_manager.FadeIn(100, "se01");
    // The fade of 100 ms takes two ticks; the others show that the level stays once it is reached.
    Ticks(5);
    EXPECT_EQ(Level("se01"), SoundManager::VolumeToLevel(0.61 * 0.5));
}

// Half is taken from the product of category volume and share: 1.0 * 0.8 * 0.5 = 0.4, which is
// level -1800. The way back ends at 0.8, level -600, and not at the full category volume.
TEST_F(SoundManagerTest, UnderAVoiceTheBgmGoesToHalfItsShareAndBackToIt) {
    m_manager.SetBgmFadeWhenPlayVoice(1);
    Add(SoundKindBgm, "bgm02", 44100, false);
    m_manager.Play("bgm02", 0);
    m_manager.SetVolume("bgm02", 0.8);
    // The voice is loaded but never played; being loaded is enough to lower the BGM, and unloading
    // it is what brings the BGM back.
    Add(SoundKindVoice, "v01", 44100, false);
    Ticks(12);
    EXPECT_EQ(Level("bgm02"), SoundManager::VolumeToLevel(0.4));
    m_manager.Unload("v01");
    Ticks(12);
    EXPECT_EQ(Level("bgm02"), SoundManager::VolumeToLevel(0.8));
}

// A change of the player's volume ends every fade of the category aimed at the old volume (the raise
// after a voice, a lowering under one, a fade-in) at the new level; a fade-out goes on to its stop.
TEST_F(SoundManagerTest, AChangeOfTheCategoryVolumeEndsItsFadesAtTheNewLevel) {
    m_manager.SetBgmFadeWhenPlayVoice(1);
    Add(SoundKindBgm, "bgm", 44100, false);
    m_manager.Play("bgm", 0);
    Add(SoundKindVoice, "v01", 44100, false);
    // One tick notices the voice and five move the level, so the lowering is finished after eight
    // and the next fade starts from rest.
    Ticks(8);
    m_manager.Unload("v01");
    Ticks(2);  // the raise has begun
    ASSERT_EQ(State("bgm"), Sound::Raising);
    m_manager.SetCategoryVolume(SoundKindBgm, 0.01);
    EXPECT_EQ(State("bgm"), Sound::Playing);
    // 200 ticks are far more than any raise needs. An entry still aimed at the old volume would
    // lift the level above -10000 here.
    Ticks(200);
    EXPECT_EQ(Level("bgm"), -10000);

    // While the voice is heard the new volume is lowered at once.
    m_manager.SetCategoryVolume(SoundKindBgm, 1.0);
    Add(SoundKindVoice, "v02", 44100, false);
    Ticks(2);
    ASSERT_EQ(State("bgm"), Sound::Lowering);
    m_manager.SetCategoryVolume(SoundKindBgm, 0.61);
    Ticks(20);
    // The lowering was aimed at half of 1.0 when the volume changed. It has to end at half of the
    // new volume, 0.61 * 0.5 = 0.305.
    EXPECT_EQ(Level("bgm"), SoundManager::VolumeToLevel(0.61 * 0.5));
    m_manager.Unload("v02");

    Add(SoundKindSe, "se", 44100 * 4, false);
    m_manager.Play("se", 1);
    // 2000 ms are 40 ticks, so the fade-in is still under way when the volume changes two ticks
    // later.
    m_manager.FadeIn(2000, "se");
    Ticks(2);
    m_manager.SetCategoryVolume(SoundKindSe, 0.21);
    EXPECT_EQ(Level("se"), -2370);
    // Longer than the rest of the old fade-in, so a surviving entry would have moved the level off
    // -2370.
    Ticks(60);
    EXPECT_EQ(Level("se"), -2370);
    EXPECT_EQ(State("se"), Sound::Playing);

    m_manager.FadeOut("se", 1000);
    Ticks(2);
    m_manager.SetCategoryVolume(SoundKindSe, 1.0);
    // The new volume of 1.0 must not make a fading sound jump up: its level stays at or below the
    // -2370 from which the fade-out began.
    EXPECT_LE(Level("se"), -2370);
    // 1000 ms need 20 ticks to reach -3000 and 40 more to reach -5000, so 100 ticks cover the
    // whole fade-out.
    Ticks(100);
    EXPECT_EQ(State("se"), Sound::Stopped);
}

// A sound stopped in the middle of its wave fades out over a few milliseconds: no step in the output
// larger than the tone's own.
TEST_F(SoundManagerTest, ASoundStoppedWhilePlayingFadesOutWithoutAStep) {
    Add(SoundKindVoice, "v01", 44100 * 2, false);
    m_manager.Play("v01", 0);
    Ticks(1);
    std::vector<int16_t> before(2 * 4410);
    m_manager.Mixer()->Mix(before.data(), 4410);
    int largest = 0;
    int loudest = 0;
    for (size_t i = 2; i < before.size(); i += 2) {
        largest = std::max(largest, std::abs(before[i] - before[i - 2]));
        loudest = std::max(loudest, std::abs(static_cast<int>(before[i])));
    }
    // Guards the test against passing on silence, where no step could be found.
    ASSERT_GT(loudest, 1000);
    m_manager.Stop("v01");
    std::vector<int16_t> after(2 * 4410);
    m_manager.Mixer()->Mix(after.data(), 4410);
    // The fade's own slope adds a little to the wave's.
    const int allowed = largest + loudest / 100;
    // Compares the first left sample after the stop with the last one before it, the place where a
    // cut without a fade would show.
    EXPECT_LE(std::abs(after[0] - before[before.size() - 2]), allowed);
    for (size_t i = 2; i < after.size(); i += 2)
        EXPECT_LE(std::abs(after[i] - after[i - 2]), allowed) << i / 2;
    // Silent once the fade has gone by.
    const size_t fade = 44100 * Platform::AudioMixer::kStopFadeMs / 1000;
    // Starts one frame after the fade's length and steps by 1, so both channels have to be silent.
    for (size_t i = 2 * (fade + 1); i < after.size(); ++i) ASSERT_EQ(after[i], 0) << i / 2;
}

// One fade from start to end. The ticks are compared exactly, so a change of step size or of
// rounding fails the test even if the final level is right.
struct FadeCase {
    const char* name;
    int startLevel;   // set before the fade
    double category;  // category volume of the SE
    bool fadeIn;
    int milliseconds;
    // A tick is 50 ms, so 1000 ms are 20 ticks. A step never falls below one unit: from -2990 over
    // 2000 ms the 10 units to -3000 take 10 ticks instead of 40, then 40 ticks lead to -5000.
    int ticksToEnd;  // ticks until the entry is gone
    // A fade-out ends at -5000 and stops there, without going on to -10000. A fade-in ends at the
    // level of its category.
    int endLevel;
    int endState;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundManagerFadeTest : public AudioTest::SoundManagerFixture,
                             public testing::WithParamInterface<FadeCase> {};

TEST_P(SoundManagerFadeTest, EveryFadeReachesItsEnd) {
    const FadeCase& c = GetParam();
    m_manager.SetCategoryVolume(SoundKindSe, c.category);
    Add(SoundKindSe, "se", 44100 * 4, false);
    m_manager.Play("se", 1);
    // Sets the level on the sound itself, after Play, so that the fade starts from the case's
    // level and not from the category's.
    m_manager.FindSound("se")->SetVolume(c.startLevel);
    if (c.fadeIn)
        m_manager.FadeIn(c.milliseconds, "se");
    else
        m_manager.FadeOut("se", c.milliseconds);
    EXPECT_EQ(State("se"), c.fadeIn ? Sound::FadingIn : Sound::FadingOut);
    int ticks = 0;
    // The bound of 2000 ticks turns a fade that never ends into a failed comparison instead of a
    // hang.
    while (m_manager.FadeCount() > 0 && ticks < 2000) {
        Ticks(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, c.ticksToEnd) << c.name;
    EXPECT_EQ(Level("se"), c.endLevel) << c.name;
    EXPECT_EQ(State("se"), c.endState) << c.name;
}

// The slow fade-in from -10000 to -2700 takes 300 ticks, which fits a climb from -3000 in steps of
// one unit: the part below -3000 is skipped. A category at 0.05 has the silent level as its
// target, so its fade-in is over after one tick, still playing.
INSTANTIATE_TEST_SUITE_P(
    Fades, SoundManagerFadeTest,
    testing::Values(
        // Linear to -3000 in 20 ticks (-150 each), then -50 a tick for 40 ticks to -5000, stopped.
        FadeCase{"outFromFull", 0, 1.0, false, 1000, 60, -5000, Sound::Stopped},
        FadeCase{"outFromTheKnee", -3000, 1.0, false, 1000, 40, -5000, Sound::Stopped},
        FadeCase{"outOneTickBelowTheKnee", -3500, 1.0, false, 60, 30, -5000, Sound::Stopped},
        FadeCase{"outSlowerThanOneUnitATick", -2990, 1.0, false, 2000, 50, -5000, Sound::Stopped},
        FadeCase{"inToFull", -10000, 1.0, true, 500, 10, 0, Sound::Playing},
        FadeCase{"inInOneTick", -10000, 0.61, true, 10, 1, -1170, Sound::Playing},
        FadeCase{"inToASilentCategory", 0, 0.05, true, 500, 1, -10000, Sound::Playing},
        FadeCase{"inSlowerThanOneUnitATick", -10000, 0.1, true, 20000, 300, -2700, Sound::Playing}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// 49 ms round down to zero ticks, so FadeOut stops the sound inside the call. The release still
// waits for a tick, which is why the sound can be found in between.
TEST_F(SoundManagerTest, AFadeOutShorterThanATickStopsAtOnceAndReleasesAtTheNextTick) {
    Add(SoundKindSe, "se", 44100, true);
    m_manager.Play("se", 1);
    m_manager.FadeOut("se", 49);
    EXPECT_EQ(State("se"), Sound::Stopped);
    EXPECT_TRUE(m_manager.FindSound("se")->IsStopped());
    Ticks(1);
    EXPECT_FALSE(m_manager.IsLoaded("se"));
}

TEST_F(SoundManagerTest, AFinishedFadeOutReleasesTheSoundOneTickLater) {
    Add(SoundKindBgm, "bgm", 44100, true);
    m_manager.Play("bgm", 0);
    m_manager.FadeOut("bgm", 100);  // 2 ticks to -3000, then 40 ticks to -5000
    // The 42nd tick reaches -5000 and stops the sound; it stays loaded until the tick after that.
    Ticks(42);
    EXPECT_EQ(State("bgm"), Sound::Stopped);
    Ticks(1);
    EXPECT_FALSE(m_manager.IsLoaded("bgm"));
}

// Kind -1 stands for every kind. The sounds are loaded but never played, and they enter the fade
// all the same.
TEST_F(SoundManagerTest, FadeOutCategoryFadesOnlyThatKindOrEverything) {
    Add(SoundKindBgm, "bgm", 44100, false);
    Add(SoundKindSe, "se", 44100, false);
    Add(SoundKindVoice, "v01", 44100, false);
    m_manager.FadeOutCategory(SoundKindSe, 500);
    EXPECT_EQ(State("se"), Sound::FadingOut);
    EXPECT_EQ(State("bgm"), Sound::Loaded);
    m_manager.FadeOutCategory(-1, 500);
    EXPECT_EQ(State("bgm"), Sound::FadingOut);
    EXPECT_EQ(State("v01"), Sound::FadingOut);
    EXPECT_EQ(m_manager.FadeCount(), 3u);  // a new fade-out replaces the sound's earlier entry
}

// Starts each test with the switch on and a BGM playing at level 0. The BGM is not released when
// stopped, so its state can be read throughout.
class SoundManagerDuckingTest : public AudioTest::SoundManagerFixture {
protected:
    SoundManagerDuckingTest() {
        m_manager.SetBgmFadeWhenPlayVoice(1);
        Add(SoundKindBgm, "bgm", 44100, false);
        m_manager.Play("bgm", 0);
    }
};

TEST_F(SoundManagerDuckingTest, TheBgmGoesDownToHalfUnderAVoiceAndBackAfterIt) {
    Add(SoundKindVoice, "v01", 44100, false);
    m_manager.Play("v01", 0);
    // The tick that finds the voice sets the entry; the next five take -300 each.
    Ticks(1);
    EXPECT_TRUE(m_manager.IsBgmLowered());
    EXPECT_EQ(State("bgm"), Sound::Lowering);
    Ticks(1);
    // Half the volume is level -1500, and five steps cover the way there: -1500 / 5 = -300.
    EXPECT_EQ(Level("bgm"), -300);
    Ticks(4);
    EXPECT_EQ(Level("bgm"), -1500);
    EXPECT_EQ(State("bgm"), Sound::Playing);
    // The voice is still loaded, so these ticks show that the BGM is not lowered a second time.
    Ticks(3);
    EXPECT_EQ(Level("bgm"), -1500);
    m_manager.Unload("v01");
    // As on the way down, the first tick just notices the change and starts the raise; the five
    // after it add 300 each.
    Ticks(1);
    EXPECT_FALSE(m_manager.IsBgmLowered());
    EXPECT_EQ(State("bgm"), Sound::Raising);
    Ticks(5);
    EXPECT_EQ(Level("bgm"), 0);
    EXPECT_EQ(State("bgm"), Sound::Playing);
}

TEST_F(SoundManagerDuckingTest, AMutedVoiceStillLowersTheBgmButASilentCategoryDoesNot) {
    Variable::Preference preference;
    preference.outsideStory = 0;
    preference.characterVoices.push_back(new Variable::Preference::CharacterVoice{"mira", 0});
    // Makes the manager take over the switch list after it was filled.
    m_manager.UpdateVoiceSwitches();
    // 0.01 is below the curve's threshold, so fenna01 sits at the silent level of -10000 and does
    // not count as heard.
    m_manager.SetCategoryVolume(SoundKindVoice, 0.01);
    Add(SoundKindVoice, "fenna01", 44100, false);
    Ticks(3);
    EXPECT_FALSE(m_manager.IsBgmLowered());
    EXPECT_EQ(Level("bgm"), 0);
    // mira01 is switched off in the same silent category, yet it counts: a switched-off voice is
    // held at -9900 on each tick, just above silence.
    Add(SoundKindVoice, "mira01", 44100, false);
    Ticks(1);
    EXPECT_TRUE(m_manager.IsBgmLowered());
}

TEST_F(SoundManagerDuckingTest, AVoiceEndingWhileTheBgmGoesDownStartsTheRaiseAtOnce) {
    Add(SoundKindVoice, "v01", 44100, false);
    // The first tick notices the voice, the second takes one step of -300.
    Ticks(2);
    EXPECT_EQ(Level("bgm"), -300);
    m_manager.Unload("v01");
    Ticks(1);  // the lowering takes one more step, then gives way to the raise
    EXPECT_EQ(State("bgm"), Sound::Raising);
    EXPECT_EQ(Level("bgm"), -600);
    // The raise moves 300 a tick from where the lowering stopped, so two ticks cover the 600
    // units.
    Ticks(1);
    EXPECT_EQ(Level("bgm"), -300);
    Ticks(1);
    EXPECT_EQ(Level("bgm"), 0);
    EXPECT_EQ(State("bgm"), Sound::Playing);
}

TEST_F(SoundManagerDuckingTest, WithoutTheSettingTheBgmStays) {
    // Just the value 1 turns the lowering on; 2 acts as off.
    m_manager.SetBgmFadeWhenPlayVoice(2);
    Add(SoundKindVoice, "v01", 44100, false);
    Ticks(5);
    EXPECT_EQ(Level("bgm"), 0);
    EXPECT_FALSE(m_manager.IsBgmLowered());
}

// The settings object is created before the manager in each round, because Initialize reads the
// switch from it without being given it.
TEST_F(SoundManagerTest, InitializeTakesTheDuckingSwitchFromTheSystemRecord) {
    WriteSound(SoundKindBgm, "bgm", Tone(44100));
    WriteSound(SoundKindVoice, "v01", Tone(44100));
    for (const int setting : {1, 0}) {
        Setting::SettingManager settings;
        settings.System.BgmFadeWhenPlayVoice = setting;
        SoundManager manager;
        manager.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        ASSERT_TRUE(manager.Load("bgm", SoundKindBgm, false, false));
        ASSERT_TRUE(manager.Load("v01", SoundKindVoice, false, false));
        // One tick is enough, since the tick that finds the loaded voice also sets the lowered
        // flag.
        manager.TimerProc();
        EXPECT_EQ(manager.IsBgmLowered(), setting == 1) << setting;
    }
}

// One voice name checked against a list of switches. The list is searched in order for a name that
// occurs in the voice's name, with case respected; the first hit decides.
struct SwitchCase {
    const char* name;
    // Pairs of character name and play flag, in the order in which they are tried.
    std::vector<std::pair<std::string, int>> switches;
    int outsideStory;
    std::string voice;
    bool enabled;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundManagerVoiceSwitchTest : public AudioTest::SoundManagerFixture,
                                    public testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundManagerVoiceSwitchTest, TheFirstMatchingSwitchDecides) {
    const SwitchCase& c = GetParam();
    Variable::Preference preference;
    preference.outsideStory = c.outsideStory;
    for (const auto& [name, play] : c.switches)
        preference.characterVoices.push_back(new Variable::Preference::CharacterVoice{name, play});
    // Called after the list is complete, so that the manager works with the whole of it.
    m_manager.UpdateVoiceSwitches();
    EXPECT_EQ(m_manager.IsVoiceEnabled(c.voice), c.enabled) << c.name;
}

// A name with an ampersand stands for two characters, so Mira_002 is found through the second
// entry. Other is the fallback for voices that match nothing, whatever its place in the list.
const std::vector<std::pair<std::string, int>> kCast = {{"Fenna", 0}, {"Mira & Mirabel", 1}, {"Other", 0}};

// With Fen on and Fenna off, Fenna_001 plays because Fen comes first and matches too. Other_1 is
// silent because Oth matches it, while the entry Other is passed over in the search. Without an
// Other entry an unmatched voice plays.
INSTANTIATE_TEST_SUITE_P(
    Switches, SoundManagerVoiceSwitchTest,
    testing::Values(SwitchCase{"outsideTheStoryAllPlay", kCast, 1, "Fenna_001", true},
                    SwitchCase{"switchedOff", kCast, 0, "Fenna_001", false},
                    SwitchCase{"caseSensitive", kCast, 0, "fenna_001", false},  // falls to Other
                    SwitchCase{"firstPartOfAnAndName", kCast, 0, "Mira_002", true},
                    SwitchCase{"secondPartTrimmed", kCast, 0, "xMirabel", true},
                    SwitchCase{"otherDecidesTheRest", kCast, 0, "Zed_001", false},
                    SwitchCase{"noOtherMeansEnabled", {{"Fenna", 0}}, 0, "Zed_001", true},
                    SwitchCase{"firstMatchWins", {{"Fen", 1}, {"Fenna", 0}}, 0, "Fenna_001", true},
                    SwitchCase{"otherIsNeverMatchedByName", {{"Other", 1}, {"Oth", 0}}, 0, "Other_1", false},
                    SwitchCase{"doubleByteName", {{"フェンナ", 0}}, 0, "フェンナ01", false},
                    SwitchCase{"noSwitches", {}, 0, "anything", true}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// One kind of sound with a loop argument, and whether it still runs after its own length has gone
// by.
struct PlayCase {
    const char* name;
    int kind;
    bool loopPoints;
    int loop;
    bool loopsAfterItsEnd;
    // The loop value the sound reports after Play: a BGM turns 0 into 1, while the other kinds
    // keep what was passed, even the 2 of the voice that plays once.
    int loopRequested;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundManagerPlayTest : public AudioTest::SoundManagerFixture,
                             public testing::WithParamInterface<PlayCase> {};

TEST_P(SoundManagerPlayTest, TheKindAndTheLoopArgumentChooseTheLooping) {
    const PlayCase& c = GetParam();
    std::vector<std::string> comments;
    // The points split the 4410 frames into an intro and a loop part of 2205 frames each.
    if (c.loopPoints) comments = {"LOOPSTART=2205", "LOOPLENGTH=2205"};
    Add(c.kind, "s01", 4410, false, comments);
    m_manager.Play("s01", c.loop);
    EXPECT_EQ(State("s01"), Sound::Playing);
    EXPECT_EQ(m_manager.FindSound("s01")->GetLoopRequested(), c.loopRequested);
    // Three times the length, so a sound that does not loop has run out by now.
    Mix(4410 * 3);
    Sound* sound = m_manager.FindSound("s01");
    // A sound with loop points may still be between its intro and its loop part; looking before it
    // settles would judge a passing state.
    ASSERT_TRUE(AudioTest::WaitUntilLoopSettled(*sound));
    EXPECT_EQ(!sound->IsStopped(), c.loopsAfterItsEnd) << c.name;
}

// The first four cases vary kind and argument. The effect with loop points keeps running although
// 0 was passed, so the points in the file are enough to make it loop.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoundManagerPlayTest,
    testing::Values(PlayCase{"bgmLoopsWhatever", SoundKindBgm, false, 0, true, 1},
                    PlayCase{"bgmWithLoopPoints", SoundKindBgm, true, 0, true, 1},
                    PlayCase{"seOnce", SoundKindSe, false, 0, false, 0},
                    PlayCase{"seLooping", SoundKindSe, false, 1, true, 1},
                    PlayCase{"seWithLoopPointsLoopsItsLoopPart", SoundKindSe, true, 0, true, 0},
                    PlayCase{"voiceOnce", SoundKindVoice, false, 2, false, 2}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, PlayResumesAPausedSoundAndRestartsAStoppedOne) {
    Add(SoundKindSe, "se", 44100, false);
    m_manager.Play("se", 0);
    Mix(4410);
    m_manager.PauseCategory(SoundKindSe);
    EXPECT_EQ(State("se"), Sound::Paused);
    m_manager.Play("se", 0);
    // Pausing kept the position of 4410 frames, which is 100 ms, and Play goes on from there.
    EXPECT_FLOAT_EQ(m_manager.GetPosition("se"), 100.0f);
    m_manager.Stop("se");
    EXPECT_FLOAT_EQ(m_manager.GetPosition("se"), 0.0f);
    // Lets the short fade-out of the stopped sound pass before it is started again.
    Mix(4410);
    m_manager.Play("se", 0);
    Mix(2205);
    // 2205 frames are 50 ms. Had the stop kept the old position, this would read 150.
    EXPECT_FLOAT_EQ(m_manager.GetPosition("se"), 50.0f);
    EXPECT_FLOAT_EQ(m_manager.GetLength("se"), 1000.0f);
}

TEST_F(SoundManagerTest, SoundEffectsExceptTheNamedOnesStopOrPause) {
    Add(SoundKindSe, "rain", 44100, false);
    Add(SoundKindSe, "step", 44100, false);
    Add(SoundKindVoice, "v01", 44100, false);
    for (const char* name : {"rain", "step", "v01"}) m_manager.Play(name, 1);
    // The list names the effects to leave alone. The voice keeps playing because the call touches
    // sound effects and no other kind.
    m_manager.PauseSoundEffectsExcept({"rain"});
    EXPECT_EQ(State("rain"), Sound::Playing);
    EXPECT_EQ(State("step"), Sound::Paused);
    EXPECT_EQ(State("v01"), Sound::Playing);
    m_manager.ResumePausedSoundEffects();
    EXPECT_EQ(State("step"), Sound::Playing);
    m_manager.StopSoundEffectsExcept({"step"});
    EXPECT_EQ(State("rain"), Sound::Stopped);
    EXPECT_EQ(State("step"), Sound::Playing);
}

TEST_F(SoundManagerTest, ResumeCategoryKeepsTheLoopingOfEachSound) {
    Add(SoundKindSe, "loop", 4410, false);
    Add(SoundKindSe, "once", 4410, false);
    m_manager.Play("loop", 1);
    m_manager.Play("once", 0);
    m_manager.PauseCategory(SoundKindSe);
    // With 0 as second argument each sound resumes with the looping it had; 1 drops the looping.
    m_manager.ResumeCategory(SoundKindSe, 0);
    EXPECT_EQ(m_manager.FindSound("loop")->GetLoopRequested(), 1);
    EXPECT_EQ(m_manager.FindSound("once")->GetLoopRequested(), 0);
    // Two lengths of 4410 frames: the one-shot runs out and the loop goes on.
    Mix(4410 * 2);
    EXPECT_FALSE(m_manager.FindSound("loop")->IsStopped());
    EXPECT_TRUE(m_manager.FindSound("once")->IsStopped());
    // The looping sound is playing, not paused, at this point, and its looping is dropped all the
    // same.
    m_manager.ResumeCategory(SoundKindSe, 1);  // once: looping dropped
    EXPECT_EQ(m_manager.FindSound("loop")->GetLoopRequested(), 0);
}

// Follows a sound to its end in three steps: mixing plays it out, a tick releases it and queues
// the notice, and NotifyGainListeners delivers the notice once. The other sounds show which ones a
// tick must leave loaded.
TEST_F(SoundManagerTest, FinishedSoundsAreReleasedAndTheirFollowersToldOnTheMainThread) {
    RecordingGainListener follower;
    Add(SoundKindVoice, "v01", 2205, true);
    Add(SoundKindSe, "kept", 2205, false);
    Add(SoundKindSe, "loaded", 2205, true);
    Add(SoundKindSe, "paused", 44100, true);
    m_manager.AddGainListener("v01", &follower);
    m_manager.AddGainListener("v01", &follower);  // a pair occurs once
    m_manager.Play("v01", 0);
    m_manager.Play("kept", 0);
    m_manager.Play("paused", 0);
    // The pair was added twice, so one call shows that duplicates are ignored.
    m_manager.NotifyGainListeners();
    ASSERT_EQ(follower.calls.size(), 1u);
    m_manager.PauseCategory(SoundKindSe);
    // PauseCategory stopped all effects in place. Playing this one again lets it run out, while
    // the sound named paused stays paused.
    m_manager.Play("kept", 0);
    Mix(4410);
    Ticks(1);
    EXPECT_FALSE(m_manager.IsLoaded("v01"));
    EXPECT_TRUE(m_manager.IsLoaded("kept"));    // not released when stopped
    EXPECT_TRUE(m_manager.IsLoaded("loaded"));  // never started
    EXPECT_TRUE(m_manager.IsLoaded("paused"));
    EXPECT_EQ(follower.calls.size(), 1u);  // the timer tells nobody itself
    m_manager.NotifyGainListeners();
    ASSERT_EQ(follower.calls.size(), 2u);
    // Level 0 with position -1 marks the end of the sound and cannot be taken for a normal report.
    EXPECT_EQ(follower.calls[1], (std::pair<uint16_t, int32_t>{0, -1}));
    m_manager.NotifyGainListeners();
    EXPECT_EQ(follower.calls.size(), 2u);
}

TEST_F(SoundManagerTest, FollowersHearLevelAndPositionAndMayRemoveThemselves) {
    RecordingGainListener lips;
    RecordingGainListener box;
    Add(SoundKindVoice, "v01", 44100, false);
    Add(SoundKindVoice, "v02", 44100, false);
    m_manager.AddGainListener("v01", &lips);
    m_manager.AddGainListener("v02", &lips);
    m_manager.AddGainListener("v01", &box);
    m_manager.AddGainListener("none", &box);
    // Removes the listener from inside its own callback, so the manager has to allow its list to
    // change while it is calling.
    lips.onCall = [&] { m_manager.RemoveGainListener(&lips); };
    m_manager.Play("v01", 0);
    Mix(4425);  // a quarter period past 100 ms: the crest of the tone
    m_manager.NotifyGainListeners();
    // The listener follows both v01 and v02, and removal drops both pairs; otherwise a second call
    // would come for v02.
    ASSERT_EQ(lips.calls.size(), 1u);  // removed itself after the first call
    // The pair with the unknown name none yields no call.
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_NEAR(box.calls[0].first, 16383, 800);
    // 4425 frames are about 100.3 ms, reported as whole milliseconds.
    EXPECT_EQ(box.calls[0].second, 100);
    m_manager.RemoveGainListener(&box);
    m_manager.NotifyGainListeners();
    EXPECT_EQ(box.calls.size(), 1u);
}

TEST_F(SoundManagerTest, RemovingAFollowerDropsItsQueuedEndNotice) {
    RecordingGainListener follower;
    Add(SoundKindSe, "se", 2205, true);
    m_manager.AddGainListener("se", &follower);
    m_manager.Play("se", 0);
    Mix(4410);
    // Releases the sound and queues its end notice. Removing the listener afterwards has to clear
    // the queue too, or NotifyGainListeners would call an object that may be gone.
    Ticks(1);
    EXPECT_FALSE(m_manager.IsLoaded("se"));
    m_manager.RemoveGainListener(&follower);
    m_manager.NotifyGainListeners();
    EXPECT_TRUE(follower.calls.empty());
}

// Contrasts with a sound that ends by itself: explicit unloading drops the listener pairs and
// sends no end notice.
TEST_F(SoundManagerTest, UnloadAndReleaseAllForgetFollowersWithoutTellingThem) {
    RecordingGainListener follower;
    Add(SoundKindSe, "a", 2205, false);
    Add(SoundKindSe, "b", 2205, false);
    Add(SoundKindBgm, "m", 2205, false);
    m_manager.AddGainListener("a", &follower);
    m_manager.AddGainListener("b", &follower);
    // Leaves a fade entry for b, which unloading has to remove together with the sound.
    m_manager.FadeOut("b", 500);
    m_manager.UnloadCategory(SoundKindSe);
    EXPECT_EQ(m_manager.FadeCount(), 0u);
    EXPECT_TRUE(m_manager.IsLoaded("m"));
    m_manager.ReleaseAll();
    EXPECT_FALSE(m_manager.IsLoaded("m"));
    m_manager.NotifyGainListeners();
    EXPECT_TRUE(follower.calls.empty());
}

// Adds a save database with its own schema; the sounds themselves still come from the fixture's
// game folder.
class SoundManagerSaveTest : public AudioTest::SoundManagerFixture {
protected:
    SoundManagerSaveTest() { TestSupport::OpenWithSchema(m_save, "savedata"); }
    SQLite::Connection m_save;
};

// The BGM and looping effects are saved; the one-shot click and the voice, though looping, are
// not. Loading also clears what is in the manager, so those two are gone afterwards.
TEST_F(SoundManagerSaveTest, SavesTheBgmAndLoopingEffectsAndBringsThemBack) {
    Add(SoundKindBgm, "bgm01", 44100, true);
    Add(SoundKindSe, "rain", 44100, true);
    Add(SoundKindSe, "click", 44100, true);
    Add(SoundKindVoice, "v01", 44100, true);
    m_manager.Play("bgm01", 0);
    m_manager.Play("rain", 1);
    m_manager.Play("click", 0);
    m_manager.Play("v01", 1);
    m_manager.PauseCategory(SoundKindBgm);
    // An older row under the same id. The count of 2 below shows that saving replaces the rows of
    // that id instead of adding to them.
    TestSupport::ExecuteScript(m_save, "INSERT INTO sounddata VALUES (3, 'old', 1, 1, 0);");
    m_manager.SaveSoundData(m_save, 3);
    EXPECT_EQ(TestSupport::QueryInt(m_save, "SELECT COUNT(*) FROM sounddata WHERE playdata_id = 3"), 2);
    EXPECT_EQ(TestSupport::QueryText(m_save, "SELECT filename FROM sounddata WHERE type = 0"), "bgm01");
    EXPECT_EQ(TestSupport::QueryInt(m_save, "SELECT is_pause FROM sounddata WHERE type = 0"), 1);
    EXPECT_EQ(TestSupport::QueryInt(m_save, "SELECT loop FROM sounddata WHERE filename = 'rain'"), 1);

    m_manager.LoadSoundData(3, m_save);
    EXPECT_TRUE(m_manager.IsLoaded("bgm01"));
    EXPECT_TRUE(m_manager.IsLoaded("rain"));
    EXPECT_FALSE(m_manager.IsLoaded("click"));
    EXPECT_FALSE(m_manager.IsLoaded("v01"));
    // The pause flag is restored as well, so the BGM comes back paused while the effect plays.
    EXPECT_EQ(State("bgm01"), Sound::Paused);
    EXPECT_EQ(State("rain"), Sound::Playing);
    EXPECT_EQ(m_manager.FindSound("rain")->GetLoopRequested(), 1);
}

TEST_F(SoundManagerSaveTest, AFadingBgmIsNotSavedAndAPlayingOneComesBackPlaying) {
    Add(SoundKindBgm, "bgm01", 44100, true);
    m_manager.Play("bgm01", 0);
    m_manager.FadeOut("bgm01", 1000);
    m_manager.SaveSoundData(m_save, 1);
    EXPECT_EQ(TestSupport::QueryInt(m_save, "SELECT COUNT(*) FROM sounddata"), 0);
    // Loading the name again replaces the fading sound, so the second save sees one that simply
    // plays.
    Add(SoundKindBgm, "bgm01", 44100, true);
    m_manager.Play("bgm01", 0);
    m_manager.SaveSoundData(m_save, 1);
    m_manager.LoadSoundData(1, m_save);
    EXPECT_EQ(State("bgm01"), Sound::Playing);
}

TEST_F(SoundManagerSaveTest, RowsThatLeaveTheSoundFolderOrHaveAnotherKindAreSkipped) {
    WriteSound(SoundKindBgm, "bgm01", Tone(4410));
    WriteSound(SoundKindVoice, "v01", Tone(4410));
    // This file exists where both escaping names lead from the effects folder, so a load without a
    // check of the name would succeed.
    m_dir.Write("Resource/Sound/escape.ogg", TestSupport::EncodeOggTone(Tone(4410)));
    TestSupport::ExecuteScript(m_save,
                               "INSERT INTO sounddata VALUES (2, 'bgm01', 0, 1, 0);"
                               "INSERT INTO sounddata VALUES (2, 'v01', 2, 1, 0);"
                               "INSERT INTO sounddata VALUES (2, '..\\escape', 1, 1, 0);"
                               "INSERT INTO sounddata VALUES (2, '../escape', 1, 1, 0);"
                               "INSERT INTO sounddata VALUES (2, 'missing', 1, 1, 0);"
                               "INSERT INTO sounddata VALUES (2, 'bgm01', 7, 1, 0);");
    TestSupport::LogCapture log;
    m_manager.LoadSoundData(2, m_save);
    // One good row loads although the others are refused, so a bad row does not end the loading.
    EXPECT_TRUE(m_manager.IsLoaded("bgm01"));
    EXPECT_FALSE(m_manager.IsLoaded("v01"));
    EXPECT_FALSE(m_manager.IsLoaded("..\\escape"));
    EXPECT_FALSE(m_manager.IsLoaded("../escape"));
    EXPECT_TRUE(log.Contains("sounddata row skipped"));
}

TEST_F(SoundManagerSaveTest, AFailedWriteKeepsTheOldRows) {
    Add(SoundKindBgm, "bgm01", 44100, true);
    // The trigger refuses the new row after the old one is in place. The old row has to survive,
    // so deleting and inserting must succeed or fail together.
    TestSupport::ExecuteScript(m_save,
                               "INSERT INTO sounddata VALUES (4, 'old', 0, 1, 0);"
                               "CREATE TRIGGER refuse BEFORE INSERT ON sounddata WHEN NEW.filename = 'bgm01' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    m_manager.SaveSoundData(m_save, 4);
    EXPECT_EQ(TestSupport::QueryText(m_save, "SELECT filename FROM sounddata WHERE playdata_id = 4"), "old");
}

}  // namespace
