#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Makes the monologue box current and shows it, with or without its base picture; the conductor
// waits until it has shown.
class MonologueCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
