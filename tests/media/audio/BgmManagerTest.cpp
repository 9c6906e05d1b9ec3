/*
 * Checks how a screen key picks the background music from a database table, and what the request
 * history remembers of it. The fixture fills the table, writes the named tones to disk and loads
 * the mapping. The tests then request music by key, mix audio to move the play position, and read
 * state and position back from the sound manager, which the BGM manager reaches without being
 * handed it.
 */
#include <gtest/gtest.h>

#include "engine/core/sqlite/Connection.h"
#include "engine/media/audio/BgmManager.h"
#include "tests/media/audio/SoundManagerFixture.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using Audio::Sound;
using Audio::SoundKindBgm;

class BgmManagerTest : public AudioTest::SoundManagerFixture {
protected:
    BgmManagerTest() {
        TestSupport::OpenWithSchema(m_game, "gamedata");
        TestSupport::ExecuteScript(m_game,
                                   "INSERT INTO bgm VALUES ('TitleScene', 'title');"
                                   "INSERT INTO bgm VALUES ('SaveLoadScene', 'title');"
                                   "INSERT INTO bgm VALUES ('ConfigScene', 'calm');"
                                   "INSERT INTO bgm VALUES ('ConfigScene', 'second');"
                                   "INSERT INTO bgm VALUES ('Escape', '..\\Voice01\\a');");
        for (const char* name : {"title", "calm", "second"}) WriteSound(SoundKindBgm, name, Tone(44100));
        m_bgm.Load(m_game);
    }

    float Position(const std::string& name) { return m_manager.GetPosition(name); }

    SQLite::Connection m_game;
    Audio::BgmManager m_bgm;
};

TEST_F(BgmManagerTest, ReadsTheTableAndTheFirstRowOfAKeyWins) {
    // Five rows leave three entries: the second ConfigScene row is ignored and the Escape row is
    // dropped.
    EXPECT_EQ(m_bgm.Files().size(), 3u);
    EXPECT_EQ(m_bgm.Files().at("ConfigScene"), "calm");
    EXPECT_EQ(m_bgm.Files().count("Escape"), 0u);  // a name that leaves the BGM folder
    SQLite::Connection empty;
    ASSERT_EQ(empty.Open(":memory:"), 1);
    // Loading again replaces the mapping, so a database without the table leaves it empty instead
    // of keeping the three old entries.
    m_bgm.Load(empty);  // no bgm table
    EXPECT_TRUE(m_bgm.Files().empty());
}

TEST_F(BgmManagerTest, AKeyWithoutARowLeavesTheMusicPlaying) {
    m_bgm.PlayByKey("TitleScene");
    EXPECT_EQ(State("title"), Sound::Playing);
    Mix(4410);
    m_bgm.PlayByKey("NameEntryScene");
    EXPECT_EQ(State("title"), Sound::Playing);
    // 4410 frames at 44100 Hz are 100 ms; a restart caused by the unknown key would show as 0
    // here.
    EXPECT_FLOAT_EQ(Position("title"), 100.0f);
    EXPECT_EQ(m_bgm.History().size(), 1u);
}

TEST_F(BgmManagerTest, TwoScreensWithTheSameMusicStartItAgain) {
    m_bgm.PlayByKey("TitleScene");
    Mix(4410);
    m_bgm.PlayByKey("SaveLoadScene");
    EXPECT_EQ(State("title"), Sound::Playing);
    EXPECT_FLOAT_EQ(Position("title"), 0.0f);
    EXPECT_EQ(m_bgm.History().size(), 1u);  // repeats collapse
    m_bgm.PlayByKey("ConfigScene");
    EXPECT_FALSE(m_manager.IsLoaded("title"));
    EXPECT_EQ(State("calm"), Sound::Playing);
    EXPECT_EQ(m_bgm.History().back(), "calm");
}

TEST_F(BgmManagerTest, PlayLastBringsBackTheLastRequestFromItsBeginning) {
    // With an empty history nothing is loaded or started.
    m_bgm.PlayLast();
    EXPECT_FALSE(m_manager.IsLoaded("title"));
    m_bgm.PlayByKey("TitleScene");
    Mix(8820);
    m_manager.StopCategory(SoundKindBgm);
    m_bgm.PlayLast();
    EXPECT_EQ(State("title"), Sound::Playing);
    EXPECT_FLOAT_EQ(Position("title"), 0.0f);
    EXPECT_TRUE(m_manager.FindSound("title")->GetReleaseWhenStopped());
}

}  // namespace
