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
    // Whether the save database is already there (before opening: is it made just now?): false for
    // a missing file and for one without a single table, which holds no saves either.
    bool SaveDataBaseExists() const;

    // Read-only, never created; the scrambled copy is unscrambled in memory, never to a file.
    void OpenGameDataBase();
    // Made from the template when missing or without tables; a missing template is reported and
    // leaves no file. When the file cannot be opened, read or written, now or at any later write, the
    // player is told once in a message box that the game cannot save.
    void OpenSaveDataBase();
    void OpenHistoryDataBase();
    void CloseAll();

    // Tells the player once, in a message box, that the game cannot save. The save database's failures
    // call it; so does the save road when the save folder refuses a slot's picture.
    void TellCannotSave();

    SQLite::Connection saveDataBase;
    SQLite::Connection gameDataBase;
    SQLite::Connection historyDataBase;

private:
    bool MakeSaveDataBase(const std::string& path) const;
    static bool HoldsNoTables(const std::string& nativePath);

    bool m_toldCannotSave = false;
};

}  // namespace IO
