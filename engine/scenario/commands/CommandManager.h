#pragma once

#include <map>
#include <string>

#include "engine/core/utility/Singleton.h"

namespace Scenario {

class ScriptCommand;

// One command object per script keyword, made once from the command registrations.
class CommandManager : public Utility::Singleton<CommandManager> {
public:
    CommandManager() = default;
    ~CommandManager() override;

    // Reads the command registration file (first registration of a keyword wins; a later factory of
    // the same keyword is never called), makes each command once and deletes the file.
    void Initialize();
    // Deletes every command object and empties the map.
    void Clear();

    // The command of a keyword, or null.
    ScriptCommand* Find(const std::string& keyword) const;

private:
    std::map<std::string, ScriptCommand*> m_commands;
};

}  // namespace Scenario
