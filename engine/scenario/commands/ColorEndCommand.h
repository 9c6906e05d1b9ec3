#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Back to the colour before the last "color".
class ColorEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
