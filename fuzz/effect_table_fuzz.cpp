// The game database's effect table as the effect manager reads it at start-up.

#include <cstddef>
#include <cstdint>

#include "engine/core/sqlite/Connection.h"
#include "engine/effects/EffectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SQLite::Connection gameDataBase;
    if (gameDataBase.OpenFromImage(data, size) == 0) return 0;
    Effects::EffectManager effects;
    effects.LoadEffectTable(gameDataBase);
    for (const auto* names : {&effects.m_exchangeNames, &effects.m_saveNames, &effects.m_skipNames})
        for (const std::string& name : *names) effects.IsExchangeEffect(name);
    return 0;
}
