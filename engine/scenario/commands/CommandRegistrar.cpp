#include "engine/scenario/commands/CommandRegistrar.h"

namespace Scenario {

Utility::FactoryRegistry<ScriptCommand>& CommandRegistry() {
    // Built on first use, so registrations from any static initializer find it ready.
    static Utility::FactoryRegistry<ScriptCommand> registry("command");
    return registry;
}

int CommandRegistrar(const std::string& name, Utility::FactoryRegistry<ScriptCommand>::Factory factory) {
    return CommandRegistry().Register(name, factory);
}

}  // namespace Scenario
