/*
 * Checks two sets of named variables against SQLite databases: system variables, stored once per
 * save database, and play variables, stored once per slot. A game database declares the names with
 * their first values, and a save database keeps the current ones. Initialize reads the first, Save
 * and Load or SaveSlot and LoadSlot use the second. The two managers also meet: setting a play
 * variable with a photo name changes a matching system variable, although the fixture never hands
 * one manager to the other.
 */
#include <gtest/gtest.h>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

namespace {

using SQLite::Connection;
using Variable::SystemVariableManager;
using Variable::VariableManager;

// Rows go in through bound parameters: literals here are code page 932, the database holds UTF-8.
void InsertNameValue(Connection& db, const char* table, const std::string& name, int value) {
    // SQLite cannot bind a table name, so it is joined into the text; only the name and the value
    // go through parameters.
    const std::string sql = std::string("INSERT INTO ") + table + " (name, value) VALUES (?, ?)";
    auto insert = SQLite::Prepare(sql.c_str(), db);
    // An ASSERT leaves only this helper, not the SetUp that called it, and it compiles only in a
    // function returning void.
    ASSERT_TRUE(insert);
    insert->BindText(1, name);
    insert->BindInt(2, value);
    ASSERT_TRUE(insert->Execute());
}

void InsertText(Connection& db, const char* sql, const std::string& first, const std::string& second = {}) {
    auto insert = SQLite::Prepare(sql, db);
    ASSERT_TRUE(insert);
    insert->BindText(1, first);
    // Some callers pass SQL with a single placeholder, where binding index 2 would be out of
    // range. With two placeholders and no second text, the column would receive NULL.
    if (!second.empty()) insert->BindText(2, second);
    ASSERT_TRUE(insert->Execute());
}

class SystemVariables : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(game, "gamedata");
        TestSupport::OpenWithSchema(save, "savedata");
        InsertNameValue(game, "systemvariable", "シーン回想03", 0);
        InsertNameValue(game, "systemvariable", "辞書シーン回想", 2);
        InsertNameValue(game, "systemvariable", "フォトS12", 0);
        InsertNameValue(game, "systemvariable", "ABCフォトS", 0);
        InsertNameValue(game, "systemvariable", "BGM01", 5);
        InsertText(game, "INSERT INTO keyvalue (key, value) VALUES (?, ?)", "lastfirstname", "髙子");
        InsertText(game, "INSERT INTO tips (variablename) VALUES (?)", "辞書01");
        InsertText(game, "INSERT INTO tips (variablename) VALUES (?)", "BGM01");  // declared already: keeps 5
        // The column name is an SQL keyword, so it has to stay in quotes.
        InsertText(game, "INSERT INTO special_eventgraphic (event_name, \"order\") VALUES (?, 1)", "FF_01");
        InsertText(game, "INSERT INTO special_subscenario_item (type, flag_name) VALUES (0, ?)",
                   "サブシナリオ01");
        // These photo names pair with system variables declared above: "フォト12" with "フォトS12", and
        // "ABCフォト" with "ABCフォトS".
        InsertNameValue(game, "playvariable", "フォト12", 0);
        InsertNameValue(game, "playvariable", "ABCフォト", 0);
        InsertNameValue(game, "playvariable", "日付", 3);
        // Initialize reads the tables at the moment it is called, so all the rows have to be in
        // place first.
        variables.Initialize(game);
        plays.Initialize(game);
    }

    Connection game;
    Connection save;
    SystemVariableManager variables;
    VariableManager plays;
};

TEST_F(SystemVariables, InitializeDeclaresEveryTableWithItsFirstValues) {
    EXPECT_EQ(variables.GetValue("BGM01"), 5);
    EXPECT_EQ(variables.GetValue("辞書シーン回想"), 2);
    for (const char* zero : {"シーン回想03", "辞書01", "FF_01", "サブシナリオ01"}) {
        // Existence is checked separately because GetValue also gives 0 for a name that was never
        // declared, as "unknown" shows below.
        EXPECT_TRUE(variables.Exists(zero)) << zero;
        EXPECT_EQ(variables.GetValue(zero), 0) << zero;
    }
    EXPECT_EQ(variables.GetString("lastfirstname"), "髙子");
    EXPECT_EQ(variables.GetValue("unknown"), 0);
    EXPECT_FALSE(variables.Exists(""));
    EXPECT_FALSE(variables.TestName("BGM01"));
}

struct SetCase {
    const char* label;
    const char* name;
    // Applied through SetValue as well, so it obeys the same protection and could not lower a flag
    // already declared at 2.
    int before;  // -1: leave the declared value
    int set;
    int expected;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.label;
}

class ProtectedNames : public SystemVariables, public ::testing::WithParamInterface<SetCase> {};

// For "MemoryAtTwoStays" the declared 0 is raised to 2, and the following 0 is refused. For
// "MemoryAtOneCanDrop" the value goes from 0 to 1 and back to 0, because protection starts only at
// 2.
TEST_P(ProtectedNames, UnlockFlagsAtTwoAreNeverLowered) {
    const SetCase& c = GetParam();
    if (c.before >= 0) variables.SetValue(c.name, c.before);
    variables.SetValue(c.name, c.set);
    EXPECT_EQ(variables.GetValue(c.name), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ProtectedNames,
                         ::testing::Values(SetCase{"MemoryAtTwoStays", "シーン回想03", 2, 0, 2},
                                           SetCase{"MemoryAtOneCanDrop", "シーン回想03", 1, 0, 0},
                                           SetCase{"MemoryAtZeroRises", "シーン回想03", 0, 2, 2},
                                           // Holds "辞書" first but "シーン回想" comes first in the protected
                                           // list: the value 2 protects it either way, so it stays.
                                           SetCase{"FirstProtectedNameDecides", "辞書シーン回想", -1, 0, 2},
                                           SetCase{"PlainNameChanges", "BGM01", -1, 0, 0},
                                           SetCase{"UnknownNameIgnored", "シーン回想99", -1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SystemVariables, SetStringChangesDeclaredKeysOnly) {
    // In code page 932 the second byte of "ソ" is 0x5C, the backslash, so code that treats text as
    // single bytes could damage it.
    variables.SetString("lastfirstname", "ソ");
    variables.SetString("lastfamilyname", "undeclared");
    EXPECT_EQ(variables.GetString("lastfirstname"), "ソ");
    EXPECT_EQ(variables.GetString("lastfamilyname"), "");
}

TEST_F(SystemVariables, PhotoVariablesMirrorIntoTheirSystemVariable) {
    plays.SetValue("フォト12", 1);
    plays.SetValue("ABCフォト", 4);
    // GetValue leaves its output alone when the name is missing, so starting at -1 keeps a failed
    // lookup from passing as a stored value.
    int value = -1;
    plays.Variables().GetValue("フォト12", value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(variables.GetValue("フォトS12"), 1);
    EXPECT_EQ(variables.GetValue("ABCフォトS"), 4);
    // An undeclared play variable still mirrors; an undeclared system variable is not created.
    plays.SetValue("フォト77", 1);
    EXPECT_FALSE(variables.Exists("フォトS77"));
    int untouched = 42;
    plays.Variables().GetValue("フォト77", untouched);
    EXPECT_EQ(untouched, 42);
}

TEST_F(SystemVariables, SaveAndLoadRoundTripBothTables) {
    variables.SetValue("シーン回想03", 2);
    // Plain Shift_JIS and code page 932 treat these characters differently, so a conversion with
    // the wrong table would not bring them back intact.
    variables.SetString("lastfirstname", "～①");
    ASSERT_TRUE(variables.Save(save));
    ASSERT_TRUE(variables.Save(save));  // rewriting replaces, never duplicates
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM systemvariable"),
              static_cast<long long>(variables.Integers().Values().size()));

    // Initialize is never called on this manager: Load alone has to supply both the names and the
    // values from the save database.
    SystemVariableManager loaded;
    loaded.Load(save);
    EXPECT_EQ(loaded.Integers().Values(), variables.Integers().Values());
    EXPECT_EQ(loaded.GetString("lastfirstname"), "～①");
}

TEST_F(SystemVariables, FailedSaveKeepsTheRowsSavedBefore) {
    variables.SetValue("BGM01", 9);
    ASSERT_TRUE(variables.Save(save));
    variables.SetValue("BGM01", 1);
    // The text values' insert fails after the integers were already deleted and rewritten.
    TestSupport::ExecuteScript(save,
                               "CREATE TRIGGER refuse BEFORE INSERT ON keyvalue "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(variables.Save(save));

    // The old manager still holds 1 in memory, so a new one is needed to see what the database
    // kept. Reading 9 proves that the deleted integer rows came back when the text insert failed.
    SystemVariableManager loaded;
    loaded.Load(save);
    EXPECT_EQ(loaded.GetValue("BGM01"), 9);
    EXPECT_EQ(loaded.GetString("lastfirstname"), "髙子");
}

TEST_F(SystemVariables, MissingTablesAreReported) {
    Connection empty;
    ASSERT_EQ(empty.Open(":memory:"), 1);
    TestSupport::LogCapture log;
    SystemVariableManager other;
    other.Initialize(empty);
    other.Load(empty);
    EXPECT_TRUE(log.Contains("system_variable initialize error"));
    EXPECT_TRUE(log.Contains("system_variable deserialize error"));
    VariableManager otherPlays;
    otherPlays.Initialize(empty);
    EXPECT_TRUE(log.Contains("variable initialize error"));
}

TEST_F(SystemVariables, PlayVariablesSaveAndLoadPerSlotWithoutCrossTalk) {
    plays.SetValue("日付", 7);
    ASSERT_TRUE(plays.SaveSlot(save, 3));
    plays.SetValue("日付", 8);
    ASSERT_TRUE(plays.SaveSlot(save, 4));
    ASSERT_TRUE(plays.SaveSlot(save, 4));

    int value = 0;
    ASSERT_TRUE(plays.LoadSlot(3, save));
    plays.Variables().GetValue("日付", value);
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(plays.LoadSlot(4, save));
    plays.Variables().GetValue("日付", value);
    EXPECT_EQ(value, 8);
    // Three play variables are declared and slot 4 was saved twice. Three rows rather than six
    // show that the second save replaced the first.
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT count(*) FROM playvariable WHERE playdata_id = 4"), 3);

    // A slot without rows empties the current variables; nothing from slot 4 is carried over.
    plays.LoadSlot(55, save);
    EXPECT_TRUE(plays.Variables().Values().empty());
}

TEST_F(SystemVariables, FailedSlotSaveKeepsTheOldRows) {
    plays.SetValue("日付", 7);
    ASSERT_TRUE(plays.SaveSlot(save, 3));
    plays.SetValue("日付", 8);
    // Only the value 8 is refused, so the other variables of the slot can still be inserted. The
    // failed save must therefore undo any finished inserts as well as the removal of the old rows.
    TestSupport::ExecuteScript(save,
                               "CREATE TRIGGER refuse BEFORE INSERT ON playvariable "
                               "WHEN NEW.value = 8 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(plays.SaveSlot(save, 3));
    ASSERT_TRUE(plays.LoadSlot(3, save));
    int value = 0;
    plays.Variables().GetValue("日付", value);
    EXPECT_EQ(value, 7);
}

TEST_F(SystemVariables, UnreadableSlotIsReported) {
    Connection empty;
    ASSERT_EQ(empty.Open(":memory:"), 1);
    TestSupport::LogCapture log;
    EXPECT_FALSE(plays.LoadSlot(12, empty));
    EXPECT_TRUE(log.Contains("variable deserialize error(12)"));
    // The fixture had declared three play variables, so an empty set shows that a failed load
    // drops the old values too.
    EXPECT_TRUE(plays.Variables().Values().empty());
}

// The sample game's own database, built by the build, reads back through the UTF-16 boundary.
TEST(SampleGameData, BuiltDatabaseDeclaresTheSampleVariables) {
    Connection game;
    // The directory is a macro holding a string literal, so the sample database must have been
    // built before this test runs.
    const std::string path = std::string(QUELMAR_BINARY_DIR) + "/game/Module/gamedata.qmed";
    ASSERT_EQ(game.OpenExisting(path.c_str(), true), 1);
    SystemVariableManager variables;
    variables.Initialize(game);
    EXPECT_EQ(variables.GetString("lastfamilyname"), "髙橋");
    EXPECT_TRUE(variables.Exists("シーン回想01"));
    EXPECT_TRUE(variables.Exists("辞書02"));
    VariableManager plays;
    plays.Initialize(game);
    // Starts at a value the sample does not use, so a missing variable cannot pass for day 1.
    int day = -1;
    plays.Variables().GetValue("日付", day);
    EXPECT_EQ(day, 1);
}

}  // namespace
