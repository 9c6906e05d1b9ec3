#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Waits a time ("time", milliseconds) or for the player ("key" "true").
class WaitCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
