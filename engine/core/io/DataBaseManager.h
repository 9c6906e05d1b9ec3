#pragma once

#include <string>

#include "engine/core/sqlite/Connection.h"
#include "engine/core/utility/Singleton.h"

namespace IO {

// Finds, prepares and opens the three databases at start-up: the read-only game database beside the
// executable, the player's save database in the save folder (made from its template the first time)
// and an in-memory history copy of the save database for the backlog's snapshots.
class DataBaseManager : public Utility::Singleton<DataBaseManager> {
public:
    static const char* const kSaveDataBaseName;       // "savedata.qmed"
    static const char* const kScrambledSaveDataName;  // "sd.dat"
    static const char* const kGameDataBaseName;       // "gamedata.qmed"
    static const char* const kScrambledGameDataName;  // "gd.dat"

    ~DataBaseManager() override;

    // Save folder + "sd.dat" with the SaveDataCrypt setting, else + "savedata.qmed".
    std::string GetSaveDataBasePath() const;
    // Whether the save database file is already there (before opening: was it made just now?).
    bool SaveDataBaseExists() const;

    // Read-only, never created; the scrambled copy is unscrambled in memory, never to a file.
    void OpenGameDataBase();
    // Made from the template when missing; a missing template is reported and leaves no file.
    void OpenSaveDataBase();
    void OpenHistoryDataBase();
    void CloseAll();

    SQLite::Connection saveDataBase;
    SQLite::Connection gameDataBase;
    SQLite::Connection historyDataBase;

private:
    bool MakeSaveDataBase(const std::string& path) const;
};

}  // namespace IO
