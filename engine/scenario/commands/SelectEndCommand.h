#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Shows the choice of the items collected since "select", when there is one.
class SelectEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
