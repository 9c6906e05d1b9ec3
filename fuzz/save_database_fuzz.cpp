// The save database (savedata.qmed, or sd.dat once unscrambled) as the game reads it: the player's
// options and voices, the system variables, the play data and variables of a few saves, and the
// rows of their displayed objects and those objects' animations.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/scenario/saving/SaveRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SQLite::Connection saveDataBase;
    if (saveDataBase.OpenFromImage(data, size) == 0) return 0;
    Variable::Preference preference;
    preference.Load(saveDataBase);
    preference.LoadCharacterVoices(saveDataBase);
    Variable::SystemVariableManager().Load(saveDataBase);
    Variable::VariableManager variables;
    Variable::PlayData playData;
    for (const int slot : {0, 1, 100, 500}) {
        playData.Load(saveDataBase, slot);
        variables.LoadSlot(slot, saveDataBase);
        std::vector<IO::ObjectDataRecord*> records;
        Scenario::LoadObjectRows(saveDataBase, slot, records);
        for (IO::ObjectDataRecord* record : records) {
            std::unique_ptr<IO::ObjectDataRecord> owned(record);
            std::vector<Scenario::AnimationDataRecord> animations;
            Scenario::LoadAnimationRows(saveDataBase, slot, record->id, animations);
        }
    }
    return 0;
}
