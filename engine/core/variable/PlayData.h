#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace Variable {

// The current play record: where the story stands and the few states that must survive a save.
// Stored as the slot's row of "playdata" (19 columns, by position).
class PlayData : public Utility::Singleton<PlayData> {
public:
    PlayData();

    void Reset();
    // Replaces the slot's row, all or nothing (a failed insert keeps the old row). True when written.
    bool Save(SQLite::Connection& connection, int slot);
    // Removes the slot's row; always commits.
    void Remove(SQLite::Connection& connection, int slot);
    // Fills the record from the slot's row; false (record unchanged) when there is none.
    bool Load(SQLite::Connection& connection, int slot);

    static void FormatSaveDate(std::string& text);
    static std::string FormatSaveDate(const std::tm& localTime);
    // Reads "%04d%02d%02d%02d%02d" as local time: std::runtime_error for a field out of range,
    // std::invalid_argument for a date the system cannot convert. The day is normalised.
    static std::tm ParseSaveDate(const std::string& text);
    // The same without throwing: false for a malformed date, which the screens show as no date.
    static bool TryParseSaveDate(const std::string& text, std::tm& localTime);

    std::string GetEventGraphicName() const { return eventGraphicName; }

    std::string scriptFile;
    int scriptLine = 0;
    int reserved2 = 0;
    std::string familyName;
    std::string givenName;
    int reserved1 = 0;
    std::string eventGraphicName;
    int eventGraphicButton = 0;
    int jumpLock = 0;
    int ifState = 0;
    int reserved3 = 0;
    int reserved4 = 0;
    std::string saveDate;
    std::map<std::string, int> flagValues;          // "day", "route"
    std::map<std::string, std::string> textValues;  // "textboxname"
    int selectItem = 0;

    // The name of the story's current text box when saving; empty when there is no story scene.
    std::function<std::string()> currentTextBoxName;
    // The local time a save is stamped with; the system clock unless a test sets it.
    std::function<std::tm()> localTime;

    static const char* const kDayKey;
    static const char* const kRouteKey;
    static const char* const kTextBoxNameKey;

private:
    int FlagFromPlayVariable(const std::string& name) const;
};

}  // namespace Variable
