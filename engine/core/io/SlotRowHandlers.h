#pragma once

#include <functional>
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

// The rows of a slot that other parts of the engine own (sounds, the scenario engine's waiting
// commands, displayed objects and effects) and the scene steps around loading. The scene manager's
// start step installs them; a handler left empty means that part has nothing to save or restore.
struct SlotRowHandlers {
    // Saving.
    std::function<void(Scenario::IStory*, SQLite::Connection&, int slot)> saveWaitingCommands;
    std::function<void(SQLite::Connection&, int slot)> saveSoundData;
    // The objects of one of the scene's 25 layers, in list order, and each one's kind.
    std::function<std::vector<Objects::Object*>(Scenario::IStory*, int layer)> layerObjects;
    std::function<SavedObjectKind(Objects::Object*)> objectKind;
    // Writes the rows of one object of a kind: character, accessory, background, event image and
    // effect rows; Other is asked for only on layers 0 and 1 and is stored as a background.
    std::function<void(Objects::Object*, SavedObjectKind, SQLite::Connection&, int slot, int layer)>
        saveObjectRows;

    // Loading.
    std::function<void(Scenario::IStory*)> resetForLoad;
    std::function<void(Scenario::IStory*)> deleteAllObjects;
    std::function<void(SQLite::Connection&, Scenario::IStory*, int slot)> loadWaitingCommands;
    std::function<void()> unloadSoundCategories;
    std::function<void(int slot, SQLite::Connection&)> loadSoundData;
    std::function<void(SQLite::Connection&, int slot, std::vector<ObjectDataRecord*>&)> loadObjectRows;
    std::function<void(const ObjectDataRecord&, Scenario::IStory*, SQLite::Connection&, int slot)>
        loadCharacterRows;
    std::function<void(SQLite::Connection&, int slot, Scenario::IStory*, const ObjectDataRecord&)>
        loadAccessoryRows;
    std::function<void(const ObjectDataRecord&, Scenario::IStory*)> loadBackgroundRow;
    std::function<void(Scenario::IStory*, const ObjectDataRecord&)> loadEventImageRow;
    std::function<void(SQLite::Connection&, int slot, Scenario::IStory*)> loadEffectRows;
    std::function<void(Scenario::IStory*)> resumeFromPlayData;

    // Around a load from the save database: every sound released, the backlog's records emptied.
    std::function<void()> releaseAllSounds;
    std::function<void()> clearBacklog;

    // The current screen as a PNG of the thumbnail size (scaled and colour-keyed in memory); empty
    // when there is no picture to take.
    std::function<std::vector<unsigned char>()> captureThumbnail;
};

}  // namespace IO
