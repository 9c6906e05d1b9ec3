// Conditions, jumps, choice items, variables and save points through the real conductor on small
// scripts, with play variables saved in a slot and system variables kept across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/utility/Random.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/BlockSearcher.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

// The variables the scripts work on. "r" is the trace of a run: scripts add a different power of
// ten in each branch, so its digits tell which lines ran. The other values are chosen for the
// comparisons, with "x" and "xy" sharing a beginning on purpose.
class FlowCommands : public TestSupport::ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // Only the first pair spells out its type; the braced ones behind it take theirs from it.
        for (const auto& [name, value] : {std::pair<const char*, int>{"a", 1},
                                          {"b", 2},
                                          {"c", 3},
                                          {"x", 5},
                                          {"xy", 7},
                                          {"ポイント", 3},
                                          {"r", 0}})
            DeclarePlayVariable(name, value);
        DeclareSystemVariable("s", 4);
    }
};

// Every condition runs through the same script, where the lines after "if" add 1 and those after
// "else" add 10. A true condition leaves 1, because "else" then leads to "/if", and a false one
// leaves 10. A malformed one makes no jump and "else" does not skip either, so both additions run
// and leave 11.
TEST_F(FlowCommands, AConditionComparesEachSidesValueFromLeftToRight) {
    struct Case {
        const char* condition;
        int outcome;  // 1 the lines after "if" ran, 10 those after "else", 11 both (no jump)
    };
    const Case cases[] = {
        {"a==1", 1},
        {"a==1|b==1&c==3", 1},   // (true or false) and true
        {"a==2|b==2&c==4", 10},  // (false or true) and false
        {"a==1&b==1", 10},
        {"a==1&&b==2", 1},  // two separators are one, the first giving the operator
        {"a==2|&b==2", 1},  // "|" then "&": or
        {"zz==0", 1},       // no such variable reads as 0
        {"x == xy", 10},    // overlapping names keep their own values
        {"x < xy", 1},
        {"xy > x", 1},
        {"s == 4", 1},  // a system variable
        {"a != s", 1},
        {"c >= 3", 1},
        {"b <= 1", 10},
        {"ポイント==3&a==1", 1},  // the "|" inside a double-byte letter separates nothing
        {"a==1 & ", 1},           // a trailing separator adds no comparison
        {"a==one", 10},           // a word that names no variable reads as 0
        {"a=", 11},               // malformed: reported, no jump
        {"a==1&b", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The world and its variables live through the whole loop, so without this the sum of the
        // last case would be added to the next.
        m_world->variables->SetValue("r", 0);
        Script("if",
               std::string("<if condition=\"") + c.condition +
                   "\">\n<value name=\"r\" value=\"+1\">\n<else>\n<value name=\"r\" value=\"+10\">\n</if>\n"
                   "<test>\n");
        EXPECT_EQ(Play("if"), StateStopped);
        EXPECT_EQ(PlayVariable("r"), c.outcome);
        // The report must be there for malformed conditions and absent for all others. The log is
        // not cleared between cases; the condition quoted in brackets is what ties a report to its
        // own case.
        EXPECT_EQ(m_log.Contains(std::string("<if>：条件式に誤りがあります。(") + c.condition + ")"),
                  c.outcome == 11);
    }
}

// There is one flag for "if" and no stack of them, so an inner condition disturbs the outer one.
// In the first case the inner "if" is false and goes on behind the first "/if", which adds 10; the
// outer "else" then no longer skips and adds 100, giving 110.
TEST_F(FlowCommands, ConditionsDoNotNestAndAnElseWithoutEndIfIsReported) {
    struct Case {
        const char* what;
        const char* script;
        int outcome;
    };
    // In the second case the nearest "else" belongs to a later condition. The false "if" must stop
    // at its own "/if", add 10, and let the second, true condition skip its "else" part, which
    // leaves 10 and not 110.
    const Case cases[] = {
        {"a false inner if goes on after the first else or /if, and the outer else then runs",
         "<if condition=\"a==1\">\n<if condition=\"a==2\">\n<value name=\"r\" value=\"+1\">\n</if>\n"
         "<value name=\"r\" value=\"+10\">\n<else>\n<value name=\"r\" value=\"+100\">\n</if>\n<test>\n",
         110},
        {"a false if whose next else lies after its /if goes on after the /if",
         "<if condition=\"a==2\">\n<value name=\"r\" value=\"+1\">\n</if>\n<value name=\"r\" value=\"+10\">\n"
         "<if condition=\"a==1\">\n<else>\n<value name=\"r\" value=\"+100\">\n</if>\n<test>\n",
         10},
        {"an else after a true if without /if",
         "<if condition=\"a==1\">\n<value name=\"r\" value=\"+1\">\n<else>\n<test>\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_world->variables->SetValue("r", 0);
        Script("nest", c.script);
        Play("nest", 20);
        EXPECT_EQ(PlayVariable("r"), c.outcome);
    }
    // This comes from the third case, whose "else" looks for an end that the script does not have.
    // The log is kept through the loop, so it can be asked afterwards.
    EXPECT_TRUE(m_log.Contains("</if> is not found.\n"));
    // "/if" clears the flag in the conductor and the play record.
    Script("flag", "<if condition=\"a==1\">\n<test>\n");
    // The script stops inside the true branch, before any "else" or "/if", so the flag is still
    // raised in both places when it is read.
    Play("flag");
    EXPECT_EQ(Conductor().ifBranchTaken, 1);
    EXPECT_EQ(m_world->playData->ifState, 1);
    Script("endif", "</if>\n<test>\n");
    // Raised by hand, as this script holds no "if" that would raise it.
    Conductor().ifBranchTaken = 1;
    Play("endif");
    EXPECT_EQ(m_world->playData->ifState, 0);
}

// The sum shows the path: 1 in the first script, 10 after "middle", 100 after "tail". Any line
// that a jump should have passed adds 1000. Without a file a jump stays in the current script, so
// "tail" is looked for in "second".
TEST_F(FlowCommands, JumpsGoToABlockOfAnyScriptAndReportWhatIsMissing) {
    Script("first",
           "<value name=\"r\" value=\"+1\">\n<jump file=\"second\" block=\"middle\">\n<value name=\"r\" "
           "value=\"+1000\">\n");
    // A jump goes on with the line below the block's own. The value that shares a line with "tail"
    // is therefore passed over, which keeps the sum at 111.
    Script("second",
           "<value name=\"r\" value=\"+1000\">\n<block name=\"middle\">\n<value name=\"r\" value=\"+10\">\n"
           "<jump block=\"tail\">\n<value name=\"r\" value=\"+1000\">\n<block name=\"tail\"><value "
           "name=\"r\" value=\"+1000\">\n"
           "<value name=\"r\" value=\"+100\">\n<test>\n");
    EXPECT_EQ(Play("first", 20), StateStopped);
    EXPECT_EQ(PlayVariable("r"), 111);
    EXPECT_EQ(Conductor().scriptName, "second");
    EXPECT_EQ(m_world->playData->scriptFile, "second");
    // Six lines of "second" lie behind the story at the jump's target, the line of "tail"
    // included.
    EXPECT_EQ(m_world->playData->scriptLine, 6);

    // A missing block ends the script (its end stops the conductor); a missing script is skipped.
    m_world->variables->SetValue("r", 0);
    Script("lost",
           "<jump file=\"nowhere\">\n<value name=\"r\" value=\"+1\">\n<jump block=\"gone\">\n<value "
           "name=\"r\" value=\"+10\">\n");
    EXPECT_EQ(Play("lost", 20), StateStopped);
    // The failed jump to another script goes on with the next line, which adds 1; the failed jump
    // to a block never reaches the line that would add 10.
    EXPECT_EQ(PlayVariable("r"), 1);
    EXPECT_TRUE(m_log.Contains("<jump>：スクリプトが開けません。(nowhere)"));
    EXPECT_TRUE(m_log.Contains("<jump>：blockが見つかりません。(gone)"));
}

TEST_F(FlowCommands, AScriptThatNeverWaitsRunsABoundedShareEachFrameInEveryMode) {
    // A block that jumps back to itself 1500 times, three elements a round: more than one frame's
    // share, so the frame returns, the story goes on next frame, and the run-on is logged once.
    Script("spin",
           "<block name=\"spin\">\n<value name=\"r\" value=\"+1\">\n<if condition=\"r<1500\">\n"
           "<jump block=\"spin\">\n</if>\n<test>\n");
    // The limit must hold in the modes that skip as well as in normal play, so the same loop is
    // run in each. Variable and log are reset every time, since both the sum and the number of
    // reports are checked per mode.
    for (const int mode : {DisplayNormal, DisplayAuto, DisplaySkipRead, DisplaySkipAll, DisplayJump}) {
        SCOPED_TRACE(mode);
        m_world->variables->SetValue("r", 0);
        m_log.Clear();
        Conductor().displayMode = mode;
        Conductor().Start("spin");
        // Frames are run one at a time here, so that the sum can be read between them.
        Frame();
        const int firstFrame = PlayVariable("r");
        EXPECT_GT(firstFrame, 0);
        // With a share of 1000 elements, 333 whole rounds use 999 and one more value may still
        // fit, so at most 334 additions can happen in a frame. The loop's 4500 elements thus need
        // several frames.
        EXPECT_LE(firstFrame, ScenarioExecutor::kElementsPerRun / 3 + 1);
        EXPECT_EQ(Conductor().stateId, StatePlaying);
        Frame();
        EXPECT_GT(PlayVariable("r"), firstFrame);
        EXPECT_EQ(FramesWhile(StatePlaying, 100), StateStopped);
        // Exactly 1500 shows that no element is lost or run twice where one frame's share ends and
        // the next begins.
        EXPECT_EQ(PlayVariable("r"), 1500);
        size_t reports = 0;
        for (const std::string& line : m_log.Lines())
            reports += line.find("script runs on without waiting") != std::string::npos;
        // Several frames use up their share in this run, yet only one report may be logged.
        EXPECT_EQ(reports, 1u);
        EXPECT_TRUE(m_log.Contains("(spin line 2)") || m_log.Contains("(spin line 1)"));
    }
}

// Without the limit the first frame would never return and the test would hang; that five frames
// come back, each still playing, is the point. The script has no way out, so the story is left
// running.
TEST_F(FlowCommands, ABlockThatJumpsToItselfForeverLeavesEveryFrameToTheLoop) {
    Script("forever", "<block name=\"spin\">\n<jump block=\"spin\">\n");
    Conductor().Start("forever");
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Frame(), StatePlaying);
    EXPECT_TRUE(m_log.Contains("script runs on without waiting: 1000 elements in one frame"));
}

TEST_F(FlowCommands, AScriptWithNothingToRunIsReportedAndTheStoryStaysStopped) {
    struct Case {
        const char* what;
        const char* name;
        std::string text;
        bool write;  // false: no such script
        const char* reason;
    };
    // Each reason names its own cause. The file with CR line ends holds proper text and is still
    // refused, with a report about its line ends and not about its content.
    const Case cases[] = {
        {"empty", "empty", "", true, "スクリプトが空です。(empty)"},
        {"blank lines", "blank", " \n\t\n\n", true, "スクリプトが空です。(blank)"},
        {"one byte, half a letter", "onebyte", "\x81", true, "スクリプトがテキストではありません。(onebyte)"},
        {"comments only", "comments", "// 後で書く\n// ここも\n", true,
         "スクリプトに実行できる内容がありません。(comments)"},
        {"0xFF bytes", "ff", std::string(40, '\xff'), true, "スクリプトがテキストではありません。(ff)"},
        {"control bytes", "binary", std::string("\x01\x02\x03text<pb>\n"), true,
         "スクリプトがテキストではありません。(binary)"},
        {"CR line ends", "cr", "＠ナレ\rはじめの行<pb>\r次の行<pb>\r", true,
         "スクリプトの改行がCRだけです。(cr)"},
        {"missing", "nowhere", "", false, "スクリプトが開けません。(nowhere)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        if (c.write) Script(c.name, c.text);
        Conductor().Start(c.name);
        // The state is read before any frame has run: Start itself must refuse the script. The
        // frame below then shows that the story does not begin after all.
        EXPECT_EQ(Conductor().stateId, StateStopped);
        EXPECT_TRUE(m_log.Contains(std::string("the game cannot go on: ") + c.reason));
        EXPECT_EQ(Frame(), StateStopped);
    }
    // What a script may well be: one letter, CR LF line ends, a tab inside a line.
    for (const std::string& text :
         {std::string("a"), std::string("<value name=\"r\" value=\"+1\">\r\n<test>\r\n"),
          std::string("<value\tname=\"r\" value=\"+1\">\n<test>\n")}) {
        // The refused scripts above left their reports in the log, and one of them would make this
        // check fail.
        m_log.Clear();
        Script("fine", text);
        Play("fine");
        EXPECT_FALSE(m_log.Contains("the game cannot go on")) << text;
    }
}

TEST_F(FlowCommands, TheBlockSearchFindsTheFirstMatchFromItsStartLine) {
    Script("blocks",
           "<block name=\"a\">\n<else>\n<block name=\"b\">\n// <block name=\"c\">\n<block name=\"b\">\n");
    struct Case {
        const char* script;
        const char* block;
        const char* tag;
        int start;
        int found;
        int count;
    };
    const Case cases[] = {
        {"blocks", "a", "block", 0, 1, 1},   {"blocks", "b", "block", 0, 1, 3},
        {"blocks", "b", "block", 2, 1, 3},   {"blocks", "b", "block", 3, 1, 5},
        {"blocks", "c", "block", 0, 0, 5},   {"blocks", "", "else", 0, 1, 2},
        {"blocks", "", "else", 2, 0, 5},     {"", "a", "block", 0, 0, -1},
        {"missing", "a", "block", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.block + " " + c.tag + " " + std::to_string(c.start));
        // A search that cannot open its script leaves the count alone, which shows only if it
        // begins with a number that no search gives.
        int count = -1;
        EXPECT_EQ(BlockSearcher().Search(c.script, c.block, count, c.tag, c.start), c.found);
        EXPECT_EQ(count, c.count);
    }
}

// A sign decides what happens to the old value, here always 2: "+5" gives 7, "-5" subtracts and
// gives -3, and "5" replaces it. A script thus cannot set a negative number directly.
TEST_F(FlowCommands, ValueSetsAddsOrSubtractsAndRefusesWhatItCannotRead) {
    struct Case {
        const char* attributes;
        int result;
        const char* message;
    };
    // In "1+2" the part before the sign is dropped and 2 is added, which gives 4. A word after the
    // sign counts as 0, so "+abc" changes nothing and reports nothing. A number too large for an
    // int stops at the largest int.
    const Case cases[] = {
        {"name=\"b\" value=\"+5\"", 7, nullptr},
        {"name=\"b\" value=\"-5\"", -3, nullptr},
        {"name=\"b\" value=\"5\"", 5, nullptr},
        {"name=\"b\" value=\"1+2\"", 4, nullptr},
        {"name=\"b\" value=\"+-3\"", 2, "<value>: 符号に誤りがあります。(b)"},
        {"name=\"b\" value=\"+abc\"", 2, nullptr},
        {"name=\"b\" value=\"99999999999\"", 2147483647, nullptr},
        {"name=\"b\"", 2, "<value>：valueの指定が必要です。"},
        {"value=\"3\"", 2, "<value>：nameの指定が必要です。"},
        {"name=\"nothing\" value=\"3\"", 2, "<value>：変数が見つかりません。(nothing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        m_world->variables->SetValue("b", 2);
        Script("value", std::string("<value ") + c.attributes + ">\n<test>\n");
        EXPECT_EQ(Play("value"), StateStopped);
        EXPECT_EQ(PlayVariable("b"), c.result);
        // Cases without a message leave the log unchecked; a null here does not claim that nothing
        // was logged.
        if (c.message != nullptr) {
            EXPECT_TRUE(m_log.Contains(c.message));
        }
    }
    // A system variable changes through its own setter.
    Script("system", "<value name=\"s\" value=\"+6\">\n<test>\n");
    Play("system");
    EXPECT_EQ(m_world->systemVariables->GetValue("s"), 10);
}

// The variable starts at 9, above every bound used, so 9 afterwards means that nothing was stored.
// A missing attribute or an unknown variable leaves it at 9, while an upper bound below 1 is
// reported and still stores 0.
TEST_F(FlowCommands, RandomStoresANumberBelowItsUpperBound) {
    struct Case {
        const char* attributes;
        int low;
        int high;
        const char* message;
    };
    const Case cases[] = {
        {"value=\"b\" upper=\"1\"", 0, 0, nullptr},
        {"value=\"b\" upper=\"6\"", 0, 5, nullptr},
        {"value=\"b\" upper=\"0\"", 0, 0, "<random>：upperは1以上を指定してください。(0)"},
        {"value=\"b\" upper=\"-3\"", 0, 0, "<random>：upperは1以上を指定してください。(-3)"},
        {"value=\"b\" upper=\"many\"", 0, 0, "<random>：upperは1以上を指定してください。(0)"},
        {"value=\"b\"", 9, 9, "<random>: upperの指定が必要です"},
        {"upper=\"3\"", 9, 9, "<random>: valueの指定が必要です"},
        {"value=\"none\" upper=\"3\"", 9, 9, "<random>：変数が見つかりません。(none)"},
    };
    // A fixed seed gives the same draws in every run, so a failure can be repeated.
    Utility::Random::Seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // One draw could fall inside the range by luck, so each case is drawn several times.
        for (int round = 0; round < 5; ++round) {
            m_world->variables->SetValue("b", 9);
            Script("random", std::string("<random ") + c.attributes + ">\n<test>\n");
            EXPECT_EQ(Play("random"), StateStopped);
            EXPECT_GE(PlayVariable("b"), c.low);
            EXPECT_LE(PlayVariable("b"), c.high);
        }
        if (c.message != nullptr) {
            EXPECT_TRUE(m_log.Contains(c.message));
        }
    }
}

// The two kinds of variables are stored apart: the slot holds the play variables, while the system
// variables are read back without naming a slot.
TEST_F(FlowCommands, PlayVariablesTravelWithASlotAndSystemVariablesOutliveARestart) {
    Script("vars", "<value name=\"b\" value=\"40\">\n<value name=\"s\" value=\"2\">\n<save>\n<test>\n");
    EXPECT_EQ(Play("vars"), StateStopped);
    ASSERT_TRUE(m_world->variables->SaveSlot(m_world->databases->saveDataBase, 3));
    // Overwritten on purpose, so that the 40 read below can come only from the slot.
    m_world->variables->SetValue("b", 0);
    ASSERT_TRUE(m_world->variables->LoadSlot(3, m_world->databases->saveDataBase));
    EXPECT_EQ(PlayVariable("b"), 40);

    // A new start reads the declarations, then what "save" stored.
    m_world->systemVariables = std::make_unique<Variable::SystemVariableManager>();
    // The new manager reads the same databases as the one it replaced, so it gets the declared 4
    // here and the stored 2 only from the Load call below.
    m_world->systemVariables->Initialize(m_world->databases->gameDataBase);
    EXPECT_EQ(m_world->systemVariables->GetValue("s"), 4);
    m_world->systemVariables->Load(m_world->databases->saveDataBase);
    EXPECT_EQ(m_world->systemVariables->GetValue("s"), 2);
}

// Of the six items three remain. The one before "select" is dropped, and so are the one without a
// block and the one without a value.
TEST_F(FlowCommands, ChoiceItemsAreCollectedWithTheirDefaults) {
    Script("cases",
           "<case value=\"old\" block=\"z\">\n<select>\n"
           "<case value=\"行く\" block=\"go\" name=\"b\" point=\"10\" argument=\"x\">\n"
           "<case value=\"待つ\" block=\"stay\" point=\"many\" enabled=\"false\">\n"
           "<case value=\"負\" block=\"neg\" point=\"-5\" enabled=\"no\">\n"
           "<case value=\"空\">\n<case block=\"none\">\n</select>\n<test>\n");
    EXPECT_EQ(Play("cases"), StateChoice);
    const auto& items = m_scene->m_caseItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->value, "行く");
    EXPECT_EQ(items[0]->jumpBlock, "go");
    EXPECT_EQ(items[0]->name, "b");
    EXPECT_EQ(items[0]->point, 10);
    EXPECT_EQ(items[0]->argument, "x");
    EXPECT_EQ(items[0]->enabled, 1);
    // A point that is no number becomes 0, but a negative one is kept. For "enabled" the word
    // "false" switches the item off, while "no" leaves it on, the same as giving nothing.
    EXPECT_EQ(items[1]->point, 0);
    EXPECT_EQ(items[1]->enabled, 0);
    EXPECT_EQ(items[2]->point, -5);
    EXPECT_EQ(items[2]->enabled, 1);
    EXPECT_EQ(Conductor().choiceMenuName, "normal");

    // Without items the choice's end plays on.
    Script("empty", "<select>\n</select>\n<test>\n");
    EXPECT_EQ(Play("empty"), StateStopped);
}

// The lines inside the choice block still run in jump mode, which the sum of 1 shows, and at the
// block's end the mode falls back to normal. The save point is the script's fourth line, and the
// stored 4 counts it as done, so a loaded game does not stop at it again.
TEST_F(FlowCommands, JumpModeRunsToTheEndOfAChoiceBlockAndTheSavePointResumesAfterItself) {
    Conductor().displayMode = DisplayJump;
    Script("jump", "<selectitem>\n<value name=\"r\" value=\"+1\">\n</selectitem>\n<asksave>\n<test>\n");
    EXPECT_EQ(Play("jump"), StateSceneWait);
    EXPECT_EQ(Conductor().displayMode, DisplayNormal);
    EXPECT_FALSE(Conductor().inSelectItem);
    EXPECT_EQ(m_world->playData->selectItem, 1);  // cleared when a choice is decided
    EXPECT_EQ(m_world->playData->jumpLock, 1);
    EXPECT_EQ(m_world->playData->scriptLine, 4);
    EXPECT_EQ(PlayVariable("r"), 1);
}

// Auto and skip survive a choice when the preference is 0. Jump mode ends at a choice even then,
// as the last case shows.
TEST_F(FlowCommands, AChoiceEndsAutoAndSkipOnlyWithTheStopAtChoicesPreference) {
    struct Case {
        int selectstop;
        int before;
        int after;
    };
    const Case cases[] = {{0, DisplayAuto, DisplayAuto},
                          {1, DisplayAuto, DisplayNormal},
                          {1, DisplaySkipAll, DisplayNormal},
                          {0, DisplayJump, DisplayNormal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selectstop) + " " + std::to_string(c.before));
        m_world->preference->selectstop = c.selectstop;
        Conductor().displayMode = c.before;
        Script("stop", "<select>\n<test>\n");
        EXPECT_EQ(Play("stop"), StateStopped);
        EXPECT_EQ(Conductor().displayMode, c.after);
    }
}

// The sum is not reset between the two scripts: the first stops at 1, before its second addition,
// and the one without an end tag adds its 100 and stops as well, giving 101.
TEST_F(FlowCommands, TheScenarioEndStopsTheStoryWhereItStands) {
    Script("end", "<value name=\"r\" value=\"+1\">\n<scenarioend>\n<value name=\"r\" value=\"+10\">\n");
    EXPECT_EQ(Play("end"), StateStopped);
    EXPECT_EQ(PlayVariable("r"), 1);
    // Every script ends with one.
    Script("plain", "<value name=\"r\" value=\"+100\">\n");
    EXPECT_EQ(Play("plain"), StateStopped);
    EXPECT_EQ(PlayVariable("r"), 101);
}

}  // namespace
