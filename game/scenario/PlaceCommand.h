#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The caption of the place the story has reached, replacing any caption still shown.
class PlaceCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
