#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"

namespace TestSupport {

// Script commands of the tests' own: each keyword given to the constructor runs a command that writes
// "name@line" (and the "value" attribute, when there is one) to the journal and returns the result set
// for its keyword (1 unless told). The command manager made here holds them and nothing else: neither
// the engine's commands registered before nor anything that registers later.
class RecordingCommands {
public:
    explicit RecordingCommands(const std::vector<std::string>& keywords) {
        Current() = this;
        // The engine's own commands registered before main: these stand in for them.
        Scenario::CommandRegistry().TakeFactories();
        for (const std::string& keyword : keywords) {
            results[keyword] = 1;
            Scenario::CommandRegistrar(keyword, []() -> Scenario::ScriptCommand* { return new Command(); });
        }
        m_manager = std::make_unique<Scenario::CommandManager>();
        m_manager->Initialize();
    }
    ~RecordingCommands() {
        m_manager.reset();
        Current() = nullptr;
    }

    std::vector<std::string> journal;
    std::map<std::string, int> results;
    // Run inside the command, before it returns (a test's hook into the moment a command runs).
    std::function<void(Scenario::Element*)> onExecute;

private:
    struct Command : Scenario::ScriptCommand {
        int Execute(Scenes::Scene*, Scenario::Element* element) override {
            RecordingCommands* self = Current();
            if (self == nullptr) return 1;
            std::string entry = element->name + "@" + std::to_string(element->line);
            if (element->attributes.count("value")) entry += "=" + element->GetAttribute("value");
            self->journal.push_back(entry);
            if (self->onExecute) self->onExecute(element);
            return self->results[element->name];
        }
    };
    static RecordingCommands*& Current() {
        static RecordingCommands* current = nullptr;
        return current;
    }

    std::unique_ptr<Scenario::CommandManager> m_manager;
};

}  // namespace TestSupport
