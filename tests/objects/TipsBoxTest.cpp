// The glossary pop-up: opened by an entry's name, closed by the next click, with its sounds.
#include <gtest/gtest.h>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/TipsBox.h"
#include "tests/objects/TextDisplayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// Sets up a closed box with one glossary entry, 行灯, read from an in-test database. The entry's
// variable name, 辞書01, is both the name passed to Show and the system variable whose value marks
// it as unlocked.
class TipsBoxTest : public ObjectsTest::TextDisplayFixture {
protected:
    void SetUp() override {
        TextDisplayFixture::SetUp();
        // These two names must match OpenSEFile and CloseSEFile below, because the tests ask
        // IsPlaying for them.
        PutSoundEffect("open");
        PutSoundEffect("close");
        Finish();
        TestSupport::OpenWithSchema(m_game, "gamedata");
        auto insert = SQLite::Prepare(
            "INSERT INTO tips (kanatype, kana, word, explain, variablename) VALUES (0, 'あ', ?, ?, ?)",
            m_game);
        ASSERT_TRUE(insert);
        insert->BindText(1, "行灯");
        insert->BindText(2, "灯りの<br>道具");
        insert->BindText(3, "辞書01");
        ASSERT_TRUE(insert->Execute());
        // Loading comes after the insert, so that the entry is there when Show looks it up.
        m_variables.Initialize(m_game);
        m_tips.Load(m_game);

        Setting::TipsSetting& tips = m_settings.Tips;
        tips.WordFont = Font(22);
        tips.WordPoint = {40, 30};
        tips.ExplainFont = Font(16);
        tips.ExplainPoint = {40, 70};
        tips.OpenSEFile = "open";
        tips.CloseSEFile = "close";
        m_settings.System.DebugWindow = 1;
        m_box.Initialize();
    }

    SQLite::Connection m_game;
    Variable::SystemVariableManager m_variables;
    GameData::TipsManager m_tips;
    Objects::TipsBox m_box;
};

TEST_F(TipsBoxTest, ShowOpensTheEntryUnlocksItAndPlaysTheOpenSound) {
    // Show only gets as far as kOpening; the next Update makes it kOpen.
    m_box.Show("辞書01");
    EXPECT_EQ(m_box.m_state, Objects::TipsBox::kOpening);
    EXPECT_EQ(m_variables.GetValue("辞書01"), 1);
    EXPECT_TRUE(IsPlaying("open"));
    EXPECT_EQ(m_box.m_title.m_text, "行灯");
    EXPECT_EQ(m_box.m_title.m_x, 40.0f);
    // The explanation breaks only at its tag, 15 pixels down, or as far as its letters need to keep
    // the lines apart: 20 for these of 16 pixels.
    ASSERT_EQ(m_box.m_explanation.m_letters.size(), 5u);
    // The tag yields no letter: three letters before it and two after make five, so index 3 is the
    // first letter of the second line. Its position is relative to the text, hence x 0 and not 40.
    EXPECT_EQ(m_box.m_explanation.m_letters[3]->m_y, 20);
    EXPECT_EQ(m_box.m_explanation.m_letters[3]->m_x, 0);

    // Drawn from the next update at the box's alpha, no letter-by-letter reveal.
    m_box.Update();
    EXPECT_EQ(m_box.m_state, Objects::TipsBox::kOpen);
    BeginFrame();
    m_box.Draw();
    const Platform::Image frame = EndFrame();
    EXPECT_EQ(LetterAlphas(m_box.m_title), (std::vector<int>{255, 255}));
    // Counts the non-black pixels in a 50x30 area starting at WordPoint. The threshold is low so
    // that the exact glyph shapes don't matter.
    int ink = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 40; x < 90; ++x) ink += (frame.Pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(ink, 40);

    // Shown again while open: the texts stay, the entry and the sound go round again.
    m_variables.SetValue("辞書01", 0);
    m_box.m_title.m_letters.front()->m_x = 7;
    m_box.Show("辞書01");
    EXPECT_EQ(m_box.m_state, Objects::TipsBox::kOpening);
    EXPECT_EQ(m_box.m_title.m_letters.front()->m_x, 7);
    EXPECT_EQ(m_variables.GetValue("辞書01"), 1);
}

TEST_F(TipsBoxTest, UnknownNameChangesNothingAndWritesOneLine) {
    TestSupport::LogCapture log;
    m_box.Show("辞書99");
    EXPECT_EQ(m_box.m_state, Objects::TipsBox::kClosed);
    EXPECT_TRUE(m_box.m_title.m_letters.empty());
    EXPECT_FALSE(IsPlaying("open"));
    // The capture starts after SetUp, so the single line comes from Show.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "不明なTIPSです。(辞書99)");
}

TEST_F(TipsBoxTest, CloseTakesTheClickOfTheFrameAndPlaysEvenWhenClosed) {
    // Pending input that Close must use up, so that the same click or wheel turn isn't acted on
    // again in this frame.
    m_input.m_bAcceptInput = 1;
    m_input.m_wheelDelta = 120;
    m_box.Close();
    EXPECT_EQ(m_input.m_bAcceptInput, 0);
    EXPECT_EQ(m_input.m_wheelDelta, 0);
    EXPECT_TRUE(IsPlaying("close"));

    // Closing also takes two steps: Close asks for it, and the following Update reaches kClosed
    // and drops the letters.
    m_box.Show("辞書01");
    m_box.Update();
    m_box.Close();
    m_box.Update();
    EXPECT_EQ(m_box.m_state, Objects::TipsBox::kClosed);
    EXPECT_TRUE(m_box.m_title.m_letters.empty());
    BeginFrame();
    m_box.Draw();
    const Platform::Image frame = EndFrame();
    // This point lies inside the title area where the opening test finds ink.
    EXPECT_EQ(frame.Pixel(50, 45) & 0xFFFFFF, 0u);
}

}  // namespace
