#pragma once

#include <string>

#include "engine/core/utility/FactoryRegistry.h"

namespace Effects {

class Effect;

// The process's effect factories. Filled by the static registrations below before main runs.
Utility::FactoryRegistry<Effect>& EffectRegistry();

// Registers a effect class under `name`; the return value only lets a static initializer call it.
int EffectRegistrar(const std::string& name, Utility::FactoryRegistry<Effect>::Factory factory);

// One line per registered class, at namespace scope in the class's source file:
//     const Effects::EffectRegistration<MyEffect> kRegistration("MyEffect");
template <typename T>
using EffectRegistration = Utility::StaticRegistration<Effect, &EffectRegistry, T>;

}  // namespace Effects
