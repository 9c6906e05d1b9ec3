#include "engine/core/io/DataBaseManager.h"

#include <cstdio>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/FileSystem.h"

namespace IO {

const char* const DataBaseManager::kSaveDataBaseName = "savedata.qmed";
const char* const DataBaseManager::kScrambledSaveDataName = "sd.dat";
const char* const DataBaseManager::kGameDataBaseName = "gamedata.qmed";
const char* const DataBaseManager::kScrambledGameDataName = "gd.dat";

namespace {

namespace FS = Platform::FileSystem;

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

bool DataBaseManager::SaveDataBaseExists() const {
    return FS::FileExists(FS::NativePath(GetSaveDataBasePath()));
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
    // leaves a truncated save database that later starts would take for a real one.
    const std::string building = path + ".new";
    const std::string buildingNative = FS::NativePath(building);
    FS::RemoveFile(buildingNative);
    if (SaveDataCrypt() != 0) {
        const std::string copy = buildingNative + ".cpt";
        FS::RemoveFile(copy);
        if (!FS::CopyFile(FS::NativePath(folder + kScrambledSaveDataName), copy, false)) return false;
        RestoreScrambledCopy(building);
        FS::RemoveFile(copy);
    } else {
        if (!FS::CopyFile(FS::NativePath(folder + kSaveDataBaseName), buildingNative, false)) return false;
    }
    if (!FS::FileExists(buildingNative)) return false;
    if (std::rename(buildingNative.c_str(), target.c_str()) != 0) {
        FS::RemoveFile(buildingNative);
        return false;
    }
    return true;
}

void DataBaseManager::OpenSaveDataBase() {
    const std::string path = GetSaveDataBasePath();
    const std::string native = FS::NativePath(path);
    if (!FS::FileExists(native) && !MakeSaveDataBase(path)) Debug::Log("save db template missing");
    // Never created empty: an empty file would pass for a save database on every later start.
    if (saveDataBase.OpenExisting(native.c_str(), false) == 0) {
        Debug::Log("open save db error");
        return;
    }
    // A write-ahead log keeps each commit atomic and durable with one sync instead of several, which
    // makes a whole slot save a few milliseconds; where the file system cannot share memory for it the
    // database simply stays in its journal mode.
    saveDataBase.Execute("PRAGMA journal_mode=WAL;");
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
