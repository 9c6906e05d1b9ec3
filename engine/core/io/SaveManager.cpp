#include "engine/core/io/SaveManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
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

std::string SaveManager::NewStageToken() const {
    if (stageToken) return stageToken();
    std::random_device device;
    const unsigned long long value = (static_cast<unsigned long long>(device()) << 32) ^ device();
    char token[17];
    std::snprintf(token, sizeof token, "%016llx", value);
    return token;
}

// Each save stages its picture under its own token, so that a later save cut off before its commit
// never overwrites the picture of a committed save still waiting to be moved into place.
std::string SaveManager::StagedThumbnailPath(int slot, const std::string& token) const {
    return FS::NativePath(GetThumbnailPath(slot)) + "." + token + ".new";
}

bool SaveManager::StageThumbnail(int slot, const std::string& token) const {
    std::vector<unsigned char> picture;
    if (!FS::ReadWholeFile(FS::NativePath(CapturePath()), picture) || picture.empty())
        picture.assign(std::begin(kBlankThumbnail), std::end(kBlankThumbnail));
    // Written beside the slot's file and renamed over it once the rows landed, so that no reader
    // ever sees half a picture nor the new picture over the old rows.
    const std::string staged = StagedThumbnailPath(slot, token);
    if (FS::WriteWholeFile(staged, picture.data(), picture.size())) return true;
    FS::RemoveFile(staged);
    // A save folder that takes no file (full, read-only) takes no save either.
    if (DataBaseManager::instance != nullptr) DataBaseManager::instance->TellCannotSave();
    return false;
}

// The token lands with the slot's rows: after the commit it names the staged picture that belongs to
// them. Older save databases get the table on their first save.
bool SaveManager::RecordStageToken(SQLite::Connection& connection, int slot, const std::string& token) const {
    if (!connection.Execute("CREATE TABLE IF NOT EXISTS thumbnailstage ("
                            "slot INTEGER PRIMARY KEY, token TEXT NOT NULL);"))
        return false;
    SQLite::StatementPtr record =
        SQLite::Prepare("insert or replace into thumbnailstage (slot, token) values (?, ?)", connection);
    return record && record->BindInt(1, slot) && record->BindText(2, token) && record->Execute();
}

bool SaveManager::PublishThumbnail(int slot, const std::string& token) const {
    return FS::RenameFile(StagedThumbnailPath(slot, token), FS::NativePath(GetThumbnailPath(slot)));
}

// Removes the slot's staged pictures but the one of `keepToken` (none when empty), and any picture
// staged under the old single name.
void SaveManager::RemoveStagedThumbnails(int slot, const std::string& keepToken) const {
    const std::string thumbnail = FS::NativePath(GetThumbnailPath(slot));
    const size_t slash = thumbnail.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : thumbnail.substr(0, slash);
    const std::string prefix = thumbnail.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    const std::string suffix = ".new";
    const std::string kept = keepToken.empty() ? "" : prefix + keepToken + suffix;
    for (const std::string& name : FS::ListFolder(folder)) {
        if (name.size() < prefix.size() + suffix.size() - 1 || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 || name == kept)
            continue;
        FS::RemoveFile(folder + "/" + name);
    }
}

// Brings the slot's picture in line with its committed rows: the picture their save staged is moved
// into place, and pictures staged by saves that never committed go.
void SaveManager::RecoverThumbnail(int slot, SQLite::Connection& connection) const {
    std::string token;
    SQLite::StatementPtr query =
        SQLite::Prepare("select token from thumbnailstage where slot = ?", connection);
    if (query && query->BindInt(1, slot) && query->Step()) query->GetColumnText(0, token);
    if (!token.empty() && FS::FileExists(StagedThumbnailPath(slot, token)) && !PublishThumbnail(slot, token))
        Debug::Log("save thumbnail error(%d)", slot);
    RemoveStagedThumbnails(slot, token);
}

bool SaveManager::WriteSlot(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                            bool withThumbnail) {
    if (!connection.IsOpen()) return false;
    ISlotRows& rows = serializer.Rows();
    const std::string token = withThumbnail ? NewStageToken() : std::string();
    // One outer transaction: each writer's own transaction nests inside it as a savepoint, and any
    // failure rolls the whole slot back to what it was. The writers stop at the first failure: after
    // a hard one the library may have ended the transaction, and nothing more may run.
    const std::function<bool()> steps[] = {
        [&] { return serializer.DeleteSlot(connection, slot); },
        [&] {
            rows.SaveWaitingCommands(scene, connection, slot);
            return true;
        },
        [&] {
            return Variable::PlayData::instance != nullptr &&
                   Variable::PlayData::instance->Save(connection, slot);
        },
        [&] {
            return Variable::VariableManager::instance != nullptr &&
                   Variable::VariableManager::instance->SaveSlot(connection, slot);
        },
        [&] {
            rows.SaveSoundData(connection, slot);
            return true;
        },
        [&] {
            serializer.SaveObjects(connection, slot, scene);
            return true;
        },
        // The picture is written before the commit, so that a save whose picture cannot be written
        // fails as a whole.
        [&] { return !withThumbnail || StageThumbnail(slot, token); },
        [&] { return !withThumbnail || RecordStageToken(connection, slot, token); },
    };
    // A picture an earlier cut-off save left staged is settled first, while its token still holds.
    if (withThumbnail) RecoverThumbnail(slot, connection);
    connection.Begin();
    for (const std::function<bool()>& step : steps) {
        if (!step()) connection.MarkFailed();
        if (connection.TransactionFailed()) break;
    }
    if (beforeCommit && !connection.TransactionFailed()) beforeCommit(connection, slot);
    if (connection.Commit() != 1) {
        if (withThumbnail) FS::RemoveFile(StagedThumbnailPath(slot, token));
        return false;
    }
    // The rows are in: a picture that cannot be moved into place yet stays staged under the committed
    // token for the next check, and the slot keeps its old picture meanwhile, so the save still counts.
    if (!withThumbnail) return true;
    if (!PublishThumbnail(slot, token)) Debug::Log("save thumbnail error(%d)", slot);
    RemoveStagedThumbnails(slot, token);
    return true;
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

int SaveManager::Save(int slot, Scenario::IStory* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    if (!WriteSlot(DataBaseManager::instance->saveDataBase, slot, scene, true)) {
        Debug::Log("save error(%d)", slot);
        return 0;
    }
    Bookkeep(slot);
    return 1;
}

int SaveManager::SaveHistory(Scenario::IStory* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    // Snapshots are numbered from 500 up whatever the counter says: a number below would take a manual
    // or quick slot's number, and its bookkeeping would move the quick-save slot instead of the counter.
    const int slot = std::max(nextHistoryId, PlayDataSerializer::kFirstHistorySlot);
    if (!WriteSlot(DataBaseManager::instance->historyDataBase, slot, scene, false)) {
        Debug::Log("save error(%d)", slot);
        return 0;
    }
    Bookkeep(slot);
    return 1;
}

int SaveManager::Load(int slot, Scenario::IStory* scene) {
    if (DataBaseManager::instance == nullptr) return 0;
    SQLite::Connection& saveDataBase = DataBaseManager::instance->saveDataBase;
    // A slot without a save is refused before anything of the running story is torn down.
    if (!serializer.ExistsSlot(saveDataBase, slot)) {
        Debug::Log("no playdata(%d)", slot);
        return 0;
    }
    ISlotRows& rows = serializer.Rows();
    rows.ReleaseAllSounds();
    serializer.DeleteHistorySlots(DataBaseManager::instance->historyDataBase);
    nextHistoryId = PlayDataSerializer::kFirstHistorySlot;
    rows.ClearBacklog();
    return serializer.Load(slot, saveDataBase, scene) ? 1 : 0;
}

void SaveManager::CaptureThumbnail() {
    const std::string path = FS::NativePath(CapturePath());
    FS::RemoveFile(path);
    const std::vector<unsigned char> picture = serializer.Rows().CaptureThumbnail();
    if (picture.empty()) return;
    if (!FS::WriteWholeFile(path, picture.data(), picture.size())) FS::RemoveFile(path);
}

bool SaveManager::DeleteQuickSaves(SQLite::Connection& connection) {
    const bool deleted = serializer.DeleteQuickSlots(connection);
    // Absent from save databases that never saved since the table came.
    if (SQLite::StatementPtr forget =
            SQLite::Prepare("delete from thumbnailstage where slot >= ? and slot <= ?", connection)) {
        connection.InTransaction([&] {
            return forget->BindInt(1, PlayDataSerializer::kFirstQuickSlot) &&
                   forget->BindInt(2, PlayDataSerializer::kLastQuickSlotWiped) && forget->Execute();
        });
    }
    for (int slot = PlayDataSerializer::kFirstQuickSlot; slot <= PlayDataSerializer::kLastQuickSlotWiped;
         ++slot) {
        FS::RemoveFile(FS::NativePath(GetThumbnailPath(slot)));
        RemoveStagedThumbnails(slot, "");
    }
    return deleted;
}

void SaveManager::ClearStagedThumbnails(SQLite::Connection& connection) {
    const std::string folder = SaveFolder();
    if (folder.empty()) return;
    std::vector<int> slots;
    for (const std::string& name : FS::ListFolder(FS::NativePath(folder))) {
        // "%02x.qmei." + token + ".new"
        const size_t dot = name.find(".qmei.");
        if (dot == 0 || dot == std::string::npos || name.size() < 4 ||
            name.compare(name.size() - 4, 4, ".new") != 0)
            continue;
        const std::string digits = name.substr(0, dot);
        if (digits.size() > 3 || digits.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        const int slot = static_cast<int>(std::strtol(digits.c_str(), nullptr, 16));
        // Only the name the slot's own pictures take ("%02x").
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02x", static_cast<unsigned>(slot));
        if (digits == expected && std::find(slots.begin(), slots.end(), slot) == slots.end())
            slots.push_back(slot);
    }
    for (const int slot : slots) {
        if (connection.IsOpen() && serializer.ExistsSlot(connection, slot))
            RecoverThumbnail(slot, connection);
        else
            RemoveStagedThumbnails(slot, "");
    }
}

bool SaveManager::CheckSlot(int slot, SQLite::Connection& connection) {
    const bool manual = slot < PlayDataSerializer::kFirstQuickSlot;
    const std::string thumbnail = FS::NativePath(GetThumbnailPath(slot));
    if (serializer.ExistsSlot(connection, slot)) {
        // A save cut off between its commit and moving its picture into place left it staged.
        RecoverThumbnail(slot, connection);
        if (!manual || FS::FileExists(thumbnail)) return true;
    }
    SQLite::StatementPtr remove = SQLite::Prepare("delete from playdata where id = ?", connection);
    // Absent from save databases that never saved since the table came.
    SQLite::StatementPtr forget = SQLite::Prepare("delete from thumbnailstage where slot = ?", connection);
    if (remove) {
        connection.InTransaction([&] {
            return remove->BindInt(1, slot) && remove->Execute() &&
                   (!forget || (forget->BindInt(1, slot) && forget->Execute()));
        });
    }
    if (manual) FS::RemoveFile(thumbnail);
    RemoveStagedThumbnails(slot, "");
    return false;
}

}  // namespace IO
