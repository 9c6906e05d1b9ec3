// Running elements through their commands, and the elements a "time" attribute postpones: when they
// run, in which order, and how they survive a save and a load.
#include <gtest/gtest.h>

#include "engine/core/sqlite/Connection.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingCommands.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// The caller owns the returned heap element: the tests push it into the run queue, or delete it
// themselves after a direct ExecuteElement. An empty time adds no attribute at all, so the element
// looks like a tag written without one.
Scenario::Element* Make(const std::string& name, const std::string& time = "", int line = 0) {
    auto* element = new Scenario::Element(name, line);
    if (!time.empty()) element->SetAttribute("time", time);
    return element;
}

// The executor belongs to the conductor and is reached through it. Clock and commands are declared
// first, so they exist before the conductor is built and outlive it. The journal records each
// executed command as "name@line", which is how the tests check both what ran and in which order.
class Executor : public testing::Test {
protected:
    Scenario::ScenarioExecutor& executor() { return conductor.GetExecutor(); }

    Platform::ManualClock clock{1000};
    // Names outside this list, such as "unknown" or "PB" below, have no command to run and leave
    // no journal entry.
    TestSupport::RecordingCommands commands{{"se", "bgm", "wait", "name", "set", "move", "pb"}};
    Scenario::ScenarioConductor conductor;
    TestSupport::LogCapture log;
};

// An element has three possible fates: it runs now (ran), it is postponed (queued), or it is
// dropped, which is both flags false. No row sets both.
TEST_F(Executor, RunsOrPostponesByKeywordTimeModeAndChoiceBlock) {
    struct Case {
        const char* what;
        const char* name;
        const char* time;
        int mode;
        bool inSelectItem;
        bool ran;
        bool queued;
        const char* logLine;
    };
    // The time is read as a leading number: "20ms" gives 20 and waits, while "abc" and "-5" give
    // no positive delay and run at once. The block rule for music comes before the delay, since
    // bgm is dropped there with and without a time; only the jump gets past it.
    const Case cases[] = {
        {"a delayed sound waits", "se", "500", Scenario::DisplayNormal, false, false, true, nullptr},
        {"skipping read text runs it at once", "se", "500", Scenario::DisplaySkipRead, false, true, false,
         nullptr},
        {"skipping all text runs it at once", "se", "500", Scenario::DisplaySkipAll, false, true, false,
         nullptr},
        {"the jump ignores every delay", "move", "500", Scenario::DisplayJump, false, true, false, nullptr},
        {"music inside a choice block is dropped", "bgm", "", Scenario::DisplayNormal, true, false, false,
         nullptr},
        {"delayed music inside a block is dropped", "bgm", "300", Scenario::DisplayAuto, true, false, false,
         nullptr},
        {"the jump plays block music at once", "bgm", "300", Scenario::DisplayJump, true, true, false,
         nullptr},
        {"music outside a block waits", "bgm", "300", Scenario::DisplayNormal, false, false, true, nullptr},
        {"the wait's time is its own", "wait", "500", Scenario::DisplayNormal, false, true, false, nullptr},
        {"a time on another keyword is reported", "name", "500", Scenario::DisplayNormal, false, true, false,
         "無効なtime指定です。(name)"},
        {"a negative time runs at once", "se", "-5", Scenario::DisplayNormal, false, true, false, nullptr},
        {"a time that is no number runs at once", "se", "abc", Scenario::DisplayNormal, false, true, false,
         nullptr},
        {"digits before text count", "set", "20ms", Scenario::DisplayNormal, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commands.journal.clear();
        // All cases share one executor, so an element queued by one case would be counted in the
        // next.
        executor().ClearWaiting();
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        TestSupport::LogCapture caseLog;
        conductor.displayMode = c.mode;
        conductor.inSelectItem = c.inSelectItem;
        conductor.runQueue.Push(Make(c.name, c.time, 7));
        EXPECT_EQ(executor().Run(), Scenario::StatePlaying);
        EXPECT_TRUE(conductor.runQueue.IsEmpty());
        EXPECT_EQ(commands.journal.size(), c.ran ? 1u : 0u);
        EXPECT_EQ(executor().GetWaiting().size(), c.queued ? 1u : 0u);
        // A null logLine is a claim too: the case must log nothing at all.
        if (c.logLine != nullptr)
            EXPECT_TRUE(caseLog.Contains(c.logLine));
        else
            EXPECT_TRUE(caseLog.Lines().empty());
    }
}

TEST_F(Executor, StopsAtTheFirstResultThatIsNotPlayingAndKeepsTheRest) {
    // The recorder returns this state for "pb" instead of playing on, which is what ends the first
    // Run.
    commands.results["pb"] = Scenario::StateTextWait;
    for (const char* name : {"se", "unknown", "pb", "set"}) conductor.runQueue.Push(Make(name));
    EXPECT_EQ(executor().Run(), Scenario::StateTextWait);
    EXPECT_EQ(commands.journal,
              (std::vector<std::string>{"se@0", "pb@0"}));  // an unknown name runs as nothing
    // The element that stopped the run has been taken off the queue, so the next Run goes on with
    // "set" and does not repeat "pb".
    ASSERT_EQ(conductor.runQueue.Count(), 1u);
    EXPECT_EQ(conductor.runQueue.At(0)->name, "set");
    EXPECT_EQ(executor().Run(), Scenario::StatePlaying);
    EXPECT_EQ(executor().Run(), Scenario::StatePlaying);  // an empty queue
    // Names are matched exactly.
    auto* upper = Make("PB");
    // ExecuteElement leaves ownership with the caller, hence the delete below.
    EXPECT_EQ(executor().ExecuteElement(upper), Scenario::StatePlaying);
    delete upper;
    EXPECT_EQ(executor().ExecuteElement(nullptr), Scenario::StatePlaying);
    // The three entries are se, pb and set; neither "PB" nor the null element added one.
    EXPECT_EQ(commands.journal.size(), 3u);
}

TEST_F(Executor, PostponedElementsRunWhenDueInTheirOrder) {
    // The start is 256 ms before the 32-bit wrap. The 200 ms delays end at 0xFFFFFFC8, before it,
    // and the 500 ms delay ends at 0xF4, after it. Comparing the clock with that end time directly
    // would make "se" due at once.
    clock.Set(0xFFFFFF00u);  // the delays run across the clock's wrap
    conductor.runQueue.Push(Make("se", "500", 1));
    conductor.runQueue.Push(Make("set", "200", 2));
    conductor.runQueue.Push(Make("move", "200", 3));
    executor().Run();
    ASSERT_EQ(executor().GetWaiting().size(), 3u);
    clock.Advance(199);
    executor().RunDue();
    EXPECT_TRUE(commands.journal.empty());
    clock.Advance(1);
    executor().RunDue();
    // Equal delays keep the order of the queue, and "se", though pushed first, does not hold them
    // back.
    EXPECT_EQ(commands.journal, (std::vector<std::string>{"set@2", "move@3"}));
    clock.Advance(299);
    executor().RunDue();
    EXPECT_EQ(commands.journal.size(), 2u);
    clock.Advance(1);
    executor().RunDue();
    EXPECT_EQ(commands.journal.back(), "se@1");
    EXPECT_TRUE(executor().GetWaiting().empty());
}

TEST_F(Executor, AdvancingThePageRunsEveryPostponedElementAtOnce) {
    // The clock is never moved here, so a delay of 9000 cannot run out by itself; only the flush
    // can run these.
    for (const char* name : {"set", "se", "move"}) conductor.runQueue.Push(Make(name, "9000"));
    executor().Run();
    // A command that clears the list while it runs must not pull the rest from under the flush.
    commands.onExecute = [this](Scenario::Element*) { executor().ClearWaiting(); };
    executor().FlushAll();
    EXPECT_EQ(commands.journal, (std::vector<std::string>{"set@0", "se@0", "move@0"}));
    EXPECT_TRUE(executor().GetWaiting().empty());
}

TEST_F(Executor, PostponedElementsSurviveASaveAndALoadWithTheirFullDelays) {
    SQLite::Connection save;
    TestSupport::OpenWithSchema(save, "savedata");
    auto* first = Make("se", "500");
    // The brackets and the comma also delimit attributes in the saved text, as in '[file=a],' in
    // the next test, so the value must come back without being split there.
    first->SetAttribute("file", "表ソ,[x]");
    conductor.runQueue.Push(first);
    conductor.runQueue.Push(Make("set", "800"));
    executor().Run();
    // 400 of the 500 ms pass before the save. The rows still hold the full delays, 500 and 800.
    clock.Advance(400);
    executor().SaveWaitingCommands(save, 3);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM waitingcommand WHERE playdata_id = 3"), 2);
    EXPECT_EQ(
        TestSupport::QueryText(save, "SELECT name || ':' || time FROM waitingcommand WHERE commandorder = 1"),
        "set:800");

    // Loading drops what was waiting and counts each delay again from now.
    executor().ClearWaiting();
    // This element is overdue by the time of the load. It must be replaced by the two loaded ones,
    // not run or kept beside them.
    conductor.runQueue.Push(Make("move", "100"));
    executor().Run();
    clock.Advance(1000);
    ASSERT_EQ(executor().LoadWaitingCommands(save, 3), 1);
    ASSERT_EQ(executor().GetWaiting().size(), 2u);
    EXPECT_EQ(executor().GetWaiting()[0]->element->GetAttribute("file"), "表ソ,[x]");
    EXPECT_EQ(executor().GetWaiting()[0]->element->GetAttribute("time"), "500");
    // One short of 500. Had the 400 ms before the save been counted, "se" would have run after
    // 100.
    clock.Advance(499);
    executor().RunDue();
    EXPECT_TRUE(commands.journal.empty());
    // 499 + 301 = 800, so both are due in the same pass and run in their saved order.
    clock.Advance(301);
    executor().RunDue();
    EXPECT_EQ(commands.journal, (std::vector<std::string>{"se@0", "set@0"}));
}

TEST_F(Executor, ASavedRowOfAKeywordThatCannotWaitIsDropped) {
    SQLite::Connection save;
    TestSupport::OpenWithSchema(save, "savedata");
    // The columns are the save's id, the order, the delay, the keyword and the attribute text.
    TestSupport::ExecuteScript(save,
                               "INSERT INTO waitingcommand VALUES (4, 0, 10, 'save', '[slot=1],');"
                               "INSERT INTO waitingcommand VALUES (4, 1, 10, 'se', '[file=a],');"
                               "INSERT INTO waitingcommand VALUES (4, 2, -50, 'move', '');");
    // A dropped row does not fail the load: the result is still 1 and the rows after it are read.
    ASSERT_EQ(executor().LoadWaitingCommands(save, 4), 1);
    ASSERT_EQ(executor().GetWaiting().size(), 2u);
    EXPECT_EQ(executor().GetWaiting()[0]->element->name, "se");
    EXPECT_EQ(executor().GetWaiting()[1]->delay, 0u);  // a negative delay is due at once
    EXPECT_TRUE(log.Contains("\"save\" cannot be delayed(4)"));
}

TEST_F(Executor, AFailedWriteLeavesNoRowsAndAFailedQueryKeepsWhatWaits) {
    SQLite::Connection save;
    TestSupport::OpenWithSchema(save, "savedata");
    // The trigger refuses only the second row, when the first is already written. Finding no rows
    // afterwards shows that the whole save is undone together.
    TestSupport::ExecuteScript(
        save,
        "CREATE TRIGGER refuse BEFORE INSERT ON waitingcommand WHEN NEW.commandorder = 1 "
        "BEGIN SELECT RAISE(ABORT, 'full'); END;");
    conductor.runQueue.Push(Make("se", "500"));
    conductor.runQueue.Push(Make("set", "500"));
    executor().Run();
    executor().SaveWaitingCommands(save, 5);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM waitingcommand"), 0);

    // Without the table the query itself fails. Unlike a load that succeeds, this one must leave
    // the current list of two alone.
    TestSupport::ExecuteScript(save, "DROP TABLE waitingcommand;");
    EXPECT_EQ(executor().LoadWaitingCommands(save, 5), 0);
    EXPECT_TRUE(log.Contains("scenario executor deserialize error(5)"));
    EXPECT_EQ(executor().GetWaiting().size(), 2u);
}

}  // namespace
