// The scenario scene's own work around its conductor: its text boxes, the display modes its buttons
// switch, the input that stops auto and skip, the text box a load restores, and the resume line.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/ResourceTree.h"

namespace {

// Drives a scenario scene directly through its handlers, over a small script and settings that the
// fixture prepares. The entries built here go into the settings before the scene initialises,
// since its text boxes are made from them. A test then sets the conductor's state, a preference or
// a saved value, calls one handler and reads back what it left. The play data, preference, input
// and read marks are shared by scene and test, so what a test writes there is what the handler
// sees.
struct Setting::TextBoxSetting::TextBox Entry(const std::string& type, int isSlide = 0) {
    struct Setting::TextBoxSetting::TextBox entry;
    entry.Type = type;
    entry.IsSlide = isSlide;
    return entry;
}

// The scene is the last member and is also released in TearDown, so the managers it works with
// outlive it.
class Story : public testing::Test {
protected:
    void SetUp() override {
        // Four entries give two boxes: history gets none, and the second dialogue repeats a type
        // already there. The two dialogue entries differ in IsSlide so that a test can tell which
        // one was used.
        settings.TextBox.TextBox = {Entry("dialogue", 1), Entry("history"), Entry("dialogue", 0),
                                    Entry("monologue")};
        tree.Put("Scenario\\story.qm",
                 "＠a\n"                  // 0
                 "あ<pb>\n"               // 1
                 "<voice file=\"v1\">\n"  // 2
                 "＠b\n"                  // 3
                 "い<pb>\n");             // 4
        tree.Finish();
        marks.SetTextLinePrefixes("");
        scene = std::make_unique<Scenes::ScenarioScene>();
        scene->Initialize();
    }
    void TearDown() override {
        // The fixture owns this scene through a unique_ptr, so it has to make the Initialize and
        // Finalize calls itself.
        scene->Finalize();
        scene.reset();
    }

    Setting::SettingManager settings;
    TestSupport::ResourceTree tree{0};
    Variable::Preference preference;
    Variable::PlayData play;
    Input::InputManager input;
    Scenario::AlreadyReadTextManager marks;
    std::unique_ptr<Scenes::ScenarioScene> scene;
};

TEST_F(Story, MakesOneBoxPerTypeWithoutTheBacklogsAndStartsOnTheDialogue) {
    ASSERT_EQ(scene->m_textBoxes.size(), 2u);
    EXPECT_EQ(scene->m_textBoxes.count("history"), 0u);
    ASSERT_NE(scene->GetCurrentTextBox(), nullptr);
    EXPECT_EQ(scene->GetCurrentTextBox()->m_name, "dialogue");
    EXPECT_EQ(scene->GetCurrentTextBox()->m_transitionKind, Objects::TextBox::kSlide);  // the first entry's
    EXPECT_EQ(scene->GetCurrentTextBox()->GetConductor(), &scene->m_conductor);
    EXPECT_EQ(scene->m_conductor.owner, scene.get());
    EXPECT_EQ(scene->m_bTextBoxBase, 1);
}

TEST_F(Story, TheTextBoxALoadNamesBecomesCurrentOnce) {
    struct Case {
        const char* value;
        const char* current;
    };
    // The cases run in order on one scene: the empty name keeps the monologue chosen by the case
    // before it.
    const Case cases[] = {{"monologue", "monologue"}, {"", "monologue"}, {"dialogue", "dialogue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        play.textValues[Variable::PlayData::kTextBoxNameKey] = c.value;
        scene->Update();
        EXPECT_EQ(scene->m_currentTextBoxName, c.current);
        // The name is emptied once taken, so a later Update does not switch the box again.
        EXPECT_EQ(play.textValues[Variable::PlayData::kTextBoxNameKey], "");
    }
}

TEST_F(Story, TheModeButtonsSwitchAutoAndSkip) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    box->m_scriptFile = "story";
    box->m_speakerLine = 3;
    marks.ScanScript("story");
    struct Case {
        const char* what;
        const char* button;
        int skipmode;
        bool pageRead;
        int modeBefore;
        int modeAfter;
    };
    // With skipmode 1 the skip button skips even an unread page; with 0 it needs a read page and
    // otherwise leaves the mode alone. Pressing it during a skip returns to normal, whichever skip
    // is running.
    const Case cases[] = {
        {"auto on", "tbU_AUTO", 0, false, Scenario::DisplayNormal, Scenario::DisplayAuto},
        {"auto off", "tbU_AUTO", 0, false, Scenario::DisplayAuto, Scenario::DisplayNormal},
        {"auto from a skip", "tbU_AUTO", 0, false, Scenario::DisplaySkipRead, Scenario::DisplayAuto},
        {"skip everything", "tbU_SKIP", 1, false, Scenario::DisplayNormal, Scenario::DisplaySkipAll},
        {"skip read text on a read page", "tbU_SKIP", 0, true, Scenario::DisplayNormal,
         Scenario::DisplaySkipRead},
        {"no skip of read text on an unread page", "tbU_SKIP", 0, false, Scenario::DisplayNormal,
         Scenario::DisplayNormal},
        {"skip off", "tbU_SKIP", 0, false, Scenario::DisplaySkipAll, Scenario::DisplayNormal},
        {"an unknown button does nothing", "tbU_NONE", 0, false, Scenario::DisplayAuto,
         Scenario::DisplayAuto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preference.skipmode = c.skipmode;
        // Written in each case, also as 0, because a mark set by an earlier case would still be
        // there.
        marks.SetFlag("story", 3, c.pageRead ? 1 : 0);
        scene->m_conductor.displayMode = c.modeBefore;
        input.m_bAcceptInput = 1;
        scene->m_pendingButtonName = c.button;
        scene->OnTextBoxButton(c.button);
        EXPECT_EQ(scene->m_conductor.displayMode, c.modeAfter);
        EXPECT_TRUE(scene->m_pendingButtonName.empty());
        EXPECT_EQ(input.m_bAcceptInput, 0);  // the click was the button's
    }
}

TEST_F(Story, AClickOrKeyStopsAutoAndSkipAndGoesNoFurther) {
    for (int mode : {Scenario::DisplayAuto, Scenario::DisplaySkipRead, Scenario::DisplaySkipAll}) {
        SCOPED_TRACE(mode);
        scene->m_conductor.displayMode = mode;
        scene->m_conductor.stateId = Scenario::StateTextWait;
        // Opened again for each mode, since the click before has closed it.
        input.m_bAcceptInput = 1;
        scene->OnLeftButtonDown({5, 5});
        EXPECT_EQ(scene->m_conductor.displayMode, Scenario::DisplayNormal);
        EXPECT_EQ(input.m_bAcceptInput, 0);
    }
    // Not while a called scene is awaited.
    scene->m_conductor.displayMode = Scenario::DisplayAuto;
    scene->m_conductor.stateId = Scenario::StateSceneWait;
    input.m_bAcceptInput = 1;
    scene->OnKeyDown(28);
    EXPECT_EQ(scene->m_conductor.displayMode, Scenario::DisplayAuto);
}

TEST_F(Story, ALoadedGameResumesOnTheVoiceOfItsSpeakerLine) {
    struct Case {
        const char* script;
        int line;
        int resume;
    };
    const Case cases[] = {
        {"story", 0, 0},    // no position: the first line
        {"story", 3, 2},    // the line before is a voice tag: it plays again
        {"story", 4, 4},    // anything else stays
        {"story", 2, 2},    //
        {"story", 40, 40},  // beyond the end: as saved
        {"story", -3, 0},   // a damaged line number
        {"missing", 3, 3},  // a script that is not there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.script << " " << c.line);
        EXPECT_EQ(Scenes::ScenarioScene::ResumeLine(c.script, c.line), c.resume);
    }
}

TEST_F(Story, AScriptNameFromTheSaveThatLeavesTheScenarioFolderIsNotOpened) {
    tree.Put("Module\\secret.qm", "<pb>\n");
    // Script names carry no extension, so from the Scenario folder this one would lead to
    // Module\secret.qm.
    play.scriptFile = "..\\Module\\secret";
    play.scriptLine = 0;
    scene->ResumeFromPlayData();
    EXPECT_EQ(scene->m_conductor.stateId, Scenario::StateStopped);
    EXPECT_FALSE(scene->m_conductor.IsParsingAhead());
    EXPECT_TRUE(scene->m_conductor.runQueue.IsEmpty());
}

}  // namespace
