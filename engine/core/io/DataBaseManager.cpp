#include "engine/core/io/DataBaseManager.h"

#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/shell/MainWindow.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MessageBox.h"

namespace IO {

const char* const DataBaseManager::kSaveDataBaseName = "savedata.qmed";
const char* const DataBaseManager::kScrambledSaveDataName = "sd.dat";
const char* const DataBaseManager::kGameDataBaseName = "gamedata.qmed";
const char* const DataBaseManager::kScrambledGameDataName = "gd.dat";

namespace {

namespace FS = Platform::FileSystem;

const char kCannotSave[] =
    "セーブデータを開けないか書き込めないため、ゲームを保存できません。"
    "セーブデータのフォルダと空き容量を確認してください。";

// The SaveDataCrypt and GameDataCrypt members of the System setting record.
int SaveDataCrypt() {
    return Setting::SettingManager::instance != nullptr
               ? Setting::SettingManager::instance->System.SaveDataCrypt
               : 0;
}

int GameDataCrypt() {
    return Setting::SettingManager::instance != nullptr
               ? Setting::SettingManager::instance->System.GameDataCrypt
               : 0;
}

std::string Folder(int kind) {
    return FileManager::instance != nullptr ? FileManager::instance->GetPath(kind) : "";
}

}  // namespace

DataBaseManager::~DataBaseManager() {
    CloseAll();
}

std::string DataBaseManager::GetSaveDataBasePath() const {
    return Folder(FileManager::Save) + (SaveDataCrypt() != 0 ? kScrambledSaveDataName : kSaveDataBaseName);
}

void DataBaseManager::OpenGameDataBase() {
    const std::string folder = Folder(FileManager::Executable);
    if (GameDataCrypt() == 0) {
        const std::string path = FS::NativePath(folder + kGameDataBaseName);
        if (gameDataBase.OpenExisting(path.c_str(), true) == 0) Debug::Log("open game db error");
        return;
    }
    // The unscrambled bytes never touch the disk: the database is opened from memory.
    std::vector<unsigned char> bytes;
    if (!FS::ReadWholeFile(FS::NativePath(folder + kScrambledGameDataName), bytes)) {
        Debug::Log("open game db error");
        return;
    }
    ScrambleBuffer(bytes.data(), bytes.size());
    if (gameDataBase.OpenFromImage(bytes.data(), bytes.size()) == 0) Debug::Log("open game db error");
}

bool DataBaseManager::MakeSaveDataBase(const std::string& path) const {
    const std::string folder = Folder(FileManager::Executable);
    const std::string target = FS::NativePath(path);
    // Built under a second name and renamed into place, so that an interrupted first start never
    // leaves a truncated save database that later starts would take for a real one. A copy that
    // fails half-way (a full disk) is removed with its scrambled source.
    const std::string building = path + ".new";
    const std::string buildingNative = FS::NativePath(building);
    const std::string scrambledCopy = buildingNative + ".cpt";
    const auto giveUp = [&] {
        FS::RemoveFile(buildingNative);
        FS::RemoveFile(scrambledCopy);
        return false;
    };
    FS::RemoveFile(buildingNative);
    if (SaveDataCrypt() != 0) {
        FS::RemoveFile(scrambledCopy);
        if (!FS::CopyFile(FS::NativePath(folder + kScrambledSaveDataName), scrambledCopy, false) ||
            !RestoreScrambledCopy(building))
            return giveUp();
        FS::RemoveFile(scrambledCopy);
    } else {
        if (!FS::CopyFile(FS::NativePath(folder + kSaveDataBaseName), buildingNative, false)) return giveUp();
    }
    // The log of a file that is replaced (or was deleted) would be played onto the new one.
    FS::RemoveFile(target + "-wal");
    FS::RemoveFile(target + "-shm");
    if (!FS::RenameFile(buildingNative, target)) return giveUp();
    return true;
}

bool DataBaseManager::SaveDataBaseExists() const {
    const std::string native = FS::NativePath(GetSaveDataBasePath());
    return FS::FileExists(native) && !HoldsNoTables(native);
}

bool DataBaseManager::HoldsNoTables(const std::string& nativePath) {
    // Only a file the library reads as a database without a single table (SQLite takes an empty
    // file for one) holds no saves; a file it cannot read stays, to be reported.
    SQLite::Connection connection;
    if (connection.OpenExisting(nativePath.c_str(), true) == 0) return false;
    const SQLite::StatementPtr count = SQLite::Prepare("SELECT count(*) FROM sqlite_master", connection);
    return count != nullptr && count->Step() && count->GetColumnInt64(0) == 0;
}

void DataBaseManager::TellCannotSave() {
    if (m_toldCannotSave) return;
    m_toldCannotSave = true;
    Debug::Log("save db cannot be written");
    Platform::ShowMessageBox(Platform::MessageBoxIcon::Warning, Shell::kMessageBoxTitle, kCannotSave);
}

void DataBaseManager::OpenSaveDataBase() {
    const std::string path = GetSaveDataBasePath();
    const std::string native = FS::NativePath(path);
    // A file without tables (empty, or made when no template was there) holds no saves: it is made
    // again from the template like a missing one, and without a template nothing is opened. Never
    // created empty by the open below.
    const bool usable = SaveDataBaseExists() || MakeSaveDataBase(path);
    if (!usable) {
        // Say which: the template is not there, or it is and the save folder takes no copy of it.
        const std::string templateName = SaveDataCrypt() != 0 ? kScrambledSaveDataName : kSaveDataBaseName;
        if (FS::FileExists(FS::NativePath(Folder(FileManager::Executable) + templateName)))
            Debug::Log("save db cannot be made in the save folder: %s", native.c_str());
        else
            Debug::Log("save db template missing");
    }
    if (!usable || saveDataBase.OpenExisting(native.c_str(), false) == 0) {
        Debug::Log("open save db error");
        TellCannotSave();
        return;
    }
    // A write-ahead log keeps each slot save atomic; where the file system cannot share memory for it
    // the database simply stays in its journal mode. With the log, a commit is not synced to the disk:
    // the log is synced only when it is copied back into the database. A game that crashes or is
    // killed loses nothing (the operating system still writes what the game wrote), and after a power
    // loss the database is still whole, every slot its old or its new save; only the last saves before
    // the power went may be the old ones. That keeps a slot save well below a frame instead of a wait
    // for the disk on each one. Without the log every commit stays synced.
    SQLite::StatementPtr journal = SQLite::Prepare("PRAGMA journal_mode=WAL;", saveDataBase);
    std::string mode;
    if (journal && journal->Step()) journal->GetColumnText(0, mode);
    journal.reset();
    if (mode == "wal") saveDataBase.Execute("PRAGMA synchronous=NORMAL;");
    // From here every failure to read or write the file tells the player, once, that saving is off;
    // a damaged file shows at once, at its first read.
    saveDataBase.SetFileFailureHandler([this] { TellCannotSave(); });
    SQLite::Prepare("SELECT count(*) FROM sqlite_master", saveDataBase);
}

void DataBaseManager::OpenHistoryDataBase() {
    if (historyDataBase.Open(":memory:") == 0) {
        Debug::Log("open history db error");
        return;
    }
    if (!saveDataBase.IsOpen()) return;
    if (!historyDataBase.CopyFrom(saveDataBase)) Debug::Log("backup error.");
}

void DataBaseManager::CloseAll() {
    gameDataBase.Close();
    saveDataBase.Close();
    historyDataBase.Close();
}

}  // namespace IO
