#include "engine/core/io/PlayDataSerializer.h"

#include <memory>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/VariableManager.h"

namespace IO {

const char* const kObjectTypeCharacter = "character";
const char* const kObjectTypeAccessory = "accessory";
const char* const kObjectTypeBackground = "background";
const char* const kObjectTypeEventImage = "eventimage";

namespace {

// The per-slot tables in the order a slot is deleted; "playdata" is keyed by id, the rest by slot.
const char* const kSlotTables[] = {"playdata",      "playvariable", "objectdata", "accessorydata",
                                   "animationdata", "sounddata",    "effectdata", "waitingcommand"};

constexpr int kLayerCount = 25;

}  // namespace

bool PlayDataSerializer::DeleteRows(SQLite::Connection& connection, const char* playDataCondition,
                                    const char* slotCondition, int first, int last) {
    bool all = true;
    for (const char* table : kSlotTables) {
        const bool isPlayData = std::string(table) == "playdata";
        const std::string sql = std::string("delete from ") + table + " where " +
                                (isPlayData ? playDataCondition : slotCondition);
        SQLite::StatementPtr statement = SQLite::Prepare(sql.c_str(), connection);
        if (!statement) {
            Debug::Log("delete playdata error(%s)", sql.c_str());
            all = false;
            continue;
        }
        const bool deleted = connection.InTransaction([&] {
            if (!statement->BindInt(1, first)) return false;
            if (last >= 0 && !statement->BindInt(2, last)) return false;
            return statement->Execute();
        });
        all = all && deleted;
    }
    return all;
}

bool PlayDataSerializer::DeleteSlot(SQLite::Connection& connection, int slot) {
    return DeleteRows(connection, "id = ?", "playdata_id = ?", slot, -1);
}

bool PlayDataSerializer::DeleteQuickSlots(SQLite::Connection& connection) {
    return DeleteRows(connection, "id >= ? and id <= ?", "playdata_id >= ? and playdata_id <= ?",
                      kFirstQuickSlot, kLastQuickSlotWiped);
}

bool PlayDataSerializer::DeleteHistorySlots(SQLite::Connection& connection) {
    return DeleteRows(connection, "id >= ?", "playdata_id >= ?", kFirstHistorySlot, -1);
}

bool PlayDataSerializer::ExistsSlot(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr statement = SQLite::Prepare("select id from playdata where id = ? ", connection);
    return statement && statement->BindInt(1, slot) && statement->Step();
}

void PlayDataSerializer::SaveObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    if (!handlers.layerObjects || !handlers.objectKind || !handlers.saveObjectRows) return;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (Objects::Object* object : handlers.layerObjects(scene, layer)) {
            const SavedObjectKind kind = handlers.objectKind(object);
            // Any other object is kept only on the two background layers, stored as a background.
            if (kind == SavedObjectKind::Other && layer > 1) continue;
            handlers.saveObjectRows(object, kind, connection, slot, layer);
        }
    }
}

void PlayDataSerializer::LoadObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    if (!handlers.loadObjectRows) return;
    std::vector<ObjectDataRecord*> records;
    handlers.loadObjectRows(connection, slot, records);
    for (ObjectDataRecord* record : records) {
        std::unique_ptr<ObjectDataRecord> owned(record);
        // The name becomes a resource path: one that leaves its folder is dropped (the check logs).
        if (!IsSafeResourceName(record->name)) continue;
        const std::string& type = record->type;
        if (type == kObjectTypeCharacter) {
            if (handlers.loadCharacterRows) handlers.loadCharacterRows(*record, scene, connection, slot);
        } else if (type == kObjectTypeAccessory) {
            if (handlers.loadAccessoryRows) handlers.loadAccessoryRows(connection, slot, scene, *record);
        } else if (type == kObjectTypeBackground) {
            if (handlers.loadBackgroundRow) handlers.loadBackgroundRow(*record, scene);
        } else if (type == kObjectTypeEventImage) {
            if (handlers.loadEventImageRow) handlers.loadEventImageRow(scene, *record);
        }
    }
}

bool PlayDataSerializer::Load(int slot, SQLite::Connection& connection, Scenario::IStory* scene) {
    if (handlers.resetForLoad) handlers.resetForLoad(scene);
    if (handlers.deleteAllObjects) handlers.deleteAllObjects(scene);
    if (handlers.loadWaitingCommands) handlers.loadWaitingCommands(connection, scene, slot);
    bool loaded =
        Variable::PlayData::instance != nullptr && Variable::PlayData::instance->Load(connection, slot);
    loaded = Variable::VariableManager::instance != nullptr &&
             Variable::VariableManager::instance->LoadSlot(slot, connection) && loaded;
    if (handlers.unloadSoundCategories) handlers.unloadSoundCategories();
    if (handlers.loadSoundData) handlers.loadSoundData(slot, connection);
    LoadObjects(connection, slot, scene);
    if (handlers.loadEffectRows) handlers.loadEffectRows(connection, slot, scene);
    if (handlers.resumeFromPlayData) handlers.resumeFromPlayData(scene);
    return loaded;
}

}  // namespace IO
