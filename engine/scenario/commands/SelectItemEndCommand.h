#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Closes a "selectitem" block; jump mode stops here, at the choice point.
class SelectItemEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
