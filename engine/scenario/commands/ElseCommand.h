#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// After a true condition, goes on after the next "/if"; after a false one the lines after it run.
class ElseCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
