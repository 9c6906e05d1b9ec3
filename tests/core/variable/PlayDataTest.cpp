/*
 * Checks how a play record is saved to, loaded from and removed from a numbered row of the
 * playdata table, and how its twelve-digit save date is written and parsed. The fixture pairs a
 * save database with a game database whose play variables supply the day and route stored with a
 * save. Save collects those values, the clock and the text box name; Load brings them back into
 * the fields and maps. The date tests need no database.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/VariableManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using SQLite::Connection;
using Variable::PlayData;

// std::tm counts years from 1900 and months from 0, so 2014 and 3 become 114 and 2. A tm_isdst of
// -1 leaves it to the C library to work out whether daylight saving time applies.
std::tm LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_isdst = -1;
    return time;
}

class PlayRecord : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(save, "savedata");
        TestSupport::OpenWithSchema(game, "gamedata");
        TestSupport::ExecuteScript(game,
                                   "INSERT INTO playvariable (name, value) VALUES ('Day', 4), ('Route', 2);");
        // The Day and Route rows are inserted first so that they exist when the manager is given
        // the database. Save receives neither plays nor settings as an argument, yet its day and
        // route columns depend on both, so the fixture keeps them alive throughout a test.
        plays.Initialize(game);
        settings.System.DayFlagName = "Day";
        settings.System.RouteFlagName = "Route";
        // A fixed clock makes the save date predictable: 201403090705.
        record.localTime = [] { return LocalTime(2014, 3, 9, 7, 5); };
    }

    // The reserved fields get different numbers, 11 to 14, so that swapped columns would show. The
    // names use 髙 and ①, which CP932 has but JIS X 0208 lacks, so a conversion by the plain JIS
    // table would damage them.
    void Fill(PlayData& data) {
        data.scriptFile = "第一章ソ";
        data.scriptLine = 321;
        data.reserved1 = 11;
        data.reserved2 = 12;
        data.familyName = "髙橋";
        data.givenName = "①～";
        data.reserved3 = 13;
        data.reserved4 = 14;
        data.eventGraphicName = "FF_01_02";
        data.jumpLock = 1;
        data.ifState = 3;
        data.eventGraphicButton = 5;
        data.selectItem = 1;
        data.currentTextBoxName = [] { return std::string("monologue"); };
    }

    // Members are destroyed in reverse order, so plays goes before the game connection it was
    // initialized with.
    Setting::SettingManager settings;
    Connection save;
    Connection game;
    Variable::VariableManager plays;
    PlayData record;
};

TEST_F(PlayRecord, SaveDateIsTwelveDigitsOfLocalTime) {
    EXPECT_EQ(PlayData::FormatSaveDate(LocalTime(2014, 3, 9, 7, 5)), "201403090705");
    ASSERT_TRUE(record.Save(save, 4));
    EXPECT_EQ(record.saveDate, "201403090705");
    EXPECT_EQ(TestSupport::QueryText(save, "SELECT savedate FROM playdata WHERE id = 4"), "201403090705");
}

TEST_F(PlayRecord, EveryFieldRoundTrips) {
    Fill(record);
    ASSERT_TRUE(record.Save(save, 17));
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT day FROM playdata WHERE id = 17"), 4);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT route FROM playdata WHERE id = 17"), 2);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT version FROM playdata WHERE id = 17"), 0);

    // Loading into a new object means that a column left unread cannot pass by keeping the value
    // Fill had set.
    PlayData loaded;
    ASSERT_TRUE(loaded.Load(save, 17));
    EXPECT_EQ(loaded.scriptFile, "第一章ソ");
    EXPECT_EQ(loaded.scriptLine, 321);
    EXPECT_EQ(loaded.saveDate, "201403090705");
    EXPECT_EQ(loaded.reserved1, 11);
    EXPECT_EQ(loaded.reserved2, 12);
    EXPECT_EQ(loaded.familyName, "髙橋");
    EXPECT_EQ(loaded.givenName, "①～");
    EXPECT_EQ(loaded.reserved3, 13);
    EXPECT_EQ(loaded.reserved4, 14);
    EXPECT_EQ(loaded.eventGraphicName, "FF_01_02");
    EXPECT_EQ(loaded.jumpLock, 1);
    EXPECT_EQ(loaded.ifState, 3);
    EXPECT_EQ(loaded.flagValues.at(PlayData::kDayKey), 4);
    EXPECT_EQ(loaded.flagValues.at(PlayData::kRouteKey), 2);
    EXPECT_EQ(loaded.textValues.at(PlayData::kTextBoxNameKey), "monologue");
    EXPECT_EQ(loaded.eventGraphicButton, 5);
    EXPECT_EQ(loaded.selectItem, 1);
}

TEST_F(PlayRecord, FlagNamingNoPlayVariableStoresZero) {
    settings.System.DayFlagName = "NoSuchDay";
    ASSERT_TRUE(record.Save(save, 2));
    // Save puts the looked-up numbers into the record's own map as well as the row; an unknown
    // flag name gives 0 there and does not make the save fail.
    EXPECT_EQ(record.flagValues.at(PlayData::kDayKey), 0);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT day FROM playdata WHERE id = 2"), 0);
    // Fill is not called here, so no text box callback is set, and an empty name is stored.
    EXPECT_EQ(TestSupport::QueryText(save, "SELECT textboxname FROM playdata WHERE id = 2"), "");
}

TEST_F(PlayRecord, MissingRowLeavesEveryFieldAndIsReported) {
    Fill(record);
    TestSupport::LogCapture log;
    EXPECT_FALSE(record.Load(save, 33));
    EXPECT_EQ(record.scriptFile, "第一章ソ");
    EXPECT_EQ(record.scriptLine, 321);
    EXPECT_TRUE(log.Contains("no playdata(33)"));
}

TEST_F(PlayRecord, FailedSaveKeepsTheOldRow) {
    record.scriptFile = "old";
    ASSERT_TRUE(record.Save(save, 5));
    record.scriptFile = "new";
    // The trigger refuses the insert after a row for slot 5 already exists. Replacing that row
    // must therefore be all or nothing: a delete that took effect on its own would lose the old
    // save.
    TestSupport::ExecuteScript(save,
                               "CREATE TRIGGER refuse BEFORE INSERT ON playdata "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(record.Save(save, 5));
    EXPECT_EQ(TestSupport::QueryText(save, "SELECT scriptfile FROM playdata WHERE id = 5"), "old");
}

TEST_F(PlayRecord, RemoveDeletesOnlyThatSlot) {
    ASSERT_TRUE(record.Save(save, 5));
    ASSERT_TRUE(record.Save(save, 6));
    record.Remove(save, 5);
    // group_concat joins the ids that are left, so one query covers both the slot that goes and
    // the slot that stays.
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT group_concat(id) FROM playdata"), 6);
}

TEST_F(PlayRecord, ResetKeepsButtonSelectItemAndMaps) {
    Fill(record);
    // Nothing has been saved in this test, so the map has no day entry yet; without this line the
    // at() below would throw.
    record.flagValues[PlayData::kDayKey] = 9;
    record.Reset();
    EXPECT_EQ(record.scriptFile, "");
    EXPECT_EQ(record.familyName, "");
    EXPECT_EQ(record.eventGraphicName, "");
    EXPECT_EQ(record.scriptLine, 0);
    EXPECT_EQ(record.jumpLock, 0);
    EXPECT_EQ(record.ifState, 0);
    EXPECT_EQ(record.reserved4, 0);
    EXPECT_EQ(record.eventGraphicButton, 5);
    EXPECT_EQ(record.selectItem, 1);
    EXPECT_EQ(record.flagValues.at(PlayData::kDayKey), 9);
}

struct DateCase {
    const char* label;
    const char* text;
    bool valid;
    int month;  // expected after normalising
    int day;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DateCase. Failure messages then show the label.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.label;
}

class SaveDates : public ::testing::TestWithParam<DateCase> {};

// Month, hour, minute and year are range-checked, but a day too large for its month rolls over:
// February 2014 has 28 days, so the 30th becomes March 2. Text that TryParseSaveDate refuses must
// make ParseSaveDate throw.
TEST_P(SaveDates, ParseChecksFieldsAndNormalisesTheDay) {
    const DateCase& c = GetParam();
    std::tm time{};
    EXPECT_EQ(PlayData::TryParseSaveDate(c.text, time), c.valid);
    if (c.valid) {
        EXPECT_EQ(time.tm_mon + 1, c.month);
        EXPECT_EQ(time.tm_mday, c.day);
        EXPECT_EQ(time.tm_sec, 0);
    } else {
        EXPECT_ANY_THROW(PlayData::ParseSaveDate(c.text));
    }
}

// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, SaveDates,
                         ::testing::Values(DateCase{"Plain", "201403090705", true, 3, 9},
                                           DateCase{"February30", "201402300000", true, 3, 2},
                                           DateCase{"Month13", "201413010000", false, 0, 0},
                                           DateCase{"Minute60", "201403091260", false, 0, 0},
                                           DateCase{"Hour24", "201403092400", false, 0, 0},
                                           DateCase{"Year1899", "189912010000", false, 0, 0},
                                           DateCase{"Empty", "", false, 0, 0},
                                           DateCase{"Garbage", "20xx03090705", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The table accepts whatever is thrown; this test fixes the type that callers can catch.
TEST(SaveDatesThrow, MonthOutOfRangeRaisesTheFailureError) {
    EXPECT_THROW(PlayData::ParseSaveDate("201413010000"), std::runtime_error);
}

}  // namespace
