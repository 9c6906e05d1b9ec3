/*
 * Supplies the neutral answers PlayDataSerializer starts with, so SaveManager can call its rows
 * object without a null check. Engine parts take over by overriding these methods in an object
 * passed to SetRows.
 */
#include "engine/core/io/SlotRows.h"

namespace IO {

// WriteSlot ignores any outcome here except a failed transaction on the connection, which ends the
// save and rolls it back.
void ISlotRows::SaveWaitingCommands(Scenario::IStory*, SQLite::Connection&, int) {}
void ISlotRows::SaveSoundData(SQLite::Connection&, int) {}
std::vector<Objects::Object*> ISlotRows::LayerObjects(Scenario::IStory*, int) {
    return {};
}
SavedObjectKind ISlotRows::ObjectKind(Objects::Object*) {
    return SavedObjectKind::Other;
}
void ISlotRows::SaveObjectRows(Objects::Object*, SavedObjectKind, SQLite::Connection&, int, int) {}
void ISlotRows::ResetForLoad(Scenario::IStory*) {}
void ISlotRows::DeleteAllObjects(Scenario::IStory*) {}
void ISlotRows::LoadWaitingCommands(SQLite::Connection&, Scenario::IStory*, int) {}
void ISlotRows::UnloadSoundCategories() {}
void ISlotRows::LoadSoundData(int, SQLite::Connection&) {}
// The caller's list is left untouched, not cleared.
void ISlotRows::LoadObjectRows(SQLite::Connection&, int, std::vector<ObjectDataRecord*>&) {}
void ISlotRows::LoadCharacterRows(const ObjectDataRecord&, Scenario::IStory*, SQLite::Connection&, int) {}
void ISlotRows::LoadAccessoryRows(SQLite::Connection&, int, Scenario::IStory*, const ObjectDataRecord&) {}
void ISlotRows::LoadBackgroundRow(const ObjectDataRecord&, Scenario::IStory*) {}
void ISlotRows::LoadEventImageRow(Scenario::IStory*, const ObjectDataRecord&) {}
void ISlotRows::LoadEffectRows(SQLite::Connection&, int, Scenario::IStory*) {}
void ISlotRows::ResumeFromPlayData(Scenario::IStory*) {}
// SaveManager::Load calls this only once the slot is known to exist.
void ISlotRows::ReleaseAllSounds() {}
void ISlotRows::ClearBacklog() {}
// Empty makes SaveManager write no capture file after removing the old one, so the next save
// stages the blank picture.
std::vector<unsigned char> ISlotRows::CaptureThumbnail() {
    return {};
}

}  // namespace IO
