// The conductor with its parse-ahead worker: pages read while the previous one runs, starts and stops
// while the worker reads, jumps, and scripts that cannot be opened.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/variable/PlayData.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingCommands.h"
#include "tests/support/ResourceTree.h"

namespace {

using namespace Scenario;

const std::string kThreePages =
    "一<pb>\n"
    "<mark value=\"second\">\n"
    "二<pb>\n"
    "<mark value=\"third\">三<pb>\n";

class Conductor : public testing::Test {
protected:
    void SetUp() override {
        commands.results["pb"] = StateTextWait;
        tree.Put("Scenario\\three.qm", kThreePages);
        tree.Put("Scenario\\one.qm", "<mark value=\"only\"><pb>\n");
        tree.Put("Scenario\\long.qm", LongScript());
        tree.Put("Scenario\\resume.qm", "＠a\nあ<pb>\n<voice file=\"v1\">\n＠b\nい<pb>\n");
        tree.Finish();
        scene = std::make_unique<Scenes::ScenarioScene>();
        conductor().owner = scene.get();
    }

    static std::string LongScript() {
        std::string text;
        for (int page = 0; page < 200; ++page) text += "ながいながいぺーじのもじ<mark value=\"p\"><pb>\n";
        return text;
    }

    ScenarioConductor& conductor() { return scene->m_conductor; }
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (const std::string& entry : commands.journal)
            if (entry.rfind("mark@", 0) == 0) marks.push_back(entry);
        return marks;
    }

    Platform::ManualClock clock{100};
    TestSupport::ResourceTree tree{0};
    Variable::PlayData play;
    TestSupport::RecordingCommands commands{{"pb", "mark", "se"}};
    std::unique_ptr<Scenes::ScenarioScene> scene;
};

TEST_F(Conductor, StartsStoppedInNormalModeWithItsStatesAndChoiceMenu) {
    EXPECT_EQ(conductor().stateId, StateStopped);
    EXPECT_EQ(conductor().displayMode, DisplayNormal);
    for (int id = 1; id <= 8; ++id) EXPECT_EQ(conductor().GetState(id) != nullptr, id != StateChoice) << id;
    EXPECT_EQ(conductor().GetState(0), nullptr);
    EXPECT_NE(conductor().GetCurrentChoiceMenu(), nullptr);
    conductor().choiceMenuName = "other";
    EXPECT_EQ(conductor().GetCurrentChoiceMenu(), nullptr);
}

TEST_F(Conductor, ReadsTheNextPageWhileOneRunsAndEndsTheScriptOnce) {
    conductor().Start("three");
    EXPECT_EQ(conductor().stateId, StatePlaying);
    EXPECT_TRUE(conductor().clearPagePending);
    EXPECT_EQ(conductor().scriptName, "three");
    EXPECT_EQ(play.scriptFile, "three");
    // The first page was read while the frame waited; the worker reads the second.
    ASSERT_EQ(conductor().runQueue.Count(), 3u);
    EXPECT_EQ(conductor().runQueue.At(1)->name, "pb");
    EXPECT_TRUE(conductor().IsParsingAhead());

    // Each page runs to its page break, waits for a click, runs its line feed and then finds the next
    // page ready in the same frame: the worker read it meanwhile.
    for (const char* next : {"1:mark", "3:mark", "4:scenarioend"}) {
        SCOPED_TRACE(next);
        conductor().Update();
        ASSERT_EQ(conductor().stateId, StateTextWait);
        conductor().LButtonUp({1, 1});
        conductor().Update();
        ASSERT_EQ(conductor().stateId, StatePlaying);
        conductor().Update();
        ASSERT_GT(conductor().runQueue.Count(), 0u);
        EXPECT_EQ(std::to_string(conductor().runQueue.At(0)->line) + ":" + conductor().runQueue.At(0)->name,
                  next);
    }
    conductor().Update();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"mark@1=second", "mark@3=third"}));
    // The end: the script is closed and no worker runs for it any more.
    EXPECT_FALSE(conductor().GetParser().IsOpen());
    EXPECT_FALSE(conductor().IsParsingAhead());
    EXPECT_TRUE(conductor().runQueue.IsEmpty());
}

TEST_F(Conductor, AOnePageScriptEndsThroughTheWorker) {
    conductor().Start("one");
    conductor().Update();
    EXPECT_EQ(conductor().stateId, StateTextWait);
    conductor().LButtonUp({1, 1});
    conductor().Update();  // the click ends the wait
    conductor().Update();  // the line feed letter, then the worker's page: only the end
    EXPECT_EQ(Marks(), (std::vector<std::string>{"mark@0=only"}));
    ASSERT_EQ(conductor().runQueue.Count(), 0u);
    EXPECT_FALSE(conductor().GetParser().IsOpen());
}

TEST_F(Conductor, StartingAgainWhileTheWorkerReadsKeepsNothingItRead) {
    for (int round = 0; round < 20; ++round) {
        conductor().Start("long");
        if (round % 2 == 0) conductor().Update();
    }
    conductor().Stop();
    EXPECT_EQ(conductor().stateId, StateStopped);
    EXPECT_FALSE(conductor().IsParsingAhead());
    EXPECT_TRUE(conductor().fillQueue.IsEmpty());
    EXPECT_TRUE(conductor().runQueue.IsEmpty());
    conductor().Start("three");
    ASSERT_GT(conductor().runQueue.Count(), 0u);
    EXPECT_EQ(conductor().runQueue.At(0)->line, 0);
}

TEST_F(Conductor, AJumpKeepsThePageOnScreenAndThePostponedCommands) {
    conductor().Start("three");
    auto* late = new Element("se");
    conductor().GetExecutor().QueueDelayed(late, 1000);
    conductor().clearPagePending = false;
    ASSERT_TRUE(conductor().StartAtLine("three", 3));
    EXPECT_FALSE(conductor().clearPagePending);
    ASSERT_GT(conductor().runQueue.Count(), 0u);
    EXPECT_EQ(conductor().runQueue.At(0)->line, 3);  // loaded at the line
    EXPECT_EQ(conductor().GetExecutor().GetWaiting().size(), 1u);

    // A jump into a script that is not there stops the conductor; the postponed command waits on.
    TestSupport::LogCapture log;
    EXPECT_FALSE(conductor().StartAtLine("nothere", 0));
    EXPECT_EQ(conductor().stateId, StateStopped);
    EXPECT_EQ(conductor().GetExecutor().GetWaiting().size(), 1u);
    clock.Advance(5000);
    conductor().Update();
    EXPECT_TRUE(commands.journal.empty());  // a stopped conductor runs none
}

TEST_F(Conductor, AScriptThatCannotBeOpenedIsReportedOnceStopsTheStoryAndStartsNoWorker) {
    TestSupport::LogCapture log;
    conductor().Start("nothere");
    // Nothing to run: the player is told and the story stays stopped instead of an endless empty page.
    EXPECT_EQ(conductor().stateId, StateStopped);
    for (int frame = 0; frame < 10; ++frame) {
        conductor().Update();
        EXPECT_FALSE(conductor().IsParsingAhead());
    }
    int reported = 0;
    for (const std::string& line : log.Lines()) reported += line.find("nothere") != std::string::npos;
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(log.Contains("the game cannot go on: スクリプトが開けません。(nothere)"));
    EXPECT_EQ(conductor().stateId, StateStopped);
}

TEST_F(Conductor, AResumedGameReadsFromItsSavedLineAndReplaysTheSpeakersVoice) {
    play.scriptFile = "resume";
    play.scriptLine = 3;
    scene->ResumeFromPlayData();
    EXPECT_EQ(conductor().stateId, StatePlaying);
    EXPECT_EQ(conductor().scriptName, "resume");
    EXPECT_EQ(play.scriptLine, 2);
    ASSERT_GT(conductor().runQueue.Count(), 0u);
    EXPECT_EQ(conductor().runQueue.At(0)->name, "voice");
    EXPECT_EQ(conductor().runQueue.At(0)->line, 2);
    EXPECT_TRUE(conductor().IsParsingAhead());
}

}  // namespace
