#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Stores a random number from 0 to "upper" - 1 in a variable.
class RandomCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
