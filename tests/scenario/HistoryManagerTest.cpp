// The backlog's records: what a page stores and which pages the backlog screen gets back.
#include <gtest/gtest.h>

#include "engine/core/io/SaveManager.h"
#include "engine/scenario/HistoryManager.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// The records come back as pointers that the caller must delete, which Free does. The returned
// count is handed out beside the list so that a test can hold one against the other.
std::vector<Scenario::HistoryRecord*> Records(const Scenario::HistoryManager& history, int first,
                                              int* returned) {
    std::vector<Scenario::HistoryRecord*> list;
    *returned = history.GetRecords(first, list);
    return list;
}

// The list is emptied too, so that no pointer to a deleted record stays behind in it.
void Free(std::vector<Scenario::HistoryRecord*>& list) {
    for (Scenario::HistoryRecord* record : list) delete record;
    list.clear();
}

// The first page must leave a full four behind it: of 10 records 6 is the last valid start, and 7
// gives nothing although three would remain. With fewer than four records only a start of 0 gives
// any.
TEST(Backlog, GivesFourPagesFromTheFirstOrAllWhenFewerExist) {
    struct Case {
        int count;
        int first;
        int returned;
        int firstLine;
    };
    const Case cases[] = {
        {0, 0, 0, -1},  {3, 0, 3, 0},  {4, 0, 4, 0},  {10, 6, 4, 6},
        {10, 7, 0, -1}, {10, 0, 4, 0}, {3, 1, 0, -1}, {10, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records from " << c.first);
        Scenario::HistoryManager history;
        // Each record gets its own index as its line, so the lines tell which records came back:
        // from 6 the last one must be 6 + 4 - 1 = 9.
        for (int i = 0; i < c.count; ++i) history.AddRecord("t", "", "s", "script", i);
        int returned = -1;
        std::vector<Scenario::HistoryRecord*> list = Records(history, c.first, &returned);
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(static_cast<int>(list.size()), c.returned);
        if (c.firstLine >= 0 && !list.empty()) {
            EXPECT_EQ(list.front()->line, c.firstLine);
            EXPECT_EQ(list.back()->line, c.firstLine + c.returned - 1);
        }
        Free(list);
    }
}

// The text and the speaker may change on the way in: a doubled line feed shrinks to one and the
// name mark is replaced. Tabs and single line feeds stay as they are.
TEST(Backlog, KeepsEachFieldWhateverTheTextHolds) {
    Scenario::HistoryManager history;
    history.AddRecord("a\n\n\nb", "", "%name%", "第一話", 12);
    // Tabs and line feeds in the text and the speaker would shift every later page of a joined store.
    history.AddRecord("x\ty\nz", "v01", "表\t", "s2", 3);
    history.AddRecord("after", "v02", "ソ", "s3", 4);
    int returned = 0;
    std::vector<Scenario::HistoryRecord*> list = Records(history, 0, &returned);
    ASSERT_EQ(returned, 3);
    EXPECT_EQ(list[0]->speaker, "__heroine__");
    EXPECT_EQ(list[0]->voice, "");
    EXPECT_EQ(list[0]->text, "a\n\nb");  // "\n\n" became "\n" once, left to right
    EXPECT_EQ(list[0]->scriptName, "第一話");
    EXPECT_EQ(list[0]->line, 12);
    EXPECT_EQ(list[1]->text, "x\ty\nz");
    EXPECT_EQ(list[1]->speaker, "表\t");
    EXPECT_EQ(list[2]->text, "after");
    EXPECT_EQ(list[2]->voice, "v02");
    Free(list);
}

TEST(Backlog, ClearingForgetsTheSnapshotsAndRestartsTheirNumbers) {
    // Clear takes no argument and yet changes this world's database and numbers, so the world must
    // be set up before the history and outlive it.
    TestSupport::SaveWorld world;
    ASSERT_TRUE(world.databases->historyDataBase.Execute("INSERT INTO playdata (id) VALUES (500)"));
    ASSERT_TRUE(world.databases->historyDataBase.Execute("INSERT INTO playdata (id) VALUES (501)"));
    // The rows were put in directly, so the next number has to be moved behind them by hand. After
    // clearing, 500 is free again and is the next to be given.
    world.saves->nextHistoryId = 502;
    Scenario::HistoryManager history;
    history.AddRecord("one", "", "", "s", 0);
    history.AddRecord("two", "", "", "s", 1);
    history.Clear();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(world.saves->nextHistoryId, 500);
    EXPECT_EQ(TestSupport::QueryInt(world.databases->historyDataBase, "SELECT count(*) FROM playdata"), 0);
    int returned = -1;
    // A cleared history answers like a new one: asking from 0 is allowed and gives an empty list,
    // so there is nothing to free.
    std::vector<Scenario::HistoryRecord*> list = Records(history, 0, &returned);
    EXPECT_EQ(returned, 0);
}

}  // namespace
