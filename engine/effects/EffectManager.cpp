#include "engine/effects/EffectManager.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {

void EffectManager::Initialize() {
    m_factories = EffectRegistry().TakeFactories();
    m_runningExchangeEffect = nullptr;
}

EffectManager::Factory EffectManager::FindFactory(const std::string& name) const {
    const auto found = m_factories.find(name);
    return found != m_factories.end() ? found->second : nullptr;
}

}  // namespace Effects
