#pragma once

namespace Scenario {

// The base of every script command. The command manager owns one object per keyword and deletes it
// through this base; what a command does is added with the script engine.
class ScriptCommand {
public:
    virtual ~ScriptCommand() = default;
};

}  // namespace Scenario
