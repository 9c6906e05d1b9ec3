// The conductor's states driven frame by frame with a hand-set clock: clicks, keys, the wheel, the
// auto mode's reading time, the skip modes and the waits for the text box, effects and called scenes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/IScenarioState.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingCommands.h"
#include "tests/support/ResourceTree.h"

namespace {

using namespace Scenario;

constexpr int kReturn = 28;
constexpr int kKeypadEnter = 156;
constexpr int kSpace = 57;

class States : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        marks.SetTextLinePrefixes("");
        scene = std::make_unique<Scenes::ScenarioScene>();
        scene->m_conductor.owner = scene.get();
        box = new Objects::TextBox();
        box->m_name = "dialogue";
        box->m_transitionState = Objects::TextBox::kShown;
        box->m_scriptFile = "story";
        box->m_speakerLine = 4;
        scene->m_textBoxes["dialogue"] = box;
        scene->m_currentTextBoxName = "dialogue";
    }
    void TearDown() override {
        scene.reset();
        DrawingFixture::TearDown();
    }

    ScenarioConductor& conductor() { return scene->m_conductor; }

    // A page of `letters` letters, hidden until revealed.
    void Page(int letters, bool shown) {
        box->m_messageText.Clear();
        for (int i = 0; i < letters; ++i)
            box->m_messageText.AddLetter("あ", "メイリオ22", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        if (shown) box->m_messageText.ShowAll();
    }
    // The conductor waits in `state` from now on, as a command returning it would have left it.
    void Enter(int state) {
        conductor().stateId = state;
        if (IScenarioState* s = conductor().GetState(state)) s->Enter(scene.get());
    }
    int Frame() {
        conductor().Update();
        return conductor().stateId;
    }
    void Click() { scene->m_conductor.LButtonUp({10, 10}); }
    // A postponed element the page's end must run.
    void Postpone(const char* name) {
        auto* element = new Element(name);
        element->SetAttribute("time", "60000");
        conductor().GetExecutor().QueueDelayed(element, 60000);
    }

    TestSupport::ResourceTree tree{0};
    Platform::ManualClock clock{5000};
    Variable::Preference preference;
    Variable::PlayData play;
    AlreadyReadTextManager marks;
    TestSupport::RecordingCommands commands{{"se", "stop", "pb", "odd"}};
    std::unique_ptr<Scenes::ScenarioScene> scene;
    Objects::TextBox* box = nullptr;  // owned by the scene
};

TEST_F(States, PlayingRunsToTheCommandThatAsksForAnotherState) {
    commands.results["pb"] = StateTextWait;
    Page(3, true);
    conductor().clearPagePending = true;
    for (const char* name : {"se", "pb", "se"}) conductor().runQueue.Push(new Element(name));
    Enter(StatePlaying);
    EXPECT_EQ(Frame(), StateTextWait);
    EXPECT_TRUE(box->m_messageText.m_letters.empty());  // the page was cleared before it ran
    EXPECT_FALSE(conductor().clearPagePending);
    EXPECT_EQ(commands.journal, (std::vector<std::string>{"se@0", "pb@0"}));
    EXPECT_EQ(conductor().runQueue.Count(), 1u);  // the rest runs after the wait
}

TEST_F(States, AStopResultEndsEveryUpdateAndUnknownIdsAreReported) {
    commands.results["stop"] = StateStopped;
    commands.results["odd"] = 12;
    TestSupport::LogCapture log;
    conductor().runQueue.Push(new Element("odd"));
    Enter(StatePlaying);
    EXPECT_EQ(Frame(), 12);
    EXPECT_TRUE(log.Contains("unknown conductor state 12"));

    conductor().runQueue.Push(new Element("stop"));
    Enter(StatePlaying);
    EXPECT_EQ(Frame(), StateStopped);
    // Stopped: nothing runs any more, postponed elements included.
    conductor().runQueue.Push(new Element("se"));
    auto* late = new Element("se");
    conductor().GetExecutor().QueueDelayed(late, 0);
    clock.Advance(100);
    EXPECT_EQ(Frame(), StateStopped);
    EXPECT_EQ(commands.journal, (std::vector<std::string>{"odd@0", "stop@0"}));
}

TEST_F(States, AClickShowsTheRestOfThePageThenTheNextOneAdvances) {
    Page(5, false);
    Postpone("se");
    Enter(StateTextWait);
    EXPECT_EQ(Frame(), StateTextWait);  // no input yet
    Click();
    EXPECT_EQ(Frame(), StateTextWait);
    EXPECT_EQ(box->m_messageText.IsAllShown(), 1);
    EXPECT_EQ(marks.IsRead("story", 4), 0);
    EXPECT_TRUE(commands.journal.empty());
    Click();
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(commands.journal,
              (std::vector<std::string>{"se@0"}));  // postponed elements run at the page's end
    EXPECT_TRUE(conductor().GetExecutor().GetWaiting().empty());
}

TEST_F(States, TheTextWaitAdvancesByReturnKeypadEnterAndTheWheelOnly) {
    struct Case {
        const char* what;
        std::function<void(ScenarioConductor&)> input;
        int state;
    };
    const Case cases[] = {
        {"Return", [](ScenarioConductor& c) { c.KeyDown(kReturn); }, StatePlaying},
        {"keypad Enter", [](ScenarioConductor& c) { c.KeyDown(kKeypadEnter); }, StatePlaying},
        {"wheel toward the user", [](ScenarioConductor& c) { c.Wheel(-120); }, StatePlaying},
        {"wheel away", [](ScenarioConductor& c) { c.Wheel(120); }, StatePlaying},
        {"Space", [](ScenarioConductor& c) { c.KeyDown(kSpace); }, StateTextWait},
        {"a right click",
         [](ScenarioConductor& c) {
             c.RButtonUp({1, 1});
         },
         StateTextWait},
        {"a left press alone",
         [](ScenarioConductor& c) {
             c.LButtonDown({1, 1});
         },
         StateTextWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page(2, true);
        Enter(StateTextWait);
        c.input(conductor());
        EXPECT_EQ(Frame(), c.state);
    }
}

TEST_F(States, InputBeforeTheWaitAndClicksOnTextBoxButtonsNeverAdvance) {
    Page(2, true);
    IScenarioState* textWait = conductor().GetState(StateTextWait);
    textWait->LButtonUp(scene.get(), {1, 1});  // a click that arrived while the page still ran
    Enter(StateTextWait);
    EXPECT_EQ(Frame(), StateTextWait);

    scene->m_pendingButtonName = "tbD_SAVE";
    Click();
    EXPECT_EQ(Frame(), StateTextWait);
    scene->m_pendingButtonName.clear();
    EXPECT_EQ(Frame(), StateTextWait);  // the button's click was used up
    EXPECT_EQ(marks.IsRead("story", 4), 0);
}

TEST_F(States, FinishingAPageMarksItRead) {
    tree.Put("Scenario\\story.qm", "a\nb\nc\nd\n＠e\nf<pb>\n");
    tree.Finish();
    marks.ScanScript("story");
    Page(1, true);
    Enter(StateTextWait);
    Click();
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(marks.IsRead("story", 4), 1);
}

TEST_F(States, AutoModeReadsForATimePerLetterFromThePageBreakOrTheVoiceEnd) {
    conductor().displayMode = DisplayAuto;
    preference.automodespeed = 1;
    Page(20, true);
    // Without a voice: 400 ms a letter from the page break.
    conductor().waitStart = clock.Now();
    Enter(StateTextWait);
    clock.Advance(7999);
    EXPECT_EQ(Frame(), StateTextWait);
    clock.Advance(1);
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(conductor().waitStart, 0u);

    // With a voice: nothing until it ends, then 100 ms a letter from its end.
    box->m_voiceName = "v_01";
    box->m_voiceEnded = 0;
    conductor().waitStart = clock.Now();
    Enter(StateTextWait);
    clock.Advance(60000);
    EXPECT_EQ(Frame(), StateTextWait);
    box->m_voiceEnded = 1;
    conductor().SetAutoWaitStart(clock.Now());  // what the box does when the voice ends
    clock.Advance(1999);
    EXPECT_EQ(Frame(), StateTextWait);
    clock.Advance(1);
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_TRUE(box->m_voiceName.empty());

    // A page still being revealed is never left.
    Page(3, false);
    Enter(StateTextWait);
    clock.Advance(100000);
    EXPECT_EQ(Frame(), StateTextWait);
}

TEST_F(States, TheAutoModeIsAskedFromTheNextFrameOn) {
    Page(1, true);
    conductor().waitStart = clock.Now();
    Enter(StateTextWait);
    clock.Advance(100000);
    EXPECT_EQ(Frame(), StateTextWait);  // normal mode waits for the player
    conductor().displayMode = DisplayAuto;
    EXPECT_EQ(Frame(), StatePlaying);
    // A display mode outside 0-4 asks no state.
    conductor().displayMode = 9;
    Enter(StateTextWait);
    Click();
    EXPECT_EQ(Frame(), StateTextWait);
}

TEST_F(States, KeyWaitEndsByInputOrItsTimeout) {
    Page(0, true);
    conductor().waitStart = clock.Now();
    conductor().waitLength = 3000;
    Enter(StateKeyWait);
    clock.Advance(3000);
    EXPECT_EQ(Frame(), StateKeyWait);
    clock.Advance(1);
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(conductor().waitLength, 0u);

    // Without a timeout only the player ends it; a page still showing is first shown whole.
    Page(4, false);
    conductor().waitStart = clock.Now();
    Enter(StateKeyWait);
    clock.Advance(100000);
    EXPECT_EQ(Frame(), StateKeyWait);
    conductor().KeyDown(kKeypadEnter);
    EXPECT_EQ(Frame(), StateKeyWait);
    EXPECT_EQ(box->m_messageText.IsAllShown(), 1);
    conductor().Wheel(-1);
    EXPECT_EQ(Frame(), StatePlaying);

    // In auto mode the timeout plays no part: 400 ms a letter.
    conductor().displayMode = DisplayAuto;
    Page(10, true);
    conductor().waitStart = clock.Now();
    conductor().waitLength = 100;
    Enter(StateKeyWait);
    clock.Advance(3999);
    EXPECT_EQ(Frame(), StateKeyWait);
    clock.Advance(1);
    EXPECT_EQ(Frame(), StatePlaying);
}

TEST_F(States, SkippingReadTextStopsAtTheFirstUnreadPage) {
    tree.Put("Scenario\\story.qm", "a\n＠b\nc<pb>\nd\n＠e\nf<pb>\n");
    tree.Finish();
    marks.ScanScript("story");
    marks.SetRead("story", 1);
    conductor().displayMode = DisplaySkipRead;

    box->m_speakerLine = 1;  // read: skipped, and the postponed element runs
    Page(3, false);
    Postpone("se");
    Enter(StateTextWait);
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(box->m_messageText.IsAllShown(), 1);
    EXPECT_EQ(commands.journal.size(), 1u);

    box->m_speakerLine = 4;  // unread: the skip ends here and the page waits in normal mode
    box->m_voiceEnded = 1;
    Page(3, true);
    Enter(StateTextWait);
    EXPECT_EQ(Frame(), StateTextWait);
    EXPECT_EQ(conductor().displayMode, DisplayNormal);
    EXPECT_EQ(box->m_voiceEnded, 0);
    EXPECT_EQ(marks.IsRead("story", 4), 0);

    // Skipping everything passes unread pages and marks them read.
    conductor().displayMode = DisplaySkipAll;
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(marks.IsRead("story", 4), 1);
}

TEST_F(States, TimeAndTextBoxWaitsEndAtOnceWhenSkippingButEffectsAreAwaited) {
    conductor().waitStart = clock.Now();
    conductor().waitLength = 500;
    Enter(StateTimeWait);
    Click();  // clicks do not shorten a time wait
    clock.Advance(500);
    EXPECT_EQ(Frame(), StateTimeWait);
    clock.Advance(1);
    EXPECT_EQ(Frame(), StatePlaying);

    conductor().waitStart = clock.Now();
    conductor().waitLength = 500;
    conductor().displayMode = DisplaySkipAll;
    Enter(StateTimeWait);
    EXPECT_EQ(Frame(), StatePlaying);

    box->m_transitionState = Objects::TextBox::kHiding;
    conductor().displayMode = DisplayNormal;
    Enter(StateTextBoxWait);
    EXPECT_EQ(Frame(), StateTextBoxWait);
    box->m_transitionState = Objects::TextBox::kHidden;
    EXPECT_EQ(Frame(), StatePlaying);
    box->m_transitionState = Objects::TextBox::kShowing;
    conductor().displayMode = DisplayJump;
    Enter(StateTextBoxWait);
    EXPECT_EQ(Frame(), StatePlaying);

    Effects::EffectManager effects;
    Effects::ExchangeEffect running;
    effects.m_runningExchangeEffect = &running;
    for (int mode : {DisplayNormal, DisplayAuto, DisplaySkipAll, DisplayJump}) {
        conductor().displayMode = mode;
        Enter(StateEffectWait);
        EXPECT_EQ(Frame(), StateEffectWait) << mode;
    }
    effects.m_runningExchangeEffect = nullptr;
    EXPECT_EQ(Frame(), StatePlaying);
}

// Not a screen exchange, though something made it the running one.
struct PlainEffect : Effects::Effect {
    void Initialize() override {}
    void Finalize() override {}
    void Update() override {}
    void Draw() override {}
    int IsFinished() override { return 0; }
};

TEST_F(States, TheEffectWaitEndsWhenTheRunningExchangeIsCompleteOrNoExchangeAtAll) {
    Effects::EffectManager effects;
    Effects::ExchangeEffect exchange;
    effects.m_runningExchangeEffect = &exchange;
    // Still changing (0), or a Start or End variant that only its transition completes (2).
    for (int done : {0, 2}) {
        exchange.m_done = done;
        Enter(StateEffectWait);
        EXPECT_EQ(Frame(), StateEffectWait) << done;
    }
    // Complete, though the manager still names it: the story goes on.
    exchange.m_done = 1;
    EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_EQ(effects.m_runningExchangeEffect, &exchange);

    PlainEffect plain;
    effects.m_runningExchangeEffect = &plain;
    Enter(StateEffectWait);
    EXPECT_EQ(Frame(), StatePlaying);
    effects.m_runningExchangeEffect = nullptr;
}

TEST_F(States, TheSceneWaitResumesAndStopsAutoModeWhenTheSelectStopPreferenceSaysSo) {
    for (int selectstop : {0, 1}) {
        SCOPED_TRACE(selectstop);
        preference.selectstop = selectstop;
        play.jumpLock = 1;
        conductor().displayMode = DisplayAuto;
        Enter(StateSceneWait);
        EXPECT_EQ(Frame(), StatePlaying);
        EXPECT_EQ(conductor().displayMode, selectstop ? DisplayNormal : DisplayAuto);
        EXPECT_EQ(play.jumpLock, 0);  // its exit clears the jump lock
    }
}

// Back from a called screen the jump button shows the player's jumpmode preference, whatever the
// lock or an earlier state had made of it.
TEST_F(States, TheSceneWaitsExitSetsTheJumpButtonByTheJumpModePreference) {
    auto* jump = new Controls::Button();
    jump->m_name = "tbU_JUMP";
    box->m_mainLayout.m_children.push_back(jump);  // owned by the box's layout
    struct Case {
        const char* what;
        int jumpmode;
        int enabledBefore;
        int enabledAfter;
    };
    const Case cases[] = {
        {"jumpmode on, the lock had disabled it", 1, 0, 1},
        {"jumpmode off, left enabled", 0, 1, 0},
        {"jumpmode on, already enabled", 1, 1, 1},
        {"jumpmode off, already disabled", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preference.jumpmode = c.jumpmode;
        play.jumpLock = 1;
        jump->m_enabled = c.enabledBefore;
        Enter(StateSceneWait);
        EXPECT_EQ(Frame(), StatePlaying);
        EXPECT_EQ(jump->m_enabled, c.enabledAfter);
        EXPECT_EQ(play.jumpLock, 0);
    }
}

}  // namespace
