#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Writes the system variables to the save database (no slot).
class SaveCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
