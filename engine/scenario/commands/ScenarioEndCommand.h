#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The end of the story: effects go, and the scene returns to its caller or the title screen.
class ScenarioEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
