#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Hides the current box (it stays current); the conductor waits until it has hidden.
class MonologueEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
