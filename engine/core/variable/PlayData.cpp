/*
 * Holds the current story position and state and moves them between memory and a slot's row in the
 * playdata table. Save stamps the date, takes day and route from the play variables, then deletes
 * and inserts the row inside one transaction; Load reads the columns back by position. Dates are
 * local time as twelve digits, written by FormatSaveDate and read by ParseSaveDate. Day and route
 * are saved as 0 when the setting or variable manager does not exist.
 */
#include "engine/core/variable/PlayData.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/debug/Log.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/Clock.h"

namespace Variable {

const char* const PlayData::kDayKey = "day";
const char* const PlayData::kRouteKey = "route";
const char* const PlayData::kTextBoxNameKey = "textboxname";

// The three keys exist from the start, so a reader of the maps finds 0 or empty text before the
// first save or load.
PlayData::PlayData() : localTime(Platform::LocalTimeNow) {
    flagValues[kDayKey] = 0;
    flagValues[kRouteKey] = 0;
    textValues[kTextBoxNameKey] = "";
}

// The two maps, eventGraphicButton, selectItem and the callbacks keep their values.
void PlayData::Reset() {
    scriptFile.clear();
    familyName.clear();
    givenName.clear();
    eventGraphicName.clear();
    saveDate.clear();
    scriptLine = 0;
    reserved1 = reserved2 = reserved3 = reserved4 = 0;
    jumpLock = 0;
    ifState = 0;
}

int PlayData::FlagFromPlayVariable(const std::string& name) const {
    int value = 0;
    if (VariableManager::instance != nullptr) VariableManager::instance->Variables().GetValue(name, value);
    return value;
}

std::string PlayData::FormatSaveDate(const std::tm& time) {
    char text[32];
    // tm counts years from 1900 and months from 0: tm_year 124, tm_mon 2, day 5, 07:09 gives
    // "202403050709".
    snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
             time.tm_hour, time.tm_min);
    return text;
}

void PlayData::FormatSaveDate(std::string& text) {
    text = FormatSaveDate(Platform::LocalTimeNow());
}

std::tm PlayData::ParseSaveDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // The widths split digits that have no separators: "202403050709" reads as 2024, 3, 5, 7 and
    // 9. Text with fewer than five fields is refused.
    if (sscanf(text.c_str(), "%04d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute) != 5)
        throw std::runtime_error("malformed save date");
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        throw std::runtime_error("save date out of range");
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = 0;
    // -1 lets mktime decide whether summer time applies; a fixed 0 would move summer dates by an
    // hour.
    time.tm_isdst = -1;
    // The check above allows day 31 in any month, and mktime carries the excess over: 31 February
    // 2023 becomes 3 March.
    if (std::mktime(&time) == static_cast<std::time_t>(-1))
        throw std::invalid_argument("save date not convertible");
    return time;
}

bool PlayData::TryParseSaveDate(const std::string& text, std::tm& time) {
    try {
        // The assignment happens only after parsing succeeds, so on failure the caller's time is
        // untouched.
        time = ParseSaveDate(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void PlayData::Remove(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr statement = SQLite::Prepare("DELETE FROM playdata WHERE id = ?", connection);
    if (!statement) return;
    // Begin comes after the statement check, so the early return leaves no transaction open.
    connection.Begin();
    if (!statement->BindInt(1, slot) || !statement->Execute()) connection.MarkFailed();
    // Standing alone the delete always commits; inside a slot save its failure fails the save.
    connection.CommitWhatLanded();
}

bool PlayData::Save(SQLite::Connection& connection, int slot) {
    // The date and both flags change in memory before the transaction, and keep their new values
    // even if writing fails. The callback is tested first because calling an empty std::function
    // throws.
    saveDate = FormatSaveDate(localTime ? localTime() : Platform::LocalTimeNow());
    // The play variables that give the saved day and route are named by the System record.
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const int day = settings != nullptr ? FlagFromPlayVariable(settings->System.DayFlagName) : 0;
    const int route = settings != nullptr ? FlagFromPlayVariable(settings->System.RouteFlagName) : 0;
    flagValues[kDayKey] = day;
    flagValues[kRouteKey] = route;
    // The name goes into the row only; textValues keeps its entry until the next Load.
    const std::string textBoxName = currentTextBoxName ? currentTextBoxName() : std::string();

    // The old row goes only together with the new one landing.
    return connection.InTransaction([&] {
        Remove(connection, slot);
        SQLite::StatementPtr statement = SQLite::Prepare(
            "INSERT INTO playdata VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", connection);
        if (!statement) {
            Debug::Log("playdata serialize error");
            return false;
        }
        // Parameters count from 1 but the columns in Load from 0, so scriptFile is 3 here and 2
        // there; a change to one list needs the same change in the other. The chain stops at the
        // first failed bind, and its false result reports the failure to InTransaction.
        return statement->BindInt(1, slot) && statement->BindInt(2, 0) &&
               statement->BindText(3, scriptFile) && statement->BindInt(4, scriptLine) &&
               statement->BindText(5, saveDate) && statement->BindInt(6, reserved1) &&
               statement->BindInt(7, reserved2) && statement->BindText(8, familyName) &&
               statement->BindText(9, givenName) && statement->BindInt(10, reserved3) &&
               statement->BindInt(11, reserved4) && statement->BindText(12, eventGraphicName) &&
               statement->BindInt(13, jumpLock) && statement->BindInt(14, ifState) &&
               statement->BindInt(15, day) && statement->BindInt(16, route) &&
               statement->BindText(17, textBoxName) && statement->BindInt(18, eventGraphicButton) &&
               statement->BindInt(19, selectItem) && statement->Execute();
    });
}

bool PlayData::Load(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr statement = SQLite::Prepare("SELECT * FROM playdata WHERE id = ?", connection);
    if (!statement || !statement->BindInt(1, slot)) {
        Debug::Log("playdata serialize error(%d)", slot);
        return false;
    }
    if (!statement->Step()) {
        Debug::Log("no playdata(%d)", slot);
        return false;
    }
    // The script and event-graphic names become resource paths: a save naming a file outside its
    // folder is refused whole (the check logs it) and the record stays as it was.
    std::string script;
    std::string eventGraphic;
    statement->GetColumnText(2, script);
    statement->GetColumnText(11, eventGraphic);
    if (!IO::IsSafeResourceName(script) || !IO::IsSafeResourceName(eventGraphic)) return false;
    scriptFile = script;
    eventGraphicName = eventGraphic;
    // Nothing below can refuse the record, so the other columns go straight into the members.
    // Columns 0 and 1, the slot and the constant 0 that Save writes, are not read.
    statement->GetColumnInt(3, scriptLine);
    statement->GetColumnText(4, saveDate);
    statement->GetColumnInt(5, reserved1);
    statement->GetColumnInt(6, reserved2);
    statement->GetColumnText(7, familyName);
    statement->GetColumnText(8, givenName);
    statement->GetColumnInt(9, reserved3);
    statement->GetColumnInt(10, reserved4);
    statement->GetColumnInt(12, jumpLock);
    statement->GetColumnInt(13, ifState);
    statement->GetColumnInt(14, flagValues[kDayKey]);
    statement->GetColumnInt(15, flagValues[kRouteKey]);
    statement->GetColumnText(16, textValues[kTextBoxNameKey]);
    statement->GetColumnInt(17, eventGraphicButton);
    statement->GetColumnInt(18, selectItem);
    return true;
}

}  // namespace Variable
