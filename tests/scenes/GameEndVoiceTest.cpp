#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/DataBaseManager.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/GameEndVoice.h"
#include "tests/media/audio/SoundManagerFixture.h"
#include "tests/support/SaveWorld.h"

namespace {

TEST(GameEndVoice, WaitEndsWithTheVoiceOrAtItsLimit) {
    struct Case {
        const char* what;
        int playingChecks;  // how many looks still find the voice; -1: it never ends
        uint32_t limitMs;
        bool ended;
        uint32_t sleptAtLeast, sleptAtMost;
    };
    const Case cases[] = {
        {"already gone at the first look", 0, 3000, true, 50, 50},
        {"ends after three looks", 3, 3000, true, 200, 200},
        {"never ends", -1, 3000, false, 3000, 3049},
        {"never ends, limit within one step", -1, 20, false, 50, 50},
        {"ends just before the limit", 19, 1000, true, 1000, 1000},
    };
    for (const Case& c : cases) {
        Platform::ManualClock clock(4000000000u);  // near the wrap: differences stay unsigned 32-bit
        uint32_t slept = 0;
        int looks = 0;
        const bool ended = Scenes::GameEndVoice::WaitForEnd(
            [&] { return c.playingChecks < 0 || looks++ < c.playingChecks; }, c.limitMs,
            [&](uint32_t ms) {
                slept += ms;
                clock.Advance(ms);
            });
        EXPECT_EQ(ended, c.ended) << c.what;
        EXPECT_GE(slept, c.sleptAtLeast) << c.what;
        EXPECT_LE(slept, c.sleptAtMost) << c.what;
    }
}

// The game's databases and a sound manager on an offline mixer: the test plays the timer's part.
class GameEndVoicePlay : public AudioTest::SoundManagerFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.Path() / "Module");
        const std::string game = (m_dir.Path() / "Module" / "gamedata.qmed").string();
        TestSupport::BuildDataBaseFile(game, {"gamedata_schema"});
        if (withVoice) {
            SQLite::Connection writer;
            ASSERT_EQ(writer.Open(game.c_str()), 1);
            ASSERT_TRUE(writer.Execute("INSERT INTO systemvoice (type, voice) VALUES (6, 'fen_bye01')"));
            ASSERT_TRUE(writer.Execute("INSERT INTO systemvoice (type, voice) VALUES (5, 'fen_other01')"));
        }
        databases.OpenGameDataBase();
        ASSERT_TRUE(databases.gameDataBase.IsOpen());
        WriteSound(Audio::SoundKindVoice, "fen_bye01", Tone(22050));  // half a second
        Add(Audio::SoundKindBgm, "dotM05", 44100 * 4, false);
        m_manager.Play("dotM05", 1);
    }

    // Sleeping lets `ms` pass on the clock, and the sound timer run when it is running.
    Scenes::GameEndVoice::Sleep Sleeper(bool timerRuns) {
        return [this, timerRuns](uint32_t ms) {
            slept += ms;
            clock.Advance(ms);
            if (!timerRuns) return;
            Mix(static_cast<int>(44100 * ms / 1000));
            Ticks(static_cast<int>(ms / 50));
        };
    }

    bool withVoice = true;
    IO::DataBaseManager databases;
    Platform::ManualClock clock{1000};
    uint32_t slept = 0;
};

TEST_F(GameEndVoicePlay, VoicePlaysToItsEndAfterEverySoundIsReleased) {
    bool voiceWasLoaded = false;
    auto sleep = Sleeper(true);
    EXPECT_TRUE(Scenes::GameEndVoice::Play([&](uint32_t ms) {
        voiceWasLoaded = voiceWasLoaded || m_manager.IsLoaded("fen_bye01");
        EXPECT_FALSE(m_manager.IsLoaded("dotM05"));  // the music went before the voice
        sleep(ms);
    }));
    EXPECT_TRUE(voiceWasLoaded);
    EXPECT_FALSE(m_manager.IsLoaded("fen_bye01"));
    EXPECT_GE(slept, 500u);                                    // not before the voice has played
    EXPECT_LT(slept, 500u + Scenes::GameEndVoice::kMarginMs);  // and as soon as it has ended
}

TEST_F(GameEndVoicePlay, VoiceThatNeverEndsIsWaitedForAtMostItsLengthAndTheMargin) {
    // No timer runs: nothing ever releases the voice.
    EXPECT_TRUE(Scenes::GameEndVoice::Play(Sleeper(false)));
    EXPECT_GE(slept, 500u + Scenes::GameEndVoice::kMarginMs);
    EXPECT_LT(slept, 500u + Scenes::GameEndVoice::kMarginMs + Scenes::GameEndVoice::kStepMs);
}

class GameEndVoiceWithout : public GameEndVoicePlay {
protected:
    GameEndVoiceWithout() { withVoice = false; }
};

TEST_F(GameEndVoiceWithout, GameWithoutAVoiceClosesAtOnceAndKeepsItsSounds) {
    EXPECT_FALSE(Scenes::GameEndVoice::Play(Sleeper(true)));
    EXPECT_EQ(slept, 0u);
    EXPECT_TRUE(m_manager.IsLoaded("dotM05"));
}

}  // namespace
