/*
 * Deletes, checks, saves and loads the database rows of a save slot. The three delete functions
 * differ only in the conditions and bounds they give DeleteRows, which applies them to each table
 * in kSlotTables. SaveObjects and LoadObjects decide which objects are handled and in what order,
 * and leave the row work to m_rows. Load clears the scene first, then restores variables, sounds,
 * objects and effects before resuming.
 */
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

// Layers run from 0 to 24; SaveObjects does not visit objects on a higher layer.
constexpr int kLayerCount = 25;

}  // namespace

// Runs one delete per table, each in its own transaction. A failure does not stop the loop, so
// false can mean that some tables were emptied and others not. The conditions are pasted into the
// SQL text while the slot numbers are bound, so a condition needs one placeholder, or two when
// last is not negative.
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
            // A negative last marks a condition with a single placeholder: DeleteSlot passes -1,
            // so only the slot number is bound.
            if (last >= 0 && !statement->BindInt(2, last)) return false;
            return statement->Execute();
        });
        // The new result stands beside the old one, so one failed table keeps the total false
        // whatever follows.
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
    // There is no upper bound: every slot from kFirstHistorySlot upwards is removed.
    return DeleteRows(connection, "id >= ?", "playdata_id >= ?", kFirstHistorySlot, -1);
}

bool PlayDataSerializer::ExistsSlot(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr statement = SQLite::Prepare("select id from playdata where id = ? ", connection);
    // False also when the statement cannot be prepared or bound, so a database error looks like an
    // empty slot.
    return statement && statement->BindInt(1, slot) && statement->Step();
}

void PlayDataSerializer::SaveObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (Objects::Object* object : m_rows->LayerObjects(scene, layer)) {
            const SavedObjectKind kind = m_rows->ObjectKind(object);
            // Any other object is kept only on the two background layers, stored as a background.
            if (kind == SavedObjectKind::Other && layer > 1) continue;
            m_rows->SaveObjectRows(object, kind, connection, slot, layer);
        }
    }
}

void PlayDataSerializer::LoadObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    std::vector<ObjectDataRecord*> records;
    m_rows->LoadObjectRows(connection, slot, records);
    for (ObjectDataRecord* record : records) {
        // Takes ownership of the raw pointer at once, so the record is freed even when the name
        // check skips it.
        std::unique_ptr<ObjectDataRecord> owned(record);
        // The name becomes a resource path: one that leaves its folder is dropped (the check logs).
        if (!IsSafeResourceName(record->name)) continue;
        const std::string& type = record->type;
        // Compares the text, not the pointers. A type that matches none of the four constants
        // loads nothing and is not reported.
        if (type == kObjectTypeCharacter)
            m_rows->LoadCharacterRows(*record, scene, connection, slot);
        else if (type == kObjectTypeAccessory)
            m_rows->LoadAccessoryRows(connection, slot, scene, *record);
        else if (type == kObjectTypeBackground)
            m_rows->LoadBackgroundRow(*record, scene);
        else if (type == kObjectTypeEventImage)
            m_rows->LoadEventImageRow(scene, *record);
    }
}

// The result covers only the play data and the variables; the steps through m_rows do not affect
// it. Loading continues after a failure, so false can come with a partly restored scene.
bool PlayDataSerializer::Load(int slot, SQLite::Connection& connection, Scenario::IStory* scene) {
    m_rows->ResetForLoad(scene);
    // Old objects must go before LoadObjects runs, or the loaded ones would join them in the
    // scene.
    m_rows->DeleteAllObjects(scene);
    m_rows->LoadWaitingCommands(connection, scene, slot);
    bool loaded =
        Variable::PlayData::instance != nullptr && Variable::PlayData::instance->Load(connection, slot);
    // The earlier result is tested last, so the variables are loaded even when the play data
    // failed; putting it first would skip LoadSlot.
    loaded = Variable::VariableManager::instance != nullptr &&
             Variable::VariableManager::instance->LoadSlot(slot, connection) && loaded;
    m_rows->UnloadSoundCategories();
    m_rows->LoadSoundData(slot, connection);
    LoadObjects(connection, slot, scene);
    m_rows->LoadEffectRows(connection, slot, scene);
    // Comes last, when the variables, sounds, objects and effects of the slot have had their turn
    // to load.
    m_rows->ResumeFromPlayData(scene);
    return loaded;
}

}  // namespace IO
