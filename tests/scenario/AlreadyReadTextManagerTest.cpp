// The player's read marks: which lines are text lines, and how the marks live in the save database.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/sqlite/Connection.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "tests/support/ResourceTree.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// With an empty prefix setting the two scripts hold six text lines: 0, 3 and 6 of a, and 0, 1 and
// 2 of b. The row counts in the tests below rest on this, so a line added here changes them.
class ReadMarks : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(save, "savedata");
        tree.Put("Scenario\\a.qm",
                 "＠one\n"            // 0
                 " ＠indented\n"      // 1: the prefix must start the raw line
                 "<voice file=1>\n"   // 2
                 "<monologue>\n"      // 3
                 "<place x>\n"        // 4
                 "text<pb>\n"         // 5
                 "<mobilephone>\n");  // 6
        tree.Put("Scenario\\b.qm", "＠1\n＠2\n＠3\n");
        tree.Finish();
    }

    std::vector<unsigned int> TextLines(Scenario::AlreadyReadTextManager& marks, const std::string& script) {
        std::vector<unsigned int> lines;
        for (unsigned int line = 0; line < 10; ++line) {
            marks.SetRead(script, line);
            if (marks.IsRead(script, line)) lines.push_back(line);
        }
        return lines;
    }

    TestSupport::ResourceTree tree{0};
    SQLite::Connection save;
};

TEST_F(ReadMarks, TextLinesFollowThePrefixes) {
    struct Case {
        const char* setting;
        std::vector<unsigned int> lines;
    };
    const Case cases[] = {
        {"", {0, 3, 6}},
        {"voice", {0, 2, 3, 6}},
        {"voice place", {0, 2, 3, 4, 6}},
        {"voice,place", {0, 2, 3, 4, 6}},
        {" , voice,, ", {0, 2, 3, 6}},
        {"monologue", {0, 3, 6}},  // a line matching two prefixes is one text line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Scenario::AlreadyReadTextManager marks;
        marks.SetTextLinePrefixes(c.setting);
        marks.ScanScript("a");
        EXPECT_EQ(TextLines(marks, "a"), c.lines);
    }
}

TEST_F(ReadMarks, UnknownScriptsAndLinesAreNeverRead) {
    // The order of steps matters: SetRead does not scan a script, while SetFlag does, so the
    // unscanned case has to come before the first SetFlag on a.
    Scenario::AlreadyReadTextManager marks;
    marks.SetTextLinePrefixes("");
    marks.SetRead("a", 0);  // not scanned yet: nothing to mark
    EXPECT_EQ(marks.IsRead("a", 0), 0);
    marks.ScanScript("missing");
    EXPECT_FALSE(marks.IsScanned("missing"));
    marks.SetFlag("a", 5, 1);  // scans, but line 5 is no text line
    EXPECT_TRUE(marks.IsScanned("a"));
    EXPECT_EQ(marks.IsRead("a", 5), 0);
    // The same call on a text line takes effect, so the 0 above was due to the line and not to
    // SetFlag.
    marks.SetFlag("a", 3, 1);
    EXPECT_EQ(marks.IsRead("a", 3), 1);
}

TEST_F(ReadMarks, SavedMarksComeBackAndLinesNoLongerTextAreDropped) {
    {
        // This manager is gone before the next one loads, so only the database can carry the marks
        // over.
        Scenario::AlreadyReadTextManager marks;
        marks.SetTextLinePrefixes("");
        marks.ScanScript("a");
        marks.ScanScript("b");
        marks.SetRead("a", 3);
        marks.SetRead("b", 1);
        marks.Save(save);
    }
    // Every text line is a row, read or not.
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM alreadyreaddata"), 6);
    // A read line is stored as 1 and an unread one as 0, so the sum counts the two marks set
    // above.
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT sum(value) FROM alreadyreaddata"), 2);

    // The script changed: line 3 is no text line any more.
    tree.Put("Scenario\\a.qm", "＠one\n\n\nnot a text line\n");
    Scenario::AlreadyReadTextManager marks;
    marks.SetTextLinePrefixes("");
    // Nothing calls ScanScript on this manager; Load itself has to make both scripts known, and it
    // checks the rows against the scripts as they are now.
    marks.Load(save);
    EXPECT_EQ(marks.IsRead("b", 1), 1);
    EXPECT_EQ(marks.IsRead("a", 3), 0);
    marks.Save(save);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM alreadyreaddata WHERE scriptfile = 'a'"), 1);
}

TEST_F(ReadMarks, MarksOfAScriptThatCannotBeReadAreKeptAsTheyWere) {
    TestSupport::ExecuteScript(save,
                               "INSERT INTO alreadyreaddata VALUES ('gone', 4, 1);"
                               "INSERT INTO alreadyreaddata VALUES ('gone', 9, 0);"
                               "INSERT INTO alreadyreaddata VALUES ('b', 0, 1);");
    {
        Scenario::AlreadyReadTextManager marks;
        marks.SetTextLinePrefixes("");
        marks.Load(save);
        EXPECT_EQ(marks.IsRead("gone", 4), 0);  // unknown while it cannot be read
        // One unreadable script does not keep the marks of the others from loading.
        EXPECT_EQ(marks.IsRead("b", 0), 1);
        marks.Save(save);
    }
    EXPECT_EQ(TestSupport::QueryInt(
                  save, "SELECT value FROM alreadyreaddata WHERE scriptfile = 'gone' AND scriptline = 4"),
              1);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM alreadyreaddata WHERE scriptfile = 'gone'"),
              2);

    // Once the script is there again its marks apply, and they are written once.
    tree.Put("Scenario\\gone.qm", "a\nb\nc\nd\n＠e\n");
    Scenario::AlreadyReadTextManager marks;
    marks.SetTextLinePrefixes("");
    marks.Load(save);
    EXPECT_EQ(marks.IsRead("gone", 4), 1);
    marks.Save(save);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM alreadyreaddata WHERE scriptfile = 'gone'"),
              1);
}

TEST_F(ReadMarks, AFailedSaveKeepsThePreviousRows) {
    TestSupport::ExecuteScript(save, "INSERT INTO alreadyreaddata VALUES ('old', 1, 1);");
    // RAISE(ABORT) undoes just the failing statement and leaves an open transaction standing, so
    // the save has to roll back what it did before reaching b.
    TestSupport::ExecuteScript(
        save,
        "CREATE TRIGGER refuse BEFORE INSERT ON alreadyreaddata WHEN NEW.scriptfile = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'full'); END;");
    Scenario::AlreadyReadTextManager marks;
    marks.SetTextLinePrefixes("");
    marks.ScanScript("a");
    marks.ScanScript("b");
    marks.Save(save);
    // A count of 1 shows that no row of a stayed behind, though the trigger lets those in.
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM alreadyreaddata"), 1);
    EXPECT_EQ(TestSupport::QueryText(save, "SELECT scriptfile FROM alreadyreaddata"), "old");
}

}  // namespace
