// Naming the heroine: names typed through real SDL text events (ASCII, kana, kanji, a composition
// committed and one cancelled), the edits' activation, the empty-name rule, and the hand-over to the
// story, whose script lines receive the names and nothing that could change what a line means.
#include <gtest/gtest.h>

#include "engine/app/MainFrame.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/screens/NameEntryScene.h"
#include "engine/screens/TitleScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/ElementText.h"
#include "tests/support/ScreenWorld.h"
#include "tests/support/TextEvents.h"

namespace {

// Each test begins in the name entry reached by a real click on the title, so the title is still
// there as the scene it was opened from.
class NameEntry : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Setting::TextEditSetting& edit = m_save->settings->TextEdit;
        edit.Font.Name = "ＭＳ ゴシック";
        edit.Font.Size = 20;
        edit.Font.ForeColor = 0xFFFFFFFFu;
        edit.TextureFile = "UI\\button.png";
        edit.BaseSize.Width = 140;
        edit.BaseSize.Height = 30;
        PutLayout("Nameentry", {Button("nameentry_ok", 100, 300), Button("nameentry_reset", 200, 300),
                                Board("textbox_firstname", 100, 100), Board("textbox_lastname", 100, 200),
                                Button("!_back", 500, 400)});
        PutLayout("title", {Button("title_Start", 100, 100)});
        Register<Scenes::TitleScene>("TitleScene");
        Register<Scenes::NameEntryScene>("NameEntryScene");
        Register<Scenes::FennaFennaScenarioScene>("FennaFennaScenarioScene");
        m_save->settings->System.StartScriptFile = "start";
        // The script's name matches StartScriptFile above. Its one line uses both names, family
        // name first, so the last test can see what the story makes of them.
        Put("Scenario\\start.qm", "%family%%name%です。\n");
        // The two rows start out empty and must exist before the system variables are loaded
        // below. The last test reads the names back under these keys.
        for (const char* key : {"lastfirstname", "lastfamilyname"}) {
            SQLite::StatementPtr insert = SQLite::Prepare("INSERT INTO keyvalue (key, value) VALUES (?, '')",
                                                          m_save->databases->saveDataBase);
            ASSERT_TRUE(insert && insert->BindText(1, key) == 1 && insert->Execute());
        }
        m_save->systemVariables->Load(m_save->databases->saveDataBase);
        m_events = std::make_unique<TestSupport::TextEvents>(m_window.Id(), m_frame);

        m_title = Start("TitleScene");
        Frame();
        ClickPart(m_title->m_layout, "title_Start");
        // The cast gives null if the click did not lead to the name entry, and the check below
        // then stops the test before its body runs.
        m_entry = dynamic_cast<Scenes::NameEntryScene*>(Current());
        ASSERT_NE(m_entry, nullptr);
    }
    void TearDown() override {
        ScreenWorld::TearDown();
        m_events.reset();
    }

    // Flushing delivers the event before the helper returns, so a test can look at the edit's text
    // straight away.
    void Type(const std::string& text) {
        m_events->Type(text);
        m_events->Flush();
    }
    void Compose(const std::string& text) {
        m_events->Compose(text, 0, 0);
        m_events->Flush();
    }
    // Kana and kanji come from the input method: a composition shown, then committed.
    void Commit(const std::string& text) {
        Compose(text);
        Type(text);
    }
    // Each key press is flushed by itself, so the edit handles one deletion at a time.
    void Backspaces(int count) {
        for (int i = 0; i < count; ++i) {
            m_events->Backspace();
            m_events->Flush();
        }
    }
    // Presses five pixels inside the edit's top-left corner, well within its 140 by 30 area.
    void PressEdit(Controls::TextEdit& edit) {
        Click(static_cast<int>(edit.m_x) + 5, static_cast<int>(edit.m_y) + 5, 1);
    }
    // Acts on whichever edit is active, so a test presses the one it means first. Six deletions
    // may be more than the text holds: on "Ab" two of them remove letters and four find the edit
    // empty, which does no harm.
    void ClearActiveEdit() { Backspaces(6); }

    CMainFrame m_frame;
    std::unique_ptr<TestSupport::TextEvents> m_events;
    Scenes::Scene* m_title = nullptr;
    Scenes::NameEntryScene* m_entry = nullptr;
};

TEST_F(NameEntry, TheFamilyEditTakesTypingFirstAndAPressMovesTheInput) {
    Controls::TextEdit& given = m_entry->givenNameEdit;
    Controls::TextEdit& family = m_entry->familyNameEdit;
    EXPECT_EQ(given.GetText(), Scenes::NameEntryScene::kDefaultGivenName);
    EXPECT_EQ(family.GetText(), Scenes::NameEntryScene::kDefaultFamilyName);
    // No edit has been pressed yet, so this also shows that the family edit is active when the
    // scene opens.
    ClearActiveEdit();
    Type("Ab");
    EXPECT_EQ(family.GetText(), "Ab");
    EXPECT_EQ(given.GetText(), Scenes::NameEntryScene::kDefaultGivenName);

    PressEdit(given);
    EXPECT_EQ(given.m_active, 1);
    EXPECT_EQ(family.m_active, 0);
    ClearActiveEdit();
    // Two commits in a row add to the text: the second goes after the first and does not replace
    // it.
    Commit("ゆき");
    Commit("雪");
    EXPECT_EQ(given.GetText(), "ゆき雪");
    EXPECT_EQ(family.GetText(), "Ab");

    // Enter ends the typing of an edit with text; an empty active edit stays active.
    m_entry->OnKeyUp(Platform::Dik::Return);
    // The edit held text, so Return ended its typing. The family edit below is emptied first, and
    // the same kind of key leaves it active.
    EXPECT_EQ(given.m_active, 0);
    PressEdit(family);
    ClearActiveEdit();
    m_entry->OnKeyUp(Platform::Dik::NumpadEnter);
    EXPECT_EQ(family.m_active, 1);
}

TEST_F(NameEntry, ACommittedCompositionIsTypedAndACancelledOneLeavesNothing) {
    Controls::TextEdit& family = m_entry->familyNameEdit;
    ClearActiveEdit();
    // The second composition takes the place of the first, as when kana are converted to kanji.
    // Neither belongs to the edit's text until the commit, so the name appears once.
    Compose("みずき");
    Compose("水樹");
    Type("水樹");
    EXPECT_EQ(family.GetText(), "水樹");
    Compose("か");
    Compose("");  // the player cancelled: the batch ends without a commit
    EXPECT_EQ(family.GetText(), "水樹");
    EXPECT_EQ(family.m_ime.m_composing, 0);

    // Reset in the middle of a composition: the composition is dropped and the defaults come back.
    Compose("ゆ");
    // Makes sure a composition really is open before the reset, or the check that it was dropped
    // would prove nothing.
    EXPECT_EQ(family.m_ime.m_composing, 1);
    ClickPart(m_entry->m_layout, "nameentry_reset");
    EXPECT_EQ(family.m_ime.m_composing, 0);
    EXPECT_EQ(family.GetText(), Scenes::NameEntryScene::kDefaultFamilyName);
    EXPECT_EQ(m_entry->givenNameEdit.GetText(), Scenes::NameEntryScene::kDefaultGivenName);
    // Reset also puts the input back in the family edit, as when the scene opens.
    EXPECT_EQ(family.m_active, 1);
    EXPECT_EQ(m_entry->givenNameEdit.m_active, 0);
    // The letter lands directly behind the default name, so nothing of the dropped composition is
    // left in between.
    Type("x");
    EXPECT_EQ(family.GetText(), std::string(Scenes::NameEntryScene::kDefaultFamilyName) + "x");
}

TEST_F(NameEntry, OkWithAnEmptyNameOnlyActivatesThatEdit) {
    Controls::TextEdit& given = m_entry->givenNameEdit;
    PressEdit(given);
    ClearActiveEdit();
    // Moves the input away from the empty edit. Otherwise it would be active already, and the
    // check could not show that OK activated it.
    PressEdit(m_entry->familyNameEdit);
    ClickPart(m_entry->m_layout, "nameentry_ok");
    EXPECT_EQ(Current(), m_entry);
    EXPECT_EQ(given.m_active, 1);
    // The refused OK must not have stored anything either.
    EXPECT_TRUE(m_save->playData->givenName.empty());

    // The same rule the other way round: now the family name is empty, and the given name gets a
    // letter so that it is not the one refused.
    PressEdit(m_entry->familyNameEdit);
    ClearActiveEdit();
    PressEdit(given);
    Type("A");
    ClickPart(m_entry->m_layout, "nameentry_ok");
    EXPECT_EQ(Current(), m_entry);
    EXPECT_EQ(m_entry->familyNameEdit.m_active, 1);
}

TEST_F(NameEntry, OkStartsTheStoryWithTheNamesAndTheTitleGoes) {
    ClearActiveEdit();
    // Four characters go in and four come out: "<", ">" and the quote each become "・" while the b
    // stays, which gives "・b・・".
    Type("<b>\"");  // everything a script would read as a tag or a quote
    PressEdit(m_entry->givenNameEdit);
    ClearActiveEdit();
    Commit("ゆ");
    // Both slashes are replaced, and so is the full-width ＠ that follows, so "ゆ//＠" becomes
    // "ゆ・・・".
    Type("//");
    Commit("＠");
    ClickPart(m_entry->m_layout, "nameentry_ok");

    auto* story = dynamic_cast<Scenes::FennaFennaScenarioScene*>(Current());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->m_conductor.GetParser().GetScriptName(), "start");
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u) << "neither the name entry nor the title is left behind";
    EXPECT_EQ(story->m_pParent, nullptr);
    EXPECT_EQ(m_save->playData->familyName, "・b・・");
    EXPECT_EQ(m_save->playData->givenName, "ゆ・・・");
    // The names go to the system variables as well as to the play data, already in their replaced
    // form.
    EXPECT_EQ(m_save->systemVariables->GetString("lastfamilyname"), "・b・・");
    EXPECT_EQ(m_save->systemVariables->GetString("lastfirstname"), "ゆ・・・");

    // The story's lines receive the names as letters only, in any line that uses them.
    Scenario::ElementCollector queue;
    // A parser separate from the story's reads the same script, so the test can inspect its
    // elements without disturbing the running scene.
    Scenario::ScenarioParser parser(&queue);
    ASSERT_TRUE(parser.Open("start"));
    parser.ParseNext();
    std::vector<Scenario::Element*> elements = TestSupport::Drain(queue);
    // Joins the values of the letter elements in queue order and passes over other kinds, so a
    // character taken as markup would be missing from the result.
    std::string letters;
    for (const Scenario::Element* element : elements)
        if (element->name == "letter") letters += element->attributes.at("value");
    EXPECT_EQ(letters, "・b・・ゆ・・・です。\n");
    // The drained elements are plain pointers that the test has to delete itself.
    TestSupport::DeleteAll(elements);
}

}  // namespace
