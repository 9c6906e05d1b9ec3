#pragma once

#include <memory>

#include "engine/core/io/SlotRows.h"

namespace SQLite {
class Connection;
}
namespace Scenario {
class IStory;
}

namespace IO {

// The per-slot work of saving and loading: deleting a slot's rows, walking the displayed objects to
// write theirs, rebuilding them on loading and testing whether a slot exists.
class PlayDataSerializer {
public:
    // The quick-save ring, the range its wipe covers, and the first history snapshot.
    static constexpr int kFirstQuickSlot = 100;
    static constexpr int kLastQuickSlot = 199;
    static constexpr int kLastQuickSlotWiped = 200;
    static constexpr int kFirstHistorySlot = 500;

    // Each deletes from the eight per-slot tables; true when all eight succeeded.
    bool DeleteSlot(SQLite::Connection& connection, int slot);
    bool DeleteQuickSlots(SQLite::Connection& connection);
    bool DeleteHistorySlots(SQLite::Connection& connection);
    bool ExistsSlot(SQLite::Connection& connection, int slot);

    void SaveObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene);
    void LoadObjects(SQLite::Connection& connection, int slot, Scenario::IStory* scene);
    // The load road; true when the slot's record and variables were read back.
    bool Load(int slot, SQLite::Connection& connection, Scenario::IStory* scene);

    // The rows other parts of the engine own, given at start-up; until then nothing of theirs is
    // saved or restored.
    ISlotRows& Rows() { return *m_rows; }
    void SetRows(std::unique_ptr<ISlotRows> rows) {
        m_rows = rows ? std::move(rows) : std::make_unique<ISlotRows>();
    }

private:
    std::unique_ptr<ISlotRows> m_rows = std::make_unique<ISlotRows>();

    bool DeleteRows(SQLite::Connection& connection, const char* playDataCondition, const char* slotCondition,
                    int first, int last);
};

}  // namespace IO
