#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Stops the conductor where it stands (for trying a script out).
class TestScriptCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
