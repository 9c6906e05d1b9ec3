#include "engine/core/io/SaveManager.h"

#include <cstdio>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/FileSystem.h"

namespace IO {

const char* const SaveManager::kCaptureFileName = "thumbnail.qme";

namespace {

namespace FS = Platform::FileSystem;

// A 1x1 transparent PNG: the thumbnail of a save made while no capture exists, so that the save
// screen's check finds a picture and keeps the save.
const unsigned char kBlankThumbnail[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0xe9, 0xfa, 0xdc, 0xd8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string SaveFolder() {
    return FileManager::instance != nullptr ? FileManager::instance->GetPath(FileManager::Save) : "";
}

}  // namespace

std::string SaveManager::CapturePath() const {
    return SaveFolder() + kCaptureFileName;
}

std::string SaveManager::GetThumbnailPath(int slot) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02x.qmei", static_cast<unsigned>(slot));
    return SaveFolder() + name;
}

int SaveManager::QuickSaveSlot(int lastquicksaveid) {
    return lastquicksaveid > 0 ? lastquicksaveid : PlayDataSerializer::kFirstQuickSlot;
}

bool SaveManager::StoreThumbnail(int slot) const {
    std::vector<unsigned char> picture;
    if (!FS::ReadWholeFile(FS::NativePath(CapturePath()), picture) || picture.empty())
        picture.assign(std::begin(kBlankThumbnail), std::end(kBlankThumbnail));
    // Written beside the slot's file and renamed over it, so that no reader ever sees half a picture.
    const std::string target = FS::NativePath(GetThumbnailPath(slot));
    const std::string staged = target + ".new";
    if (!FS::WriteWholeFile(staged, picture.data(), picture.size())) {
        FS::RemoveFile(staged);
        return false;
    }
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
        FS::RemoveFile(staged);
        return false;
    }
    return true;
}

bool SaveManager::WriteSlot(SQLite::Connection& connection, int slot, Scenes::ScenarioScene* scene,
                            bool withThumbnail) {
    if (!connection.IsOpen()) return false;
    const SlotRowHandlers& handlers = serializer.handlers;
    // One outer transaction: each writer's own transaction nests inside it as a savepoint, and any
    // failure rolls the whole slot back to what it was.
    connection.Begin();
    if (!serializer.DeleteSlot(connection, slot)) connection.MarkFailed();
    if (handlers.saveWaitingCommands) handlers.saveWaitingCommands(scene, connection, slot);
    if (Variable::PlayData::instance == nullptr || !Variable::PlayData::instance->Save(connection, slot))
        connection.MarkFailed();
    if (Variable::VariableManager::instance == nullptr ||
        !Variable::VariableManager::instance->SaveSlot(connection, slot))
        connection.MarkFailed();
    if (handlers.saveSoundData) handlers.saveSoundData(connection, slot);
    serializer.SaveObjects(connection, slot, scene);
    // The picture goes in last and only when the rows are good; if the commit then fails, the old
    // rows stay under a newer picture, which is better than a save the screen would delete.
    if (withThumbnail && !connection.TransactionFailed() && !StoreThumbnail(slot)) connection.MarkFailed();
    return connection.Commit() == 1;
}

void SaveManager::Bookkeep(int slot) {
    if (slot >= PlayDataSerializer::kFirstHistorySlot) {
        nextHistoryId = slot + 1;
        return;
    }
    Variable::Preference* preference = Variable::Preference::instance;
    if (preference == nullptr) return;
    if (slot < PlayDataSerializer::kFirstQuickSlot)
        preference->lastsaveid = slot;
    else
        preference->lastquicksaveid =
            slot < PlayDataSerializer::kLastQuickSlot ? slot + 1 : PlayDataSerializer::kFirstQuickSlot;
}

int SaveManager::Save(int slot, Scenes::ScenarioScene* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    if (!WriteSlot(DataBaseManager::instance->saveDataBase, slot, scene, true)) {
        Debug::Log("save error(%d)", slot);
        return 0;
    }
    Bookkeep(slot);
    return 1;
}

int SaveManager::SaveHistory(Scenes::ScenarioScene* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    const int slot = nextHistoryId < 1 ? PlayDataSerializer::kFirstHistorySlot : nextHistoryId;
    if (!WriteSlot(DataBaseManager::instance->historyDataBase, slot, scene, false)) {
        Debug::Log("save error(%d)", slot);
        return 0;
    }
    Bookkeep(slot);
    return 1;
}

int SaveManager::Load(int slot, Scenes::ScenarioScene* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    SQLite::Connection& saveDataBase = DataBaseManager::instance->saveDataBase;
    // A slot without a save is refused before anything of the running story is torn down.
    if (!serializer.ExistsSlot(saveDataBase, slot)) {
        Debug::Log("no playdata(%d)", slot);
        return 0;
    }
    const SlotRowHandlers& handlers = serializer.handlers;
    if (handlers.releaseAllSounds) handlers.releaseAllSounds();
    serializer.DeleteHistorySlots(DataBaseManager::instance->historyDataBase);
    nextHistoryId = PlayDataSerializer::kFirstHistorySlot;
    if (handlers.clearBacklog) handlers.clearBacklog();
    return serializer.Load(slot, saveDataBase, scene) ? 1 : 0;
}

void SaveManager::CaptureThumbnail() {
    const std::string path = FS::NativePath(CapturePath());
    FS::RemoveFile(path);
    if (!serializer.handlers.captureThumbnail) return;
    const std::vector<unsigned char> picture = serializer.handlers.captureThumbnail();
    if (picture.empty()) return;
    if (!FS::WriteWholeFile(path, picture.data(), picture.size())) FS::RemoveFile(path);
}

bool SaveManager::CheckSlot(int slot, SQLite::Connection& connection) {
    const bool manual = slot < PlayDataSerializer::kFirstQuickSlot;
    const std::string thumbnail = FS::NativePath(GetThumbnailPath(slot));
    if (serializer.ExistsSlot(connection, slot) && (!manual || FS::FileExists(thumbnail))) return true;
    SQLite::StatementPtr remove = SQLite::Prepare("delete from playdata where id = ?", connection);
    if (remove) connection.InTransaction([&] { return remove->BindInt(1, slot) && remove->Execute(); });
    if (manual) FS::RemoveFile(thumbnail);
    return false;
}

}  // namespace IO
