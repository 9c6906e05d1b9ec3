// The game database (gamedata.qmed, or gd.dat once unscrambled) as the managers read it at start-up:
// music, system and play variables, tips.

#include <cstddef>
#include <cstdint>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/BgmManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SQLite::Connection gameDataBase;
    if (gameDataBase.OpenFromImage(data, size) == 0) return 0;
    Audio::BgmManager().Load(gameDataBase);
    Variable::SystemVariableManager().Initialize(gameDataBase);
    Variable::VariableManager().Initialize(gameDataBase);
    GameData::TipsManager().Load(gameDataBase);
    return 0;
}
