// The commands that end a page, wait, and show, hide or switch the text boxes, through the real
// conductor: the state each returns and what it leaves in the box, the scene and the play record.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

class PageCommands : public TestSupport::ScriptWorld {
protected:
    Objects::TextBox* Dialogue() const { return Box("dialogue"); }
};

TEST_F(PageCommands, WaitsForATimeOrAKeyByItsAttributes) {
    struct Case {
        const char* tag;
        int state;
        uint32_t length;
    };
    // Only the exact word true makes it a key wait; "yes" leaves a timed wait of length 0. A time
    // that is unreadable or negative counts as 0, and one too large is held at 2147483647, the
    // largest int.
    const Case cases[] = {
        {"<wait>", StatePlaying, 0},
        {"<wait time=\"500\">", StateTimeWait, 500},
        {"<wait key=\"true\">", StateKeyWait, 0},
        {"<wait time=\"500\" key=\"true\">", StateKeyWait, 500},
        {"<wait key=\"yes\">", StateTimeWait, 0},
        {"<wait time=\"soon\">", StateTimeWait, 0},
        {"<wait time=\"-300\">", StateTimeWait, 0},
        {"<wait time=\"99999999999\">", StateTimeWait, 2147483647u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A wait that does nothing plays on (to the page that follows its line).
        Script("wait", std::string(c.tag) + "\n<test>\n");
        Conductor().Start("wait");
        // Taken before the frame, which moves the clock on by 20 ms before the command notes its
        // start.
        const uint32_t started = m_clock.Now() + 20;
        EXPECT_EQ(Frame(), c.state);
        EXPECT_EQ(Conductor().waitLength, c.length);
        EXPECT_EQ(Conductor().waitStart, started);
    }
    // A timed wait ends after its time.
    Script("timed", "<wait time=\"100\">\n<test>\n");
    Conductor().Start("timed");
    EXPECT_EQ(Frame(), StateTimeWait);
    // At 20 ms a frame, 100 ms pass in about 5 frames; the limit of 20 keeps a wait that does not
    // end from hanging the test.
    EXPECT_EQ(FramesWhile(StateTimeWait, 20), StatePlaying);
    EXPECT_EQ(FramesWhile(StatePlaying), StateStopped);
}

TEST_F(PageCommands, APageBreakWaitsForTheTextRecordsThePageAndClearsTheNextOne) {
    ASSERT_NE(HistoryManager::instance, nullptr);
    // The history may hold pages already, so only the difference is checked.
    const int before = HistoryManager::instance->GetCount();
    Script("page", "＠先生\nおはよう<pb>\n次<pb>\n");
    EXPECT_EQ(Play("page"), StateTextWait);
    EXPECT_EQ(Dialogue()->m_messageText.m_text, "おはよう");
    EXPECT_TRUE(Conductor().clearPagePending);
    EXPECT_EQ(Conductor().waitStart, m_clock.Now());
    ASSERT_EQ(HistoryManager::instance->GetCount(), before + 1);

    // In a choice block the page stays for the next one; in jump mode the break does nothing.
    m_world->playData->selectItem = 1;
    Script("kept", "あ<pb>\n<test>\n");
    EXPECT_EQ(Play("kept"), StateTextWait);
    EXPECT_FALSE(Conductor().clearPagePending);
    m_world->playData->selectItem = 0;
    Conductor().displayMode = DisplayJump;
    // Here the tag opens the block inside the script, with selectItem back at 0. Had the break
    // waited, Play would give StateTextWait instead of running on to the stop.
    Script("jumping", "<selectitem>あ<pb></selectitem>\n<test>\n");
    EXPECT_EQ(Play("jumping"), StateStopped);
}

TEST_F(PageCommands, TheTextBoxCommandHidesAndShowsByTheBoxState) {
    struct Case {
        const char* what;
        const char* tag;
        const char* current;
        int before;
        int state;
        int after;
        int held;
        int scriptVisible;
        const char* currentAfter;
    };
    using B = Objects::TextBox;
    // StatePlaying in a row means that the command did not wait. Only a change of the box waits:
    // hiding one already hidden, or showing one already shown, goes straight on. The word off
    // hides; the other words tried, or none, show.
    const Case cases[] = {
        {"hiding a shown box waits", "<textbox visible=\"off\">", "dialogue", B::kShown, StateTextBoxWait,
         B::kHiding, 1, 0, "dialogue"},
        {"hiding a hidden box", "<textbox visible=\"off\">", "dialogue", B::kHidden, StatePlaying, B::kHidden,
         0, 0, "dialogue"},
        {"hiding a box kept hidden", "<textbox visible=\"off\">", "dialogue", B::kKeptHidden, StatePlaying,
         B::kKeptHidden, 0, 0, "dialogue"},
        {"showing a hidden box waits", "<textbox>", "dialogue", B::kHidden, StateTextBoxWait, B::kShowing, 0,
         1, "dialogue"},
        {"any other word shows", "<textbox visible=\"no\">", "dialogue", B::kShown, StatePlaying, B::kShown,
         0, 1, "dialogue"},
        {"showing goes back to the dialogue box", "<textbox visible=\"on\">", "monologue", B::kShown,
         StateTextBoxWait, B::kShowing, 0, 1, "dialogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialogue box starts hidden in each row, so that the monologue row sees it begin to
        // show. The row's own state is written after this, or HideNow would undo it.
        Dialogue()->HideNow();
        Dialogue()->m_held = 0;
        Box(c.current)->m_transitionState = c.before;
        m_scene->m_currentTextBoxName = c.current;
        // The opposite of what the row expects, so a pass proves that the command wrote the flag:
        // an expected 1 starts from 0.
        m_scene->m_bTextBoxBase = 1 - c.scriptVisible;
        Script("box", std::string(c.tag) + "\n<test>\n");
        Conductor().Start("box");
        // Named again after Start, so that the frame begins with the row's box whatever Start
        // chose.
        m_scene->m_currentTextBoxName = c.current;
        // A command that plays on reaches the test page in the same frame, so StatePlaying in the
        // table shows here as StateStopped.
        EXPECT_EQ(Frame(), c.state == StatePlaying ? StateStopped : c.state);
        EXPECT_EQ(m_scene->m_currentTextBoxName, c.currentAfter);
        EXPECT_EQ(m_scene->GetCurrentTextBox()->m_transitionState, c.after);
        EXPECT_EQ(m_scene->GetCurrentTextBox()->m_held, c.held);
        EXPECT_EQ(m_scene->m_bTextBoxBase, c.scriptVisible);
    }
}

TEST_F(PageCommands, TheMonologueAndTheBoxTypeSwitchBoxesAndWaitForThem) {
    Script("monologue", "<monologue background=\"off\">\n<test>\n");
    EXPECT_EQ(Play("monologue"), StateTextBoxWait);
    EXPECT_EQ(m_scene->m_currentTextBoxName, "monologue");
    EXPECT_EQ(Box("monologue")->m_transitionState, Objects::TextBox::kShowing);
    EXPECT_EQ(m_scene->m_bTextBoxBase, 0);
    // Script lines count from 0: this tag stands on the first line, and the one on the third line
    // below gives m_speakerLine 2.
    EXPECT_EQ(m_world->playData->scriptLine, 0);
    EXPECT_EQ(FramesWhile(StateTextBoxWait), StatePlaying);
    EXPECT_EQ(Box("monologue")->m_transitionState, Objects::TextBox::kShown);

    // Goes on from the monologue box shown by the script before. The closing tag starts hiding it
    // but leaves it the current one; the textboxtype command in the next script makes the switch
    // to dialogue.
    Script("end", "\n</monologue>\n<test>\n");
    EXPECT_EQ(Play("end"), StateTextBoxWait);
    EXPECT_EQ(m_scene->m_currentTextBoxName, "monologue");
    EXPECT_EQ(Box("monologue")->m_transitionState, Objects::TextBox::kHiding);

    Script("type", "\n\n<textboxtype type=\"dialogue\">\n<test>\n");
    EXPECT_EQ(Play("type"), StateTextBoxWait);
    EXPECT_EQ(m_scene->m_currentTextBoxName, "dialogue");
    EXPECT_EQ(Dialogue()->m_speakerLine, 2);
    EXPECT_EQ(Dialogue()->m_transitionState, Objects::TextBox::kShowing);
}

TEST_F(PageCommands, AGlossaryWordIsUnlockedWhenTheStoryShowsIt) {
    DeclareSystemVariable("TIPS_01", 0);
    {
        // The connection lives only in this block, so it is closed before Load reads the new row
        // through the world's own connection.
        SQLite::Connection writer;
        ASSERT_EQ(writer.Open((m_world->ModuleFolder() + "gamedata.qmed").c_str()), 1);
        ASSERT_TRUE(SQLite::Prepare("INSERT INTO tips (variablename, word) VALUES ('TIPS_01', '語')", writer)
                        ->Execute());
    }
    m_tips->Load(m_world->databases->gameDataBase);
    Script("tip", "<tips name=\"TIPS_01\">語</tips>\n<test>\n");
    EXPECT_EQ(Play("tip"), StateStopped);
    // The name is empty again once the tag is closed; the region that covers the word keeps it.
    EXPECT_TRUE(Dialogue()->m_tipName.empty());
    EXPECT_EQ(Dialogue()->m_tipsRegions.size(), 1u);
    EXPECT_EQ(Dialogue()->m_tipsRegions.begin()->second.tipName, "TIPS_01");
    // From the 0 declared at the top to 1: showing the word is enough, with no click.
    EXPECT_EQ(m_world->systemVariables->GetValue("TIPS_01"), 1);
}

}  // namespace
