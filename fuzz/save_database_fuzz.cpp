// The save database (savedata.qmed, or sd.dat once unscrambled) as the game reads it: the player's
// options and voices, the system variables, and the play data and variables of a few saves.

#include <cstddef>
#include <cstdint>

#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"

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
    }
    return 0;
}
