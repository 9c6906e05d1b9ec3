// Scripts read page by page, loose or from the scenario archive, with comments, names, skipping and
// the bad files a player or modder can hand the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/variable/PlayData.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "tests/support/ElementText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceTree.h"

namespace {

// Three pages (the second ends at a wait, the third has two page breaks on its last line) and a tail
// without a page end.
const std::string kThreePages =
    "あ<pb>\n"
    "// a comment line counts\n"
    "\n"
    "い\n"
    "<wait time=\"10\">\n"
    "う<pb><pb>\n"
    "え\n";

struct Page {
    int result;
    std::string elements;  // "line:name" of each element
};

std::string LinesAndNames(Scenario::ElementCollector& queue) {
    std::vector<Scenario::Element*> elements = TestSupport::Drain(queue);
    std::string text;
    for (const Scenario::Element* element : elements)
        text += (text.empty() ? "" : " ") + std::to_string(element->line) + ":" + element->name;
    TestSupport::DeleteAll(elements);
    return text;
}

class ScriptReading : public testing::TestWithParam<int> {
protected:
    // Writes the script; with the scripts packed (Pack 2) the loose copy goes, so only the archive
    // can give it.
    void Put(const std::string& name, const std::string& bytes) { m_scripts.emplace_back(name, bytes); }
    void Finish() {
        for (const auto& [name, bytes] : m_scripts) tree.Put("Scenario\\" + name + ".qm", bytes);
        tree.Finish();
        if (GetParam() == 2)
            for (const auto& [name, bytes] : m_scripts)
                std::filesystem::remove(tree.Dir().Path() / "Resource" / "Scenario" / (name + ".qm"));
    }

    TestSupport::ResourceTree tree{GetParam()};
    Variable::PlayData play;
    Scenario::ElementCollector queue;
    Scenario::ScenarioParser parser{&queue};

private:
    std::vector<std::pair<std::string, std::string>> m_scripts;
};

TEST_P(ScriptReading, ReadsOnePageAtATimeAndEndsTheScriptOnce) {
    Put("three", kThreePages);
    Finish();
    ASSERT_TRUE(parser.Open("three"));
    const Page pages[] = {
        {1, "0:letter 0:pb 0:letter"},
        {1, "3:letter 3:letter 4:wait"},
        {1, "5:letter 5:pb 5:pb 5:letter"},
        {0, "6:letter 6:letter 7:scenarioend"},  // the end: the line count
        {0, ""},                                 // nothing more until the next Open
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.elements);
        EXPECT_EQ(parser.ParseNext(), page.result);
        EXPECT_EQ(LinesAndNames(queue), page.elements);
    }
    EXPECT_FALSE(parser.IsOpen());
}

TEST_P(ScriptReading, EmptyScriptsAndScriptsWithoutPageEndsEndInOneCall) {
    Put("empty", "");
    Put("five", "a\nb\n\nc\nd\n");
    Finish();
    ASSERT_TRUE(parser.Open("empty"));
    EXPECT_EQ(parser.ParseNext(), 0);
    EXPECT_EQ(LinesAndNames(queue), "0:scenarioend");

    ASSERT_TRUE(parser.Open("five"));
    EXPECT_EQ(parser.ParseNext(), 0);
    EXPECT_EQ(LinesAndNames(queue),
              "0:letter 0:letter 1:letter 1:letter 3:letter 3:letter 4:letter 4:letter 5:scenarioend");
}

TEST_P(ScriptReading, SkipsToALineAndStartsThere) {
    Put("three", kThreePages);
    Finish();
    ASSERT_TRUE(parser.Open("three"));
    parser.SkipLines(4);
    EXPECT_EQ(parser.GetLineNumber(), 4u);
    EXPECT_TRUE(queue.IsEmpty());  // skipped lines give nothing
    EXPECT_EQ(parser.ParseNext(), 1);
    EXPECT_EQ(LinesAndNames(queue), "4:wait");

    // Skipping past the end stops at the end; the next read ends the script.
    parser.SkipLines(100);
    EXPECT_EQ(parser.GetLineNumber(), 7u);
    EXPECT_EQ(parser.ParseNext(), 0);
    EXPECT_EQ(LinesAndNames(queue), "7:scenarioend");

    // Reopening starts again at the first line.
    ASSERT_TRUE(parser.Open("three"));
    EXPECT_EQ(parser.GetLineNumber(), 0u);
}

TEST_P(ScriptReading, CutsCommentsAndPutsTheHeroinesNamesIn) {
    play.givenName = "春香%name%";  // inserted text is not read again for the same name
    play.familyName = "表野";
    Put("names",
        "%name%さん%family%\n"
        "＠%name%\n"
        " ＠%name%\n"
        "<se file=\"a//b\">\n"
        "あ// <pb>\n");
    Finish();
    ASSERT_TRUE(parser.Open("names"));
    EXPECT_EQ(parser.ParseNext(), 0);
    std::vector<Scenario::Element*> elements = TestSupport::Drain(queue);
    std::vector<std::string> byLine(6);
    for (const Scenario::Element* element : elements)
        byLine[element->line] +=
            (byLine[element->line].empty() ? "" : " ") + TestSupport::ElementText(*element);
    TestSupport::DeleteAll(elements);
    std::string first;
    for (const char* character : {"春", "香", "%", "n", "a", "m", "e", "%", "さ", "ん", "表", "野"})
        first += std::string("letter{value=") + character + "} ";
    EXPECT_EQ(byLine[0], first + "letter{value=\n}");
    EXPECT_EQ(byLine[1], "name{value=%name%}");  // speaker lines keep the placeholder
    // The mark is tested before trimming: an indented speaker line is substituted.
    EXPECT_EQ(byLine[2], "name{value=春香%name%}");
    // "//" starts a comment even inside quotes: the tag is broken into letters.
    EXPECT_EQ(byLine[3],
              "letter{value=<} letter{value=s} letter{value=e} letter{value= } letter{value=f} "
              "letter{value=i} letter{value=l} letter{value=e} letter{value==} letter{value=\"} "
              "letter{value=a} letter{value=\n}");
    EXPECT_EQ(byLine[4], "letter{value=あ} letter{value=\n}");  // the page break was commented out
    EXPECT_EQ(byLine[5], "scenarioend{}");
}

TEST_P(ScriptReading, BadFilesGiveLettersOrALogLineAndReadingGoesOn) {
    TestSupport::LogCapture log;
    std::string huge(1 << 20, 'x');
    huge[0] = '<';
    Put("bad", huge + "\n" +
                   "\xFF\x80\xFD<pb>\n"  // not code page 932: single bytes, read as they are
                   "<unclosed a=\"1\"\n"
                   "<nosuchcommand>\n" +
                   std::string("\x82"));  // a lead byte cut off by the end of the file
    Finish();
    ASSERT_TRUE(parser.Open("bad"));
    EXPECT_EQ(parser.ParseNext(), 1);
    EXPECT_TRUE(log.Contains("script line too long: bad line 0"));
    EXPECT_EQ(LinesAndNames(queue), "1:letter 1:letter 1:letter 1:pb 1:letter");
    EXPECT_EQ(parser.ParseNext(), 0);
    std::vector<Scenario::Element*> rest = TestSupport::Drain(queue);
    ASSERT_GE(rest.size(), 4u);
    EXPECT_EQ(rest.front()->name, "letter");  // the unclosed tag's "<"
    EXPECT_EQ(rest.front()->GetAttribute("value"), "<");
    int unknown = 0;
    for (const Scenario::Element* element : rest) unknown += element->name == "nosuchcommand";
    EXPECT_EQ(unknown, 1);  // an unknown tag is read like any other
    EXPECT_EQ(rest.back()->name, "scenarioend");
    EXPECT_EQ(rest.back()->line, 5);
    TestSupport::DeleteAll(rest);
}

TEST_P(ScriptReading, MissingAndEscapingNamesDoNotOpen) {
    Put("here", "<pb>\n");
    Finish();
    TestSupport::LogCapture log;
    EXPECT_FALSE(parser.Open("nothere"));
    EXPECT_FALSE(parser.IsOpen());
    EXPECT_EQ(parser.ParseNext(), 0);
    EXPECT_TRUE(queue.IsEmpty());  // no script, no end element either
    for (const char* name : {"..\\Module\\Preference", "/etc/passwd", "\\here", "C:here"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parser.Open(name));
    }
    EXPECT_FALSE(log.Lines().empty());  // the unsafe names are reported
    EXPECT_TRUE(parser.Open("here"));
}

TEST_P(ScriptReading, OpeningAScriptScansItsTextLinesOnce) {
    Scenario::AlreadyReadTextManager marks;
    marks.SetTextLinePrefixes("");
    Put("marked", "＠a\nb<pb>\n＠c\n");
    Finish();
    ASSERT_TRUE(parser.Open("marked"));
    EXPECT_TRUE(marks.IsScanned("marked"));
    marks.SetRead("marked", 2);
    ASSERT_TRUE(parser.Open("marked"));  // a second opening keeps the marks
    EXPECT_EQ(marks.IsRead("marked", 2), 1);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, ScriptReading, testing::Values(0, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "Loose" : "Packed";
                         });

}  // namespace
