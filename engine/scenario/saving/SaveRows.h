#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/io/ObjectDataRecord.h"
#include "engine/core/io/SlotRows.h"
#include "engine/scenario/saving/AnimationDataRecord.h"

namespace SQLite {
class Connection;
}
namespace Objects {
class Object;
class Character;
class Background;
class EventImage;
}  // namespace Objects
namespace Controls {
class Accessory;
}
namespace Effects {
class Effect;
}
namespace Scenario {
class IStory;
}

// The rows of a save slot that the story scene's displayed objects and effects own: written while a
// slot is saved (each table write its own transaction, nested in the slot's) and read back while it is
// loaded.
namespace Scenario {

// The save road's object rows: the scene's layers walked in list order, each object written by its
// kind, the objects deleted before loading and rebuilt by their rows' types, then the effects. The
// scene manager's rows build on it with the sounds and the story's own steps.
class ObjectSlotRows : public IO::ISlotRows {
public:
    std::vector<Objects::Object*> LayerObjects(Scenario::IStory* scene, int layer) override;
    IO::SavedObjectKind ObjectKind(Objects::Object* object) override;
    void SaveObjectRows(Objects::Object* object, IO::SavedObjectKind kind, SQLite::Connection& connection,
                        int slot, int layer) override;
    void DeleteAllObjects(Scenario::IStory* scene) override;
    void LoadObjectRows(SQLite::Connection& connection, int slot,
                        std::vector<IO::ObjectDataRecord*>& list) override;
    void LoadCharacterRows(const IO::ObjectDataRecord& record, Scenario::IStory* scene,
                           SQLite::Connection& connection, int slot) override;
    void LoadAccessoryRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                           const IO::ObjectDataRecord& record) override;
    void LoadBackgroundRow(const IO::ObjectDataRecord& record, Scenario::IStory* scene) override;
    void LoadEventImageRow(Scenario::IStory* scene, const IO::ObjectDataRecord& record) override;
    void LoadEffectRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene) override;
};

// The single-row writers: the new row id, or 0 when the statement cannot be prepared or a bind or the
// step fails (the row's own transaction is then rolled back).
int64_t SaveObjectRow(SQLite::Connection& connection, const IO::ObjectDataRecord& record);
int64_t SaveAnimationRow(SQLite::Connection& connection, const AnimationDataRecord& record);

// Writers. A character, accessory, background or event image that is leaving the screen writes nothing.
bool SaveCharacterRows(Objects::Character* character, SQLite::Connection& connection, int slot, int layer);
// The accessory's objectdata row id, or 0.
int64_t SaveAccessoryRows(SQLite::Connection& connection, int slot, int layer,
                          Controls::Accessory* accessory);
bool SaveBackgroundRow(Objects::Background* background, SQLite::Connection& connection, int slot, int layer);
bool SaveEventImageRow(Objects::EventImage* eventImage, SQLite::Connection& connection, int slot, int layer);
// Only effects the effect table marks as saved; the effectdata row id, or 0.
int64_t SaveEffectRow(SQLite::Connection& connection, int slot, Effects::Effect* effect);
// Any other object of layer 0 or 1, stored as a background.
bool SaveLayerObjectRow(Objects::Object* object, SQLite::Connection& connection, int slot, int layer);

// Readers. LoadObjectRows appends one owned record per objectdata row of the slot; non-zero when at
// least one row was read.
int LoadObjectRows(SQLite::Connection& connection, int slot, std::vector<IO::ObjectDataRecord*>& list);
// One record per animationdata row of the object; non-zero when at least one row was read.
int LoadAnimationRows(SQLite::Connection& connection, int slot, int64_t objectDataId,
                      std::vector<AnimationDataRecord>& list);
void LoadCharacterRows(const IO::ObjectDataRecord& record, Scenario::IStory* scene,
                       SQLite::Connection& connection, int slot);
void LoadAccessoryRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                       const IO::ObjectDataRecord& record);
void LoadBackgroundRow(const IO::ObjectDataRecord& record, Scenario::IStory* scene);
void LoadEventImageRow(Scenario::IStory* scene, const IO::ObjectDataRecord& record);
void LoadEffectRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene);

}  // namespace Scenario
