#pragma once

#include <vector>

#include "engine/core/io/ObjectDataRecord.h"

namespace SQLite {
class Connection;
}
namespace Scenario {
class IStory;
}
namespace Objects {
class Object;
}

namespace IO {

// How the save road sorts a displayed object; the first matching kind decides.
enum class SavedObjectKind { Character, Accessory, Background, EventImage, Effect, Other };

// The rows of a slot that other parts of the engine own (the sounds, the scenario engine's waiting
// commands, the displayed objects and effects) and the scene's steps around a load, as the save
// manager calls them. The game's start-up gives the save manager the object that writes and reads
// them; each operation here does nothing, so a part with nothing to save or restore leaves its own
// as it is. Every writer runs inside the slot's transaction, its own as a savepoint.
class ISlotRows {
public:
    virtual ~ISlotRows() = default;

    // Saving, in the order of a slot's write.
    virtual void SaveWaitingCommands(Scenario::IStory* scene, SQLite::Connection& connection, int slot);
    virtual void SaveSoundData(SQLite::Connection& connection, int slot);
    // The objects of one of the scene's 25 layers, in list order, and each one's kind.
    virtual std::vector<Objects::Object*> LayerObjects(Scenario::IStory* scene, int layer);
    virtual SavedObjectKind ObjectKind(Objects::Object* object);
    // Writes the rows of one object of a kind: character, accessory, background, event image and
    // effect rows; Other is asked for only on layers 0 and 1 and is stored as a background.
    virtual void SaveObjectRows(Objects::Object* object, SavedObjectKind kind, SQLite::Connection& connection,
                                int slot, int layer);

    // Loading, in the order of a slot's load.
    virtual void ResetForLoad(Scenario::IStory* scene);
    virtual void DeleteAllObjects(Scenario::IStory* scene);
    virtual void LoadWaitingCommands(SQLite::Connection& connection, Scenario::IStory* scene, int slot);
    virtual void UnloadSoundCategories();
    virtual void LoadSoundData(int slot, SQLite::Connection& connection);
    // The slot's object rows in the order they were written; the caller owns them.
    virtual void LoadObjectRows(SQLite::Connection& connection, int slot,
                                std::vector<ObjectDataRecord*>& list);
    virtual void LoadCharacterRows(const ObjectDataRecord& record, Scenario::IStory* scene,
                                   SQLite::Connection& connection, int slot);
    virtual void LoadAccessoryRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                                   const ObjectDataRecord& record);
    virtual void LoadBackgroundRow(const ObjectDataRecord& record, Scenario::IStory* scene);
    virtual void LoadEventImageRow(Scenario::IStory* scene, const ObjectDataRecord& record);
    virtual void LoadEffectRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene);
    virtual void ResumeFromPlayData(Scenario::IStory* scene);

    // Around a load from the save database: every sound released, the backlog's records emptied.
    virtual void ReleaseAllSounds();
    virtual void ClearBacklog();

    // The current screen as a PNG of the thumbnail size (scaled and colour-keyed in memory); empty
    // when there is no picture to take.
    virtual std::vector<unsigned char> CaptureThumbnail();
};

}  // namespace IO
