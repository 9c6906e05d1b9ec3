#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "cheekchange": shows or hides a named cheek of a character.
class CheekChangeCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
