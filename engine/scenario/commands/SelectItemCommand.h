#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Opens a block that jump mode runs on its way to the next choice.
class SelectItemCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
