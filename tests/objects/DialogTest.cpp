// The confirmation dialog with a layout written by the tools: its veil and parts in a real frame, the
// answers with and without an info circle, where the pointer goes, and which mouse input it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Animation.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "tests/objects/controls/ControlDrawing.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"

namespace {

using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;

std::string ButtonFile(const std::string& name) {
    return TestSupport::ObjectFileBytes(R"({"type": "button", "name": ")" + name +
                                        R"(", "image": "button.png",
        "cells": {"normal": [0, 0, 40, 20], "hover": [40, 0, 40, 20], "decided": [80, 0, 40, 20],
                  "disabled": [120, 0, 40, 20]}})");
}

// A yes button at (40, 60), a no button at (100, 60) and, with `circle`, a no circle that plays two
// frames of two updates each.
std::string DialogLayout(bool circle) {
    std::string records = R"({"x": 40, "y": 60, "type": "button", "file": "yes.qmobj#adv_yes"},
                             {"x": 100, "y": 60, "type": "button", "file": "no.qmobj#adv_no"})";
    if (circle) records += R"(, {"x": 0, "y": 0, "type": "accessory", "file": "circle.qmobj"})";
    return TestSupport::LayoutFileBytes(R"({"records": [)" + records + "]}");
}

class DialogTest : public TestSupport::ControlDrawing {
protected:
    void SetUp() override {
        ControlDrawing::SetUp();
        m_tree.Put("Object\\UI\\yes.qmobj", ButtonFile("yes"));
        m_tree.Put("Object\\UI\\no.qmobj", ButtonFile("no"));
        m_tree.Put("Texture\\Accessory\\circle.png",
                   TestSupport::MakeImage(10, 10, [](int, int) { return kWhite; }).EncodePng());
        m_tree.Put("Object\\Accessory\\circle.qmobj", TestSupport::ObjectFileBytes(R"({"type": "accessory",
          "name": "info_circle_no", "image": "circle.png", "hotSpot": [0, 0], "cell": [0, 0, 10, 10],
          "animations": [{"name": "turn", "position": [0, 0], "frames": [{"duration": 1, "cell": [0, 0, 10, 10]},
                                                                         {"duration": 1, "cell": [0, 0, 10, 10]}]}]})"));
        m_tree.Put("Layout\\dialog.qmlay", DialogLayout(false));
        m_tree.Put("Layout\\circled.qmlay", DialogLayout(true));
        Setting::DialogueSetting& dialog = Setting::SettingManager::instance->Dialog;
        dialog.Object = "dialog";
        dialog.Position.X = 10;
        dialog.Position.Y = 10;
        dialog.Font.Name = "ＭＳ ゴシック";
        dialog.Font.Size = 16;
        dialog.Font.ForeColor = kGreen;
        dialog.Font.WithShadow = 0;
        dialog.Font.WithLine = 0;
        Setting::SettingManager::instance->System.BackgroundColor = kWhite;
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        m_mouse = devices.get();
        m_input.Initialize(std::move(devices));
        m_dialog = std::make_unique<Objects::Dialog>();
    }
    void TearDown() override {
        m_dialog.reset();
        ControlDrawing::TearDown();
    }

    // Opens the dialog and shows it once, as the scene manager does before the player can click: the
    // layout gives its parts its alpha when it draws them.
    void OpenAndShow(const std::string& name) {
        m_dialog->Open(name, "");
        BeginFrame();
        m_dialog->Draw();
        EndFrame();
    }

    Controls::Button* Part(const char* name) {
        return dynamic_cast<Controls::Button*>(m_dialog->m_layout.FindPart(name));
    }

    // Press and release over a point, then updates until an answer or `limit` updates; the updates run.
    int ClickAndCount(Input::Point at, int limit = 40) {
        m_dialog->OnLeftButtonDown(at);
        m_dialog->OnLeftButtonUp(at);
        for (int updates = 1; updates <= limit; ++updates) {
            m_dialog->Update();
            if (m_dialog->m_result != Objects::Dialog::Unanswered) return updates;
        }
        return -1;
    }

    Variable::Preference m_preference;
    Input::InputManager m_input;
    TestSupport::FakeInputDevices* m_mouse = nullptr;
    std::unique_ptr<Objects::Dialog> m_dialog;
};

TEST_F(DialogTest, TheVeilTheButtonsAndTheQuestionAreDrawn) {
    m_dialog->Open("GameEnd", "終わりますか？");
    EXPECT_EQ(m_dialog->m_dialogName, "GameEnd");
    BeginFrame();
    m_dialog->Draw();
    const Platform::Image frame = EndFrame();
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(150, 110), 0xFF7F7F7Fu, 2)) << "half-dark veil";
    EXPECT_EQ(frame.Pixel(50, 65), kRed);
    EXPECT_EQ(frame.Pixel(110, 65), kRed);
    int letters = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 100; ++x) letters += frame.Pixel(x, y) == kGreen ? 1 : 0;
    EXPECT_GT(letters, 10);
    EXPECT_EQ(Part("adv_yes")->m_decideEffect, Controls::Button::kZoomEffect);
    EXPECT_EQ(Part("adv_no")->m_decideEffect, Controls::Button::kZoomEffect);
}

TEST_F(DialogTest, YesWithoutACircleAnswersInTheFrameItsZoomEnds) {
    OpenAndShow("Title");
    EXPECT_EQ(ClickAndCount({50, 65}), 15);
    EXPECT_EQ(m_dialog->m_result, Objects::Dialog::AnsweredYes);
}

TEST_F(DialogTest, NoWithACircleAnswersInTheFirstUpdateAfterItsAnimationEnds) {
    Setting::SettingManager::instance->Dialog.Object = "circled";
    OpenAndShow("Title");
    auto* circle = dynamic_cast<Controls::Accessory*>(m_dialog->m_layout.FindPart("info_circle_no"));
    ASSERT_NE(circle, nullptr);
    // The zoom ends in the 15th update, which also starts the circle (it follows the button in the
    // layout); its two frames of two updates each end in the 18th, and the answer is taken after the
    // layout's update of that frame, not before.
    EXPECT_EQ(ClickAndCount({110, 65}), 18);
    EXPECT_EQ(m_dialog->m_result, Objects::Dialog::AnsweredNo);
    EXPECT_FALSE(circle->IsAnimating());
    EXPECT_EQ(circle->GetPart(0)->m_visible, 1);
}

TEST_F(DialogTest, ADecisionWhileWaitingReplacesThePendingAnswer) {
    Setting::SettingManager::instance->Dialog.Object = "circled";
    m_dialog->Open("Title", "");
    m_dialog->OnButtonDecided(Part("adv_no"));
    EXPECT_EQ(m_dialog->m_waiting, 1);
    m_dialog->OnButtonDecided(Part("adv_yes"));  // no yes circle: answered at once
    EXPECT_EQ(m_dialog->m_result, Objects::Dialog::AnsweredYes);
    m_dialog->OnButtonDecided(Part("adv_no"));
    EXPECT_EQ(m_dialog->m_pendingResult, Objects::Dialog::AnsweredNo);
}

TEST_F(DialogTest, TheRightButtonAndOtherSendersAnswerNothing) {
    OpenAndShow("GameEnd");
    m_dialog->OnRightButtonDown({50, 65});
    m_dialog->OnRightButtonUp({50, 65});
    m_dialog->OnWheel(120);
    Controls::Button stranger;
    stranger.m_name = "adv_maybe";
    m_dialog->OnButtonDecided(&stranger);
    for (int i = 0; i < 20; ++i) m_dialog->Update();
    EXPECT_EQ(m_dialog->m_result, Objects::Dialog::Unanswered);
    EXPECT_EQ(Part("adv_yes")->m_state, Controls::Button::Normal);
}

TEST_F(DialogTest, APressReachesEveryPartAndAMoveHoversOnlyTheOneUnderThePointer) {
    OpenAndShow("GameEnd");
    m_dialog->OnMouseMove({110, 65});
    EXPECT_EQ(Part("adv_no")->m_state, Controls::Button::Hover);
    EXPECT_EQ(Part("adv_yes")->m_state, Controls::Button::Normal);
    m_dialog->OnLeftButtonDown({50, 65});  // each part hears it: the no button goes back to normal
    EXPECT_EQ(Part("adv_yes")->m_state, Controls::Button::Hover);
    EXPECT_EQ(Part("adv_no")->m_state, Controls::Button::Normal);
}

TEST_F(DialogTest, TheAutomaticCursorMovesThePointerToTheYesButton) {
    m_mouse->pointerX = 5;
    m_mouse->pointerY = 5;
    m_preference.cursorautomode = 0;
    m_dialog->Open("GameEnd", "");
    EXPECT_EQ(m_mouse->pointerX, 5);
    m_dialog->Finalize();
    m_preference.cursorautomode = 1;
    m_dialog->Open("GameEnd", "");
    EXPECT_EQ(m_mouse->pointerX, 60);
    EXPECT_EQ(m_mouse->pointerY, 70);
}

TEST_F(DialogTest, WithoutItsLayoutOnlyTheVeilAndTheQuestionShow) {
    TestSupport::LogCapture log;
    Setting::SettingManager::instance->Dialog.Object = "missing";
    m_dialog->Open("GameEnd", "");
    EXPECT_TRUE(m_dialog->m_layout.m_children.empty());
    EXPECT_TRUE(log.Contains("adv_yes"));
    BeginFrame();
    m_dialog->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(EndFrame().Pixel(50, 65), 0xFF7F7F7Fu, 2));
}

TEST_F(DialogTest, FinalizeGivesTheVeilAndTheLayoutBack) {
    const size_t before = m_manager->Boards().size();
    m_dialog->Open("GameEnd", "");
    EXPECT_GT(m_manager->Boards().size(), before);
    m_dialog->m_result = Objects::Dialog::AnsweredYes;
    m_dialog->Finalize();
    EXPECT_EQ(m_dialog->m_result, Objects::Dialog::Unanswered);
    EXPECT_EQ(m_manager->Boards().size(), before);
}

}  // namespace
