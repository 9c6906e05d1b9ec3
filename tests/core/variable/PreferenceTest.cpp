/*
 * Checks how player settings survive storage in an SQLite save database, and how volume steps
 * become fractions and sound levels. The fixture gives each of its tests a new save database
 * holding one settings row and two voice switches. The tests then change rows or fields, call Load
 * or Save, and compare the fields with the table. Load is expected to pull edited numbers back
 * into range, and Save to report failure through its return value. Voice switches travel through
 * their own pair of calls, apart from the settings row.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/utility/FontCheck.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/VolumeScale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using SQLite::Connection;
using TestSupport::ExecuteScript;
using Variable::Preference;

// The expected levels fit -3000 * (1 - fraction): step 3 has the fraction 0.61, and -3000 * 0.39 =
// -1170. Exact comparison catches a product that was truncated instead of rounded. The array has
// seven entries, so adding a step means adding its level here.
TEST(VolumeScale, EveryStepGivesItsExactLevel) {
    const int expected[] = {-10000, -2370, -1770, -1170, -870, -570, 0};
    for (int step = 0; step < Variable::VolumeScale::kStepCount; ++step)
        EXPECT_EQ(Variable::VolumeScale::FractionToLevel(Variable::VolumeScale::StepFraction(step)),
                  expected[step])
            << "step " << step;
    // The scale breaks at 0.1. That fraction still follows the formula, -3000 * 0.9 = -2700, while
    // anything just below drops straight to -10000. Step 0, with its fraction of 0.01, lands there
    // too.
    EXPECT_EQ(Variable::VolumeScale::FractionToLevel(0.099), -10000);
    EXPECT_EQ(Variable::VolumeScale::FractionToLevel(0.1), -2700);
}

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(save, "savedata");
        // Only the id is given for systemdata, so the remaining columns take the defaults of the
        // schema. The two voices start with opposite switches, which lets a test tell them apart
        // after a swap.
        ExecuteScript(save,
                      "INSERT INTO systemdata (id) VALUES (0);"
                      "INSERT INTO charactervoicedata (name, play) VALUES ('Fenna', 1), ('A&B', 0);");
    }
    Connection save;
};

TEST_F(Preferences, DefaultsMatchTheTemplateRow) {
    Preference defaults;
    Preference loaded;
    loaded.Load(save);
    EXPECT_EQ(loaded.messagespeed, 2);
    EXPECT_EQ(loaded.voicevolume, 5);
    EXPECT_EQ(loaded.bgmvolume, defaults.bgmvolume);
    EXPECT_EQ(loaded.sevolume, defaults.sevolume);
    EXPECT_EQ(loaded.jumpmode, 1);
    EXPECT_EQ(loaded.screenfade, 1);
    EXPECT_EQ(loaded.voicebgmcontrol, 1);
    EXPECT_EQ(loaded.outsideStory, 1);
}

// Distinct in-range values in every column catch a column written or read in the wrong place.
TEST_F(Preferences, EveryColumnRoundTrips) {
    Preference written;
    written.lastsaveid = 42;
    written.lastquicksaveid = 151;
    written.messagespeed = 3;
    written.automodespeed = 2;
    written.skipmode = 1;
    written.jumpmode = 0;
    written.selectstop = 0;
    written.fullscreen = 1;
    written.heroinefacevisible = 0;
    written.cursorautomode = 1;
    written.designcursor = 1;
    written.screenfade = 0;
    written.bgmvolume = 6;
    written.sevolume = 0;
    written.voicevolume = 4;
    written.voicebgmcontrol = 0;
    ASSERT_TRUE(written.Save(save));
    // Reads the volume columns by name, without Load. If Save and Load mixed up the same two
    // columns, the round trip below would still match, but this text would not.
    EXPECT_EQ(TestSupport::QueryText(save,
                                     "SELECT group_concat(v) FROM (SELECT bgmvolume AS v FROM systemdata "
                                     "UNION ALL SELECT sevolume FROM systemdata UNION ALL SELECT "
                                     "voicevolume FROM systemdata)"),
              "6,0,4");

    Preference loaded;
    loaded.Load(save);
    EXPECT_EQ(loaded.lastsaveid, 42);
    EXPECT_EQ(loaded.lastquicksaveid, 151);
    EXPECT_EQ(loaded.messagespeed, 3);
    EXPECT_EQ(loaded.automodespeed, 2);
    EXPECT_EQ(loaded.skipmode, 1);
    EXPECT_EQ(loaded.jumpmode, 0);
    EXPECT_EQ(loaded.selectstop, 0);
    EXPECT_EQ(loaded.fullscreen, 1);
    EXPECT_EQ(loaded.heroinefacevisible, 0);
    EXPECT_EQ(loaded.cursorautomode, 1);
    EXPECT_EQ(loaded.designcursor, 1);
    EXPECT_EQ(loaded.screenfade, 0);
    EXPECT_EQ(loaded.bgmvolume, 6);
    EXPECT_EQ(loaded.sevolume, 0);
    EXPECT_EQ(loaded.voicevolume, 4);
    EXPECT_EQ(loaded.voicebgmcontrol, 0);
}

TEST_F(Preferences, RowWithAnotherIdIsReadButNeverWritten) {
    ExecuteScript(save, "UPDATE systemdata SET id = 5, bgmvolume = 3;");
    Preference preference;
    preference.Load(save);
    EXPECT_EQ(preference.bgmvolume, 3);
    preference.bgmvolume = 6;
    // Success here does not mean that a row changed: the row with id 5 keeps its 3, and a save
    // that finds no row of its own is not treated as an error.
    EXPECT_TRUE(preference.Save(save));
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT bgmvolume FROM systemdata"), 3);
}

struct ClampCase {
    const char* label;
    const char* update;
    // A pointer to member lets one test body check whichever int field the case names.
    int Preference::*field;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the bytes of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.label;
}

// Preferences already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EditedSaveFile : public Preferences, public ::testing::WithParamInterface<ClampCase> {};

// The save database is the player's file: indexes of fixed tables come back inside their tables.
TEST_P(EditedSaveFile, IndexesAreClampedOnLoading) {
    ExecuteScript(save, std::string("UPDATE systemdata SET ") + GetParam().update + ";");
    Preference preference;
    preference.Load(save);
    EXPECT_EQ(preference.*(GetParam().field), GetParam().expected);
}

// Three kinds of rule are covered. Volumes are held to 0..6 and message speed to 0..4, so 99
// becomes 6 and -3 becomes 0. The on/off columns turn any nonzero number into 1, including -1,
// which a plain clamp to 0..1 would make 0. Slots have ranges of their own: manual ones run from
// -1 to 99, quick ones from 100 to 199 with 0 kept as it is. The labels become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedSaveFile,
    ::testing::Values(
        ClampCase{"VoiceTooLoud", "voicevolume = 99", &Preference::voicevolume, 6},
        ClampCase{"BgmNegative", "bgmvolume = -4", &Preference::bgmvolume, 0},
        ClampCase{"SeTooLoud", "sevolume = 7", &Preference::sevolume, 6},
        ClampCase{"MessageSpeed", "messagespeed = 12", &Preference::messagespeed, 4},
        ClampCase{"MessageSpeedWholePage", "messagespeed = 4", &Preference::messagespeed, 4},
        ClampCase{"MessageSpeedNegative", "messagespeed = -3", &Preference::messagespeed, 0},
        ClampCase{"FullscreenOnAsTwo", "fullscreen = 2", &Preference::fullscreen, 1},
        ClampCase{"ScreenFadeOnAsMinusOne", "screenfade = -1", &Preference::screenfade, 1},
        ClampCase{"ScreenFadeOff", "screenfade = 0", &Preference::screenfade, 0},
        ClampCase{"JumpModeOn", "jumpmode = 7", &Preference::jumpmode, 1},
        ClampCase{"SelectStopOn", "selectstop = 9", &Preference::selectstop, 1},
        ClampCase{"HeroineFaceOn", "heroinefacevisible = 3", &Preference::heroinefacevisible, 1},
        ClampCase{"CursorAutoModeOn", "cursorautomode = 5", &Preference::cursorautomode, 1},
        ClampCase{"DesignCursorOn", "designcursor = -2", &Preference::designcursor, 1},
        ClampCase{"VoiceBgmControlOn", "voicebgmcontrol = 4", &Preference::voicebgmcontrol, 1},
        ClampCase{"AutoSpeed", "automodespeed = -1", &Preference::automodespeed, 0},
        ClampCase{"SkipMode", "skipmode = 5", &Preference::skipmode, 1},
        ClampCase{"ManualSlot", "lastsaveid = 250", &Preference::lastsaveid, 99},
        // -1 is the save screen's mark for a remembered slot that proved broken.
        ClampCase{"BrokenSlotMarkKept", "lastsaveid = -1", &Preference::lastsaveid, -1},
        ClampCase{"ManualSlotBelowMark", "lastsaveid = -7", &Preference::lastsaveid, -1},
        ClampCase{"QuickSlotLow", "lastquicksaveid = 7", &Preference::lastquicksaveid, 100},
        // The ring ends at 199: 200 is only wiped, never saved into.
        ClampCase{"QuickSlotRingEnd", "lastquicksaveid = 199", &Preference::lastquicksaveid, 199},
        ClampCase{"QuickSlotPastRing", "lastquicksaveid = 200", &Preference::lastquicksaveid, 199},
        ClampCase{"QuickSlotWiped", "lastquicksaveid = 0", &Preference::lastquicksaveid, 0},
        ClampCase{"InRangeKept", "sevolume = 3", &Preference::sevolume, 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Preferences, MissingRowOrTableLeavesTheFields) {
    ExecuteScript(save, "DELETE FROM systemdata;");
    TestSupport::LogCapture log;
    Preference preference;
    preference.bgmvolume = 4;
    preference.Load(save);
    EXPECT_EQ(preference.bgmvolume, 4);
    EXPECT_TRUE(log.Contains("preference deserialize error"));

    // This database opens without trouble but has no tables, so the failures below come from the
    // statements and not from the connection.
    Connection empty;
    ASSERT_EQ(empty.Open(":memory:"), 1);
    EXPECT_FALSE(preference.Save(empty));
    EXPECT_TRUE(log.Contains("preference serialize error"));
    preference.LoadCharacterVoices(empty);
    EXPECT_TRUE(log.Contains("deserialize charactervoice error"));
}

TEST_F(Preferences, TheJapaneseFontIsLookedUpWhenTextFirstAsksAndTheAnswerKept) {
    Preference preference;
    EXPECT_EQ(preference.japaneseFont, -1);  // nothing looked up while the game starts
    const int installed = Utility::IsFontInstalled("メイリオ");
    EXPECT_EQ(preference.HasJapaneseFont(), installed);
    EXPECT_EQ(preference.japaneseFont, installed);
    // Plants the opposite of the real answer. A second lookup would return the installed value
    // again, so getting the planted one proves the field is reused. This works whether or not the
    // machine has the font, as long as the answer is 0 or 1.
    preference.japaneseFont = 1 - installed;
    EXPECT_EQ(preference.HasJapaneseFont(), 1 - installed);
}

TEST_F(Preferences, ResetKeepsSlotsSwitchesAndFlags) {
    Preference preference;
    preference.LoadCharacterVoices(save);
    preference.lastsaveid = 12;
    preference.lastquicksaveid = 140;
    preference.characterVoices[0]->play = 0;
    preference.outsideStory = 0;
    preference.japaneseFont = 1;
    // These three fields are moved off their defaults so that Reset has something to restore; the
    // ones set above must come through unchanged.
    preference.voicevolume = 0;
    preference.messagespeed = 0;
    preference.voicebgmcontrol = 0;
    preference.Reset();
    EXPECT_EQ(preference.voicevolume, 5);
    EXPECT_EQ(preference.messagespeed, 2);
    EXPECT_EQ(preference.voicebgmcontrol, 1);
    EXPECT_EQ(preference.lastsaveid, 12);
    EXPECT_EQ(preference.lastquicksaveid, 140);
    EXPECT_EQ(preference.characterVoices[0]->play, 0);
    EXPECT_EQ(preference.outsideStory, 0);
    EXPECT_EQ(preference.japaneseFont, 1);
}

TEST_F(Preferences, VoiceSwitchesRoundTripAndIndexSafely) {
    Preference preference;
    preference.LoadCharacterVoices(save);
    ASSERT_EQ(preference.characterVoices.size(), 2u);
    EXPECT_EQ(preference.GetCharacterVoiceName(0), "Fenna");
    EXPECT_EQ(preference.GetCharacterVoiceName(1), "A&B");
    EXPECT_EQ(preference.GetCharacterVoiceName(-1), "");
    EXPECT_EQ(preference.GetCharacterVoiceName(2), "");

    // Both switches are flipped from their stored values, so a save that wrote nothing would fail
    // the checks below.
    preference.characterVoices[0]->play = 0;
    preference.characterVoices[1]->play = 1;
    EXPECT_TRUE(preference.SaveCharacterVoices(save));
    Preference loaded;
    loaded.LoadCharacterVoices(save);
    loaded.LoadCharacterVoices(save);  // replaces, never appends
    ASSERT_EQ(loaded.characterVoices.size(), 2u);
    EXPECT_EQ(loaded.characterVoices[0]->play, 0);
    EXPECT_EQ(loaded.characterVoices[1]->play, 1);
}

TEST_F(Preferences, SwitchThatCannotBeWrittenLeavesTheOthersWritten) {
    Preference preference;
    preference.LoadCharacterVoices(save);
    ASSERT_EQ(preference.characterVoices.size(), 2u);
    preference.characterVoices[0]->play = 0;
    preference.characterVoices[1]->play = 1;
    // A name longer than the connection allows fails to bind, between the two good switches.
    auto* tooLong = new Preference::CharacterVoice;
    tooLong->name = std::string(200, 'x');
    preference.characterVoices.insert(preference.characterVoices.begin() + 1, tooLong);
    // sqlite3_limit returns the previous limit, which is put back before the table is queried. At
    // 100 bytes the 200-character name is refused, while the short names still bind.
    const int limit = sqlite3_limit(save.Handle(), SQLITE_LIMIT_LENGTH, 100);

    EXPECT_FALSE(preference.SaveCharacterVoices(save));
    sqlite3_limit(save.Handle(), SQLITE_LIMIT_LENGTH, limit);
    // The save reports failure but must still close its transaction. The switches on both sides of
    // the bad one are stored, so one failure neither stops the loop nor rolls back the rest.
    EXPECT_EQ(save.TransactionDepth(), 0);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT play FROM charactervoicedata WHERE name = 'Fenna'"), 0);
    EXPECT_EQ(TestSupport::QueryInt(save, "SELECT play FROM charactervoicedata WHERE name = 'A&B'"), 1);
}

TEST_F(Preferences, EmptySwitchNameDoesNotHideTheOnesAfterIt) {
    ExecuteScript(save, "INSERT INTO charactervoicedata (name, play) VALUES ('', 1), ('Other', 1);");
    Preference preference;
    preference.LoadCharacterVoices(save);
    // The table now has four rows, yet "Other" is found at index 2, right after the first two
    // voices. The row inserted ahead of it takes no index, so an index into the list is not a row
    // number.
    EXPECT_EQ(preference.GetCharacterVoiceName(2), "Other");
}

// Categories 0, 1 and 2 select music, sound effects and voice. Each gets a different step, so
// reading the wrong field gives a wrong fraction.
TEST_F(Preferences, CategoryFractionsFollowTheSteps) {
    Preference preference;
    preference.bgmvolume = 0;
    preference.sevolume = 6;
    preference.voicevolume = 3;
    EXPECT_DOUBLE_EQ(preference.GetCategoryFraction(0), 0.01);
    EXPECT_DOUBLE_EQ(preference.GetCategoryFraction(1), 1.0);
    EXPECT_DOUBLE_EQ(preference.GetCategoryFraction(2), 0.61);
}

}  // namespace
