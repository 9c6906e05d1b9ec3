// The game's choice state on the real conductor: a script's choice shown in the choice menu, decided
// by the keys or the mouse, the chosen block run, and the chosen item's affection points added.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/states/StateId.h"
#include "game/objects/FennaFennaTextBox.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;
namespace Dik = Platform::Dik;

constexpr const char* kChoice =
    "＠先生\n"                                                           // 0
    "どうする？<select>\n"                                               // 1
    "<case value=\"行く\" block=\"go\" name=\"好感度\" point=\"10\">\n"  // 2
    "<case value=\"待つ\" block=\"stay\" point=\"5\" argument=\"x\">\n"  // 3
    "</select>\n"                                                        // 4
    "<block name=\"go\">\n"                                              // 5
    "<value name=\"r\" value=\"+1\">\n"                                  // 6
    "<test>\n"                                                           // 7
    "<block name=\"stay\">\n"                                            // 8
    "<value name=\"r\" value=\"+10\">\n"                                 // 9
    "<test>\n";                                                          // 10

// Fixture that writes small layouts and pictures, starts the game's scenario scene on them and
// drives it frame by frame. A test calls OpenChoice, lets m_input accept input, sends keys or
// mouse events straight to the conductor, then calls DecideAndPlay and checks the variables and
// play data left behind.
class ChoiceState : public TestSupport::ScriptWorld {
protected:
    void SetUp() override {
        m_gameWidth = 1024;
        m_gameHeight = 576;
        // The resources are read when the scene starts: written before the world's set-up ends.
        ScriptWorld::SetUp();
    }
    // Files, settings and variables are put in place first and the scene is created last, so that
    // it finds them all. The affection variable starts at 40, so a gain of 10 shows as 50 and
    // can't be mistaken for a plain assignment of the points.
    Scenes::ScenarioScene* MakeScene() override {
        WriteResources();
        m_world->settings->TextBox.TextBox[0].Object = "tb_fenna";
        m_world->settings->System.SelectBoxSe = "";
        m_world->settings->Select.Font.Name = "メイリオ";
        m_world->settings->Select.Font.Size = 22;
        DeclarePlayVariable("好感度", 40);
        DeclarePlayVariable("対象好感度", 0);
        DeclarePlayVariable("r", 0);
        return new Scenes::FennaFennaScenarioScene();
    }
    void Put(const std::string& relative, const std::string& bytes) const {
        m_world->Dir().Write("game/Resource/" + relative, bytes);
    }
    void WriteResources() const {
        Put("Texture/UI/dot.png",
            TestSupport::MakeImage(4, 4, [](int, int) { return 0xFF000000u; }).EncodePng());
        Put("Texture/UI/select.png",
            TestSupport::MakeImage(600, 480, [](int, int) { return 0xFF3060C0u; }).EncodePng());
        Put("Texture/UI/button.png",
            TestSupport::MakeImage(40, 80, [](int, int) { return 0xFF808080u; }).EncodePng());
        Put("Texture/UI/gauge.png",
            TestSupport::MakeImage(100, 322, [](int, int) { return 0xFFFF0000u; }).EncodePng());
        Put("Object/UI/select_button.qmobj",
            TestSupport::ObjectFileBytes(Platform::TextCodec::Cp932ToUtf8(R"({
            "type": "button", "name": "adv_select", "image": "select.png", "effect": "拡大",
            "cells": {"normal": [0, 0, 600, 100], "hover": [0, 100, 600, 100],
                      "decided": [0, 200, 600, 100], "disabled": [0, 300, 600, 100]}})")));
        Put("Object/UI/tb_button.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "button", "name": "tb", "image": "button.png",
            "cells": {"normal": [0, 0, 40, 20], "hover": [0, 20, 40, 20],
                      "decided": [0, 40, 40, 20], "disabled": [0, 60, 40, 20]}})"));
        // The one-item scripts use this layout with its single box, the two-item script
        // ADV_select2. There the second box sits 110 pixels lower, which leaves a gap of 10
        // between buttons 100 pixels high.
        Put("Layout/ADV_select1.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "adv_select_box01", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 0}]})"));
        Put("Layout/ADV_select2.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "adv_select_box01", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 0},
            {"type": "board", "name": "adv_select_box02", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 0, "y": 110}]})"));
        // Both boxes get the same contents, placed relative to the box; the offset of each box
        // comes from the menu layout.
        for (const char* box : {"ADV_select_Box01", "ADV_select_Box02"})
            Put(std::string("Layout/") + box + ".qmlay", TestSupport::LayoutFileBytes(R"({"records": [
                {"type": "button", "file": "select_button.qmobj", "x": 200, "y": 130},
                {"type": "board", "name": "adv_select_textbox", "image": "dot.png", "cell": [0, 0, 4, 4], "x": 260, "y": 160}]})"));
        // The part after the # is the name under which DialogueButton finds each button, so three
        // buttons can share one object file.
        Put("Layout/tb_fenna.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "button", "file": "tb_button.qmobj#tbU_AUTO", "x": 100, "y": 530},
            {"type": "button", "file": "tb_button.qmobj#tbU_SKIP", "x": 150, "y": 530},
            {"type": "button", "file": "tb_button.qmobj#tbU_JUMP", "x": 200, "y": 530},
            {"type": "board", "name": "player_life", "image": "gauge.png", "cell": [0, 0, 100, 46], "x": 300, "y": 400}]})"));
    }

    // Plays the choice script until the menu is open for the player.
    void OpenChoice() {
        Script("choice", kChoice);
        ASSERT_EQ(Play("choice"), StateChoice);
        Objects::SelectObject* menu = Conductor().GetCurrentChoiceMenu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 40 && menu->GetState() != Objects::SelectObject::kOpen; ++i) DrawnFrame();
        ASSERT_EQ(menu->GetState(), Objects::SelectObject::kOpen);
        DrawnFrame();
    }
    // A frame drawn too: drawing gives the menu's buttons their alpha.
    int DrawnFrame() {
        const int state = Frame();
        BeginFrame();
        m_scene->Draw(Device());
        EndFrame();
        return state;
    }
    // Works in two phases: it draws frames until the conductor leaves the choice state, at most
    // 60, then lets the chosen block run while the state is playing. The callers expect
    // StateStopped, reached at the block's test tag.
    int DecideAndPlay() {
        for (int i = 0; i < 60 && Conductor().stateId == StateChoice; ++i) DrawnFrame();
        return FramesWhile(StatePlaying);
    }
    Controls::Button* DialogueButton(const char* name) const { return Box("dialogue")->FindButton(name); }
    Objects::FennaFennaTextBox* Gauge() const {
        return dynamic_cast<Objects::FennaFennaTextBox*>(Box("dialogue"));
    }

    Input::InputManager m_input;
};

TEST_F(ChoiceState, ShowsTheItemsAndLocksTheModeButtonsUntilTheDecision) {
    m_world->preference->jumpmode = 1;
    OpenChoice();
    const Objects::SelectObject& menu = *Conductor().GetCurrentChoiceMenu();
    ASSERT_EQ(menu.m_boxes.size(), 2u);
    EXPECT_EQ(menu.m_boxes[0]->m_text, "行く");
    // The case's argument is joined to its text with a semicolon, so value 待つ and argument x
    // become one string.
    EXPECT_EQ(menu.m_boxes[1]->m_text, "待つ;x");
    EXPECT_EQ(m_scene->m_currentTextBoxName, "dialogue");
    EXPECT_EQ(m_world->playData->jumpLock, 1);
    for (const char* name : {"tbU_AUTO", "tbU_SKIP", "tbU_JUMP"}) {
        ASSERT_NE(DialogueButton(name), nullptr) << name;
        DialogueButton(name)->m_enabled = 1;  // nothing enables them while the choice is open
    }
    // One frame is enough to undo the values forced to 1 above, which shows that the lock is kept
    // up while the choice is open and not just set once when it opens.
    DrawnFrame();
    for (const char* name : {"tbU_AUTO", "tbU_SKIP", "tbU_JUMP"})
        EXPECT_EQ(DialogueButton(name)->m_enabled, 0) << name;

    m_input.m_bAcceptInput = 1;
    Conductor().KeyDown(Dik::Return);
    EXPECT_EQ(DecideAndPlay(), StateStopped);
    EXPECT_EQ(PlayVariable("r"), 1);
    for (const char* name : {"tbU_AUTO", "tbU_SKIP", "tbU_JUMP"})
        EXPECT_EQ(DialogueButton(name)->m_enabled, 1) << name;
    EXPECT_EQ(m_world->playData->jumpLock, 0);
    EXPECT_TRUE(m_scene->m_caseItems.empty());
}

TEST_F(ChoiceState, TheKeysOrTheMouseDecideAndTheChosenItemsPointsAreAdded) {
    struct Case {
        const char* what;
        bool mouse;
        int r;
        int affection;
        int target;
        int flashing;
        int line;
    };
    // The target variable takes the new total, not the points: 40 + 10 gives 50 in both variables,
    // although the target started at 0.
    const Case cases[] = {
        // The first item names a variable: 40 + 10, also the target affection and the gauge.
        {"Return on the first item", false, 1, 50, 50, 1, 6},
        // The second has points but no variable: nothing changes, the gauge stays.
        {"a click on the second item", true, 10, 40, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass has to begin from the same values because the script adds to them: without the
        // reset the second case would start at 50 affection and r would end at 11.
        m_world->variables->SetValue("好感度", 40);
        m_world->variables->SetValue("対象好感度", 0);
        m_world->variables->SetValue("r", 0);
        Gauge()->m_flashing = 0;
        // Set to a non-zero value so that the 0 expected after the decision proves the field was
        // written.
        m_world->playData->selectItem = 1;
        OpenChoice();
        m_input.m_bAcceptInput = 1;
        if (c.mouse) {
            // y adds the button's 130 inside its box, the second box's offset of 110 and half the
            // button's height of 100. The sum, 290, lies within the second button's 240 to 340,
            // while the first button ends at 230. x 500 is the middle of 200 to 800.
            const Input::Point second{500, 130 + 110 + 50};
            Conductor().Move(second);
            Conductor().LButtonDown(second);
            Conductor().LButtonUp(second);
        } else {
            // Down and then Up lead back to the first item, so both arrows are used and the first
            // block must still be the one that runs.
            Conductor().KeyDown(Dik::Down);
            Conductor().KeyDown(Dik::Up);
            Conductor().KeyDown(Dik::Return);
        }
        EXPECT_EQ(DecideAndPlay(), StateStopped);
        EXPECT_EQ(PlayVariable("r"), c.r);
        EXPECT_EQ(PlayVariable("好感度"), c.affection);
        EXPECT_EQ(PlayVariable("対象好感度"), c.target);
        EXPECT_EQ(Gauge()->m_flashing, c.flashing);
        // A save now resumes at the chosen block.
        EXPECT_EQ(m_world->playData->scriptFile, "choice");
        EXPECT_EQ(m_world->playData->selectItem, 0);
        EXPECT_EQ(m_world->playData->scriptLine, c.line);
    }
}

TEST_F(ChoiceState, AMissingBlockEndsTheScriptAndAChoiceWithoutEnabledItemsIsReported) {
    Script("broken",
           "<select>\n<case value=\"無\" block=\"nowhere\">\n</select>\n<value name=\"r\" value=\"+1\">\n");
    ASSERT_EQ(Play("broken"), StateChoice);
    for (int i = 0; i < 40 && Conductor().GetCurrentChoiceMenu()->GetState() != Objects::SelectObject::kOpen;
         ++i)
        DrawnFrame();
    m_input.m_bAcceptInput = 1;
    Conductor().KeyDown(Dik::Return);
    EXPECT_EQ(DecideAndPlay(), StateStopped);
    EXPECT_EQ(PlayVariable("r"), 0);  // resumed at the end of the script, past every line
    EXPECT_EQ(m_world->playData->scriptLine, 4);

    Script("locked", "<select>\n<case value=\"無\" block=\"a\" enabled=\"false\">\n</select>\n");
    EXPECT_EQ(Play("locked"), StateChoice);
    EXPECT_TRUE(m_log.Contains("<select>：選択できる選択肢がありません。(1)"));
    for (int i = 0; i < 30; ++i) DrawnFrame();
    m_input.m_bAcceptInput = 1;
    Conductor().KeyDown(Dik::Return);
    for (int i = 0; i < 30; ++i) DrawnFrame();
    EXPECT_EQ(Conductor().stateId, StateChoice);  // it waits: nothing is chosen for the player
}

TEST_F(ChoiceState, AScriptThatCannotBeReopenedLeavesTheConductorStopped) {
    OpenChoice();
    // The file goes away while the menu is open, so the script loads normally and the failure
    // comes at the decision, when the conductor opens it again to reach the block.
    std::filesystem::remove(m_world->Dir().Path() / "game/Resource/Scenario/choice.qm");
    m_input.m_bAcceptInput = 1;
    Conductor().KeyDown(Dik::Return);
    for (int i = 0; i < 60 && Conductor().stateId == StateChoice; ++i) DrawnFrame();
    EXPECT_EQ(Conductor().stateId, StateStopped);
    EXPECT_TRUE(m_log.Contains("<select>：スクリプトを開き直せません。(choice)"));
    EXPECT_EQ(m_world->playData->selectItem, 0);
    // Further frames make sure that the stop lasts and nothing left over starts the script again.
    for (int i = 0; i < 5; ++i) DrawnFrame();
    EXPECT_EQ(Conductor().stateId, StateStopped);
    EXPECT_FALSE(Conductor().IsParsingAhead());
}

}  // namespace
