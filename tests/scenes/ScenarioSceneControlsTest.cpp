// The story's controls on real frames and real input: the text box's jump, auto and skip buttons, the
// box hidden by a right click and shown again by a left click that goes no further, a button decided
// while the glossary pop-up is open, and the fade after a called screen keeping clicks away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/input/InputManager.h"
#include "engine/objects/ColorBoard.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/states/KeyWaitState.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/MarkCommands.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/StoryWorld.h"

namespace {

using TestSupport::RgbNear;

// The story waits here for a click, as after a page.
std::vector<std::string>& g_reached = TestSupport::MarkJournal();

constexpr uint32_t kSky = 0xFF3060C0u;
constexpr uint32_t kWindow = 0xFF203040u;
constexpr uint32_t kGrey = 0xFF808080u;

struct Spot {
    int x, y;
};
// Where the parts of the text box and the click button lie on the 320 x 180 game.
constexpr Spot kAuto{20, 155}, kSkip{70, 155}, kJump{120, 155}, kWindowSpot{250, 130}, kCgButton{290, 20};

class StoryControls : public TestSupport::StoryWorld {
protected:
    void PrepareStory() override {
        g_reached.clear();
        m_input = std::make_unique<Input::InputManager>();
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        m_devices = devices.get();
        ASSERT_TRUE(m_input->Initialize(std::move(devices)));
        Input::AddListener<Input::IMouseListener>(m_input->m_mouseListeners, m_scenes.get());
        Input::AddListener<Input::IKeyboardListener>(m_input->m_keyboardListeners, m_scenes.get());

        PutPicture("UI\\button.png", 40, 80, kGrey);
        PutPicture("UI\\window.png", 320, 60, kWindow);
        PutPicture("UI\\mark.png", 8, 8, TestSupport::kWhite);
        PutPicture("Background\\sky.png", 320, 180, kSky);
        PutSound(Audio::SoundKindBgm, "theme", 441000);
        m_tree->Put("Object\\UI\\tb_button.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "button", "name": "tb", "image": "button.png",
            "cells": {"normal": [0, 0, 40, 20], "hover": [0, 20, 40, 20],
                      "decided": [0, 40, 40, 20], "disabled": [0, 60, 40, 20]}})"));
        m_tree->Put("Layout\\tb_main.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "window", "image": "window.png", "cell": [0, 0, 320, 60], "x": 0, "y": 120},
            {"type": "button", "file": "tb_button.qmobj#tbU_AUTO", "x": 10, "y": 150},
            {"type": "button", "file": "tb_button.qmobj#tbU_SKIP", "x": 60, "y": 150},
            {"type": "button", "file": "tb_button.qmobj#tbU_JUMP", "x": 110, "y": 150},
            {"type": "board", "name": "mode_normal", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 200, "y": 150},
            {"type": "board", "name": "mode_skip", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 210, "y": 150},
            {"type": "board", "name": "mode_auto", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 220, "y": 150}]})"));
        m_tree->Put("Layout\\tb_icon.qmlay", TestSupport::LayoutFileBytes(R"({"records": []})"));
        m_tree->Put("Layout\\cg_click.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "button", "file": "tb_button.qmobj#cg_click", "x": 270, "y": 10}]})"));
        struct Setting::TextBoxSetting::TextBox entry;
        entry.Type = "dialogue";
        entry.Font.Name = "メイリオ";
        entry.Font.Size = 16;
        entry.Font.ForeColor = TestSupport::kWhite;
        entry.TextPosition = {10, 125};
        entry.NameFont = entry.Font;
        entry.Object = "tb_main";
        entry.IconFile = "tb_icon";
        m_settings.TextBox.TextBox.push_back(entry);
        m_settings.System.CgClick = "cg_click";
        m_preference.jumpmode = 1;
        m_preference.screenfade = 0;
    }
    void TearDown() override {
        Input::RemoveListener<Input::IMouseListener>(m_input->m_mouseListeners, m_scenes.get());
        Input::RemoveListener<Input::IKeyboardListener>(m_input->m_keyboardListeners, m_scenes.get());
        StoryWorld::TearDown();
    }

    // The story with its sky, its music and the click button shown, waiting for a click.
    void StartStory(const std::string& then = "<testcheckpoint value=\"two\">") {
        ASSERT_EQ(Run("<bgm name=\"theme\">\n<set position=\"背景下\" object=\"sky.png\">\n"
                      "<testcheckpoint value=\"one\">\n" +
                      then),
                  Scenario::StateKeyWait);
        m_box->ShowNow();
        Story().ShowEventGraphicClickButton(0);
        Frames(2);
    }
    // One frame as the program runs it: the input first.
    void InputFrame() {
        m_input->Update();
        Frame();
    }
    void InputFrames(int count) {
        for (int i = 0; i < count; ++i) InputFrame();
    }
    void PointAt(Spot spot) {
        m_devices->pointerX = spot.x;
        m_devices->pointerY = spot.y;
        InputFrame();
    }
    // A left click there; `after` frames let a decide effect end.
    void Click(Spot spot, int after = 20) {
        PointAt(spot);
        m_devices->buttons[0] = 0x80;
        InputFrame();
        m_devices->buttons[0] = 0;
        InputFrames(after + 1);
    }
    void RightClick(Spot spot, int after = 20) {
        PointAt(spot);
        m_devices->buttons[1] = 0x80;
        InputFrame();
        m_devices->buttons[1] = 0;
        InputFrames(after + 1);
    }
    Controls::Button* BoxButton(const char* name) const { return m_box->FindButton(name); }
    int PartVisible(const char* name) const { return m_box->m_mainLayout.FindPart(name)->m_visible; }
    int Mode() const { return Story().m_conductor.displayMode; }
    Objects::ColorBoard* JumpBoard() const {
        return dynamic_cast<Objects::ColorBoard*>(
            Objects().FindInLayer(Objects::Layers::Mostfront, "_jumpboard_"));
    }

    std::unique_ptr<Input::InputManager> m_input;
    TestSupport::FakeInputDevices* m_devices = nullptr;
};

TEST_F(StoryControls, TheJumpButtonCoversTheStoryInBlackUntilTheJumpEnds) {
    StartStory();
    ASSERT_TRUE(RgbNear(Picture().Pixel(100, 60), kSky));
    ASSERT_TRUE(RgbNear(Picture().Pixel(kWindowSpot.x, kWindowSpot.y), kWindow));
    ASSERT_EQ(m_effects->Start("フェードイン開始", "", "ff0000", &Story()),
              Effects::EffectManager::StartResult::Started);
    ASSERT_EQ(EffectsNamed("フェードイン開始"), 1);

    Click(kJump);
    EXPECT_EQ(Mode(), Scenario::DisplayJump);
    EXPECT_EQ(EffectsNamed("フェードイン開始"), 0);
    EXPECT_EQ(m_sound->FindSound("theme"), nullptr) << "every sound is released";
    EXPECT_EQ(Objects().Find("sky.png"), nullptr);
    ASSERT_NE(JumpBoard(), nullptr);
    EXPECT_EQ(m_box->m_held, 1);
    Frames(10);  // the cover has faded in
    const Platform::Image black = Picture();
    for (Spot spot : {Spot{100, 60}, kWindowSpot, kAuto, kCgButton})
        EXPECT_TRUE(RgbNear(black.Pixel(spot.x, spot.y), TestSupport::kBlack)) << spot.x << "," << spot.y;

    // While it jumps, the buttons, the click button and the story's wait hear nothing: no press, release
    // or move reaches them (a move over a button would light it up).
    auto* wait = dynamic_cast<Scenario::KeyWaitState*>(Story().m_conductor.GetState(Scenario::StateKeyWait));
    ASSERT_NE(wait, nullptr);
    auto* cgButton = dynamic_cast<Controls::Button*>(Story().m_cgClickLayout.FindPart("cg_click"));
    ASSERT_NE(cgButton, nullptr);
    Story().m_conductor.stateId = Scenario::StateKeyWait;
    for (Spot spot : {kCgButton, kAuto, Spot{100, 60}}) {
        m_devices->pointerX = spot.x;
        m_devices->pointerY = spot.y;
        m_input->m_bAcceptInput = 1;
        m_input->Update();
        m_devices->buttons[0] = 0x80;
        m_input->Update();
        m_devices->buttons[0] = 0;
        m_input->Update();
        EXPECT_FALSE(wait->advance) << spot.x;
        EXPECT_TRUE(Story().m_pendingButtonName.empty()) << spot.x;
        EXPECT_EQ(cgButton->m_state, Controls::Button::Normal) << spot.x;
        EXPECT_EQ(BoxButton("tbU_AUTO")->m_state, Controls::Button::Normal) << spot.x;
    }
    RightClick({100, 60});
    Click({100, 60});
    EXPECT_EQ(m_box->m_transitionState, Objects::TextBox::kHidden) << "the box waits for the jump's end";
    EXPECT_TRUE(RgbNear(Picture().Pixel(kWindowSpot.x, kWindowSpot.y), TestSupport::kBlack));

    // The choice ends the jump: the cover fades out and goes, the box comes back with its jump locked.
    Story().LeaveJumpMode();
    Story().m_conductor.displayMode = Scenario::DisplayNormal;
    Frames(30);
    EXPECT_EQ(JumpBoard(), nullptr);
    EXPECT_EQ(m_box->m_transitionState, Objects::TextBox::kShown);
    EXPECT_EQ(m_box->m_held, 0);
    EXPECT_EQ(BoxButton("tbU_JUMP")->m_enabled, 0);
    EXPECT_EQ(m_play.jumpLock, 1);
    EXPECT_TRUE(RgbNear(Picture().Pixel(kWindowSpot.x, kWindowSpot.y), kWindow));
}

TEST_F(StoryControls, WithJumpModeOffTheJumpButtonDoesNothing) {
    m_preference.jumpmode = 0;
    StartStory();
    EXPECT_EQ(BoxButton("tbU_JUMP")->m_enabled, 0);
    Story().OnTextBoxButton("tbU_JUMP");
    EXPECT_EQ(Mode(), Scenario::DisplayNormal);
    EXPECT_EQ(JumpBoard(), nullptr);
    EXPECT_NE(Objects().Find("sky.png"), nullptr);
    Frames(2);
    EXPECT_TRUE(RgbNear(Picture().Pixel(100, 60), kSky));
}

TEST_F(StoryControls, AutoAndSkipButtonsSwitchTheModeItsMarksAndTheirPressedLook) {
    m_preference.skipmode = 1;
    // The clock stands still, so the page never ends by itself, in auto mode either.
    StartStory("あいうえお<pb>\nかきくけこ<pb>");
    Click(kAuto);
    EXPECT_EQ(Mode(), Scenario::DisplayAuto);
    EXPECT_EQ(PartVisible("mode_auto"), 1);
    EXPECT_EQ(PartVisible("mode_normal"), 0);
    EXPECT_EQ(BoxButton("tbU_AUTO")->m_selected, 1);
    EXPECT_EQ(BoxButton("tbU_SKIP")->m_selected, 0);

    // On the skip button the press stops auto mode, and the release starts skipping.
    ASSERT_EQ(Story().m_conductor.stateId, Scenario::StateTextWait);
    Click(kSkip);
    EXPECT_EQ(Mode(), Scenario::DisplaySkipAll);
    EXPECT_EQ(PartVisible("mode_skip"), 1);
    EXPECT_EQ(PartVisible("mode_auto"), 0);
    EXPECT_EQ(PartVisible("mode_normal"), 0);
    EXPECT_EQ(BoxButton("tbU_SKIP")->m_selected, 1);
    EXPECT_EQ(BoxButton("tbU_AUTO")->m_selected, 0);
    EXPECT_EQ(BoxButton("tbU_AUTO")->m_state, Controls::Button::Normal);

    // The skip ran to the end of the script; a click there stops it.
    Click(kSkip);
    EXPECT_EQ(Mode(), Scenario::DisplayNormal);
    EXPECT_EQ(PartVisible("mode_skip"), 0);
    EXPECT_EQ(PartVisible("mode_normal"), 1);
    EXPECT_EQ(BoxButton("tbU_SKIP")->m_selected, 0);
}

TEST_F(StoryControls, ARightClickHidesTheBoxAndClickButtonAndTheNextLeftClickOnlyShowsThem) {
    StartStory();
    ASSERT_EQ(g_reached, std::vector<std::string>{"one"});
    ASSERT_TRUE(RgbNear(Picture().Pixel(kCgButton.x, kCgButton.y), kGrey));
    RightClick({100, 60}, 30);
    EXPECT_EQ(m_box->m_transitionState, Objects::TextBox::kHidden);
    EXPECT_EQ(Story().m_cgClickLayout.m_visible, 0);
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(kWindowSpot.x, kWindowSpot.y), kSky));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCgButton.x, kCgButton.y), kSky));

    Click({100, 60}, 30);
    EXPECT_EQ(m_box->m_transitionState, Objects::TextBox::kShown);
    EXPECT_EQ(Story().m_cgClickLayout.m_visible, 1);
    EXPECT_EQ(g_reached, std::vector<std::string>{"one"}) << "the click did not turn the page";
    picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(kWindowSpot.x, kWindowSpot.y), kWindow));
    EXPECT_TRUE(RgbNear(picture.Pixel(kCgButton.x, kCgButton.y), kGrey));

    Click({100, 60});
    EXPECT_EQ(g_reached, (std::vector<std::string>{"one", "two"}));
}

TEST_F(StoryControls, AButtonDecidedWhileTheGlossaryIsOpenRunsOnTheFrameItHasClosed) {
    StartStory();
    Click(kAuto, 0);  // its decide effect runs
    Story().m_tipsBox.m_state = Objects::TipsBox::kOpen;
    InputFrames(30);
    EXPECT_EQ(Story().m_pendingButtonName, "tbU_AUTO");
    EXPECT_EQ(Mode(), Scenario::DisplayNormal);

    PointAt({100, 60});
    m_devices->buttons[0] = 0x80;
    InputFrame();
    EXPECT_EQ(Mode(), Scenario::DisplayNormal);
    m_devices->buttons[0] = 0;
    InputFrame();  // the release closes the pop-up, which has closed by the end of this frame
    EXPECT_EQ(Story().m_tipsBox.m_state, Objects::TipsBox::kClosed);
    EXPECT_EQ(Mode(), Scenario::DisplayAuto);
    EXPECT_TRUE(Story().m_pendingButtonName.empty());
    EXPECT_EQ(g_reached, std::vector<std::string>{"one"}) << "the closing click went no further";
}

TEST_F(StoryControls, WithTheScreenFadeOnClicksAreIgnoredForTheSixteenFadeFramesAfterACalledScreen) {
    m_preference.screenfade = 1;
    StartStory();
    auto* screen = new Scenes::Scene();  // owned by the scene manager
    m_scenes->CallScene(screen, &Story());
    InputFrames(20);
    ASSERT_EQ(m_scenes->m_pCurrentScene, screen);
    PointAt({100, 60});
    m_scenes->ReturnToParent(screen);

    // A right press on any frame of the fade would hide the text box.
    for (int frame = 1; frame <= 16; ++frame) {
        m_devices->buttons[1] = frame % 2 == 1 ? 0x80 : 0;
        InputFrame();
        ASSERT_EQ(m_scenes->m_pCurrentScene, &Story());
        ASSERT_EQ(m_box->m_transitionState, Objects::TextBox::kShown) << "fade frame " << frame;
    }
    m_devices->buttons[1] = 0x80;
    InputFrame();
    EXPECT_NE(m_box->m_transitionState, Objects::TextBox::kShown) << "once the fade is over";
}

}  // namespace
