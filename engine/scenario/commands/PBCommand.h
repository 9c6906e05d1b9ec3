#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The page break: the page goes to the backlog and the conductor waits for the player; the next
// page starts on a cleared box unless the break lies in a "selectitem" block.
class PBCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
