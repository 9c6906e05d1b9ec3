#include "engine/effects/EffectRegistrar.h"

namespace Effects {

Utility::FactoryRegistry<Effect>& EffectRegistry() {
    // Built on first use, so registrations from any static initializer find it ready.
    static Utility::FactoryRegistry<Effect> registry("effect");
    return registry;
}

int EffectRegistrar(const std::string& name, Utility::FactoryRegistry<Effect>::Factory factory) {
    return EffectRegistry().Register(name, factory);
}

}  // namespace Effects
