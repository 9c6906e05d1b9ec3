#pragma once

#include <string>

#include "engine/core/utility/FactoryRegistry.h"

namespace Scenario {

class ScriptCommand;

// The process's command factories. Filled by the static registrations below before main runs.
Utility::FactoryRegistry<ScriptCommand>& CommandRegistry();

// Registers a command class under `name`; the return value only lets a static initializer call it.
int CommandRegistrar(const std::string& name, Utility::FactoryRegistry<ScriptCommand>::Factory factory);

// One line per registered class, at namespace scope in the class's source file:
//     const Scenario::CommandRegistration<MyCommand> kRegistration("mycommand");
template <typename T>
using CommandRegistration = Utility::StaticRegistration<ScriptCommand, &CommandRegistry, T>;

}  // namespace Scenario
