#pragma once

#include <map>
#include <string>

#include "engine/core/utility/FactoryRegistry.h"
#include "engine/core/utility/Singleton.h"

namespace Effects {

class Effect;

// Turns registered effect names into effects and takes finished effects off the screen.
class EffectManager : public Utility::Singleton<EffectManager> {
public:
    using Factory = Utility::FactoryRegistry<Effect>::Factory;

    // Reads the effect registration file into the factories (first registration of a name wins),
    // deletes the file and clears the running screen-exchange effect.
    void Initialize();

    // Once per frame: finished effects of the current scene leave their layers. No effect class
    // exists yet, so there is nothing to remove.
    void RemoveFinished() {}

    // The factory registered under `name`, or null.
    Factory FindFactory(const std::string& name) const;

    Effect* m_runningExchangeEffect = nullptr;

private:
    std::map<std::string, Factory> m_factories;
};

}  // namespace Effects
