#pragma once

#include <vector>

#include "engine/scenario/saving/SaveRows.h"

namespace Scenario {

// The game's rows and steps of the save road: the sounds, the story's postponed commands, the
// displayed objects and effects, the backlog, the resume after loading and the thumbnail of the
// screen. The scene manager gives them to the save manager it makes at start-up. The managers it
// reaches are looked up when a slot is saved or loaded, since some are made after the save manager.
class StorySlotRows : public ObjectSlotRows {
public:
    void SaveWaitingCommands(Scenario::IStory* scene, SQLite::Connection& connection, int slot) override;
    void SaveSoundData(SQLite::Connection& connection, int slot) override;
    void ResetForLoad(Scenario::IStory* scene) override;
    void LoadWaitingCommands(SQLite::Connection& connection, Scenario::IStory* scene, int slot) override;
    void UnloadSoundCategories() override;
    void LoadSoundData(int slot, SQLite::Connection& connection) override;
    void ResumeFromPlayData(Scenario::IStory* scene) override;
    void ReleaseAllSounds() override;
    void ClearBacklog() override;
    std::vector<unsigned char> CaptureThumbnail() override;
};

}  // namespace Scenario
