#pragma once

#include <functional>
#include <string>

#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}
namespace Scenario {
class IStory;
}

namespace IO {

// Writes and restores save slots for the story scene: manual saves (0-99), quick saves (the ring
// 100-199) and history snapshots (500 up) in the in-memory history database.
class SaveManager : public Utility::Singleton<SaveManager> {
public:
    static const char* const kCaptureFileName;  // "thumbnail.qme"

    // The whole slot (its old rows deleted, every table written, its thumbnail) lands or nothing
    // does: a failed save keeps the old slot. 1 when the slot was written, 0 otherwise.
    int Save(int slot, Scenario::IStory* scene);
    // The same road into the history database under the next snapshot number, without a thumbnail.
    int SaveHistory(Scenario::IStory* scene);
    // Wipes the history snapshots and the backlog, then restores the slot from the save database.
    // 0, with nothing changed, for a slot that holds no save.
    int Load(int slot, Scenario::IStory* scene);

    // Save folder + the slot as "%02x" + ".qmei".
    std::string GetThumbnailPath(int slot) const;
    // Takes the picture the next saves copy; an old capture is removed first, so a failed capture
    // never lends a stale picture to a new save.
    void CaptureThumbnail();
    // True when the slot has its row and, below 100, its thumbnail; otherwise removes the row (and a
    // manual slot's thumbnail) and gives false.
    bool CheckSlot(int slot, SQLite::Connection& connection);

    // Deletes the quick slots' rows (the whole wiped range), their staging rows and their pictures,
    // staged ones included: quick saves last only until the title or the end of the program.
    bool DeleteQuickSaves(SQLite::Connection& connection);
    // Settles every picture a save left staged in the save folder (a save cut off between staging and
    // its commit, or between its commit and moving the picture into place): the one the slot's
    // committed rows name is moved into place, every other one goes. Run once at start.
    void ClearStagedThumbnails(SQLite::Connection& connection);

    // The slot a quick save goes to, from the preference of the next quick slot.
    static int QuickSaveSlot(int lastquicksaveid);

    // Names each save's staged picture; empty gives 16 random hex digits (tests fix it).
    std::function<std::string()> stageToken;
    // Called inside a slot's transaction once all of its rows and its picture are staged, just before
    // the commit, with the connection that holds them (tests read there what is about to land).
    std::function<void(SQLite::Connection& connection, int slot)> beforeCommit;

    int nextHistoryId = PlayDataSerializer::kFirstHistorySlot;
    PlayDataSerializer serializer;

private:
    bool WriteSlot(SQLite::Connection& connection, int slot, Scenario::IStory* scene, bool withThumbnail);
    std::string NewStageToken() const;
    std::string StagedThumbnailPath(int slot, const std::string& token) const;
    bool StageThumbnail(int slot, const std::string& token) const;
    bool RecordStageToken(SQLite::Connection& connection, int slot, const std::string& token) const;
    bool PublishThumbnail(int slot, const std::string& token) const;
    void RecoverThumbnail(int slot, SQLite::Connection& connection) const;
    void RemoveStagedThumbnails(int slot, const std::string& keepToken) const;
    void Bookkeep(int slot);
    std::string CapturePath() const;
};

}  // namespace IO
