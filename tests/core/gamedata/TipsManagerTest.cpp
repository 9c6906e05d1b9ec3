/*
 * Checks how tips are read from the game database and unlocked through system variables, and how a
 * picture's file name marks its variable as seen. Tips are looked up by variable name, and
 * progress is kept in the system variable manager, not in the tip itself.
 */
#include <gtest/gtest.h>

#include "engine/core/gamedata/EventGraphicManager.h"
#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using GameData::EventGraphicManager;
using GameData::TipsManager;

// Binds the five values in the order of the columns, counting from 1. A fatal check leaves this
// helper only, and the caller goes on.
void InsertTip(SQLite::Connection& game, int kanatype, const std::string& word, const std::string& explain,
               const std::string& variable) {
    auto insert = SQLite::Prepare(
        "INSERT INTO tips (kanatype, kana, word, explain, variablename) VALUES (?, ?, ?, ?, ?)", game);
    ASSERT_TRUE(insert);
    insert->BindInt(1, kanatype);
    insert->BindText(2, "かな");
    insert->BindText(3, word);
    insert->BindText(4, explain);
    insert->BindText(5, variable);
    ASSERT_TRUE(insert->Execute());
}

class Tips : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(game, "gamedata");
        // The first two rows share one variable name, so three rows give two tips. Rows go in
        // before the variables and tips are loaded.
        InsertTip(game, 1, "行灯", "灯りの道具", "辞書01");
        InsertTip(game, 2, "二番目", "重複", "辞書01");
        InsertTip(game, 0, "走馬灯", "回り灯籠", "辞書02");
        variables.Initialize(game);
        tips.Load(game);
    }

    SQLite::Connection game;
    Variable::SystemVariableManager variables;
    TipsManager tips;
};

TEST_F(Tips, RepeatedVariableNameKeepsTheFirstEntry) {
    ASSERT_EQ(tips.Tips().size(), 2u);
    const TipsManager::Tip* tip = tips.Find("辞書01");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->word, "行灯");
    EXPECT_EQ(tip->explain, "灯りの道具");
    EXPECT_EQ(tip->kanatype, 1);
    EXPECT_EQ(tip->kana, "かな");
    // The word itself is not a key.
    EXPECT_EQ(tips.Find("行灯"), nullptr);
}

TEST_F(Tips, UnlockRaisesOnlyUnseenEntries) {
    tips.Unlock("辞書01");
    EXPECT_EQ(variables.GetValue("辞書01"), 1);

    // A value of 2 must stay 2: unlocking turns 0 into 1 but does not lower a tip that is already
    // further on.
    variables.SetValue("辞書02", 2);
    tips.Unlock("辞書02");
    EXPECT_EQ(variables.GetValue("辞書02"), 2);

    tips.Unlock("行灯");  // the word, not the key
    tips.Unlock("");
    EXPECT_EQ(variables.GetValue("行灯"), 0);
    EXPECT_FALSE(variables.Exists("行灯"));
}

TEST_F(Tips, UnlockOfAnEntryWithoutItsVariableChangesNothing) {
    Variable::SystemVariableManager bare;  // now the published instance, declaring nothing
    tips.Unlock("辞書01");
    EXPECT_FALSE(bare.Exists("辞書01"));
}

TEST_F(Tips, LoadingTwiceDoesNotDuplicate) {
    // The second load replaces the list, so the count stays at 2 and does not become 4.
    tips.Load(game);
    EXPECT_EQ(tips.Tips().size(), 2u);
}

TEST(EventGraphics, MarkSeenNeedsAnExactPngNameInTheTable) {
    Variable::SystemVariableManager variables;
    SQLite::Connection game;
    TestSupport::OpenWithSchema(game, "gamedata");
    TestSupport::ExecuteScript(game,
                               "INSERT INTO systemvariable (name, value) VALUES ('ev01', 0), ('x', 0);");
    variables.Initialize(game);

    EventGraphicManager catalogue;
    catalogue.MarkSeen("ev01.png");
    EXPECT_EQ(variables.GetValue("ev01"), 0) << "the table is empty, so nothing is marked";

    catalogue.Entries()["ev01"].push_back(new EventGraphicManager::Entry{"ev01"});
    catalogue.Entries()["x"].push_back(new EventGraphicManager::Entry{"x"});
    // The entry x exists, so the capital ending alone is what rejects this name. The next call has
    // the right ending but no name before it.
    catalogue.MarkSeen("x.PNG");
    catalogue.MarkSeen(".png");
    EXPECT_EQ(variables.GetValue("x"), 0);
    catalogue.MarkSeen("ev01.png");
    EXPECT_EQ(variables.GetValue("ev01"), 1);
}

}  // namespace
