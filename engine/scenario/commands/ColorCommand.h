#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The colour of the letters that follow, until the matching "/color".
class ColorCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
