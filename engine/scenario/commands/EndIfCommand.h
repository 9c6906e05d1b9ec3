#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Ends a condition.
class EndIfCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
