/*
 * Builds the keyword-to-command map from the registered factories and owns the command objects
 * until Clear or destruction. Find only lends a pointer, which dangles after Clear.
 */
#include "engine/scenario/commands/CommandManager.h"

#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

CommandManager::~CommandManager() {
    Clear();
}

void CommandManager::Initialize() {
    // The lookup comes before factory() because emplace with a taken keyword would drop the new
    // object without deleting it.
    for (const auto& [keyword, factory] : CommandRegistry().TakeFactories())
        if (m_commands.find(keyword) == m_commands.end()) m_commands.emplace(keyword, factory());
}

void CommandManager::Clear() {
    for (auto& [keyword, command] : m_commands) delete command;
    m_commands.clear();
}

ScriptCommand* CommandManager::Find(const std::string& keyword) const {
    const auto found = m_commands.find(keyword);
    return found != m_commands.end() ? found->second : nullptr;
}

}  // namespace Scenario
