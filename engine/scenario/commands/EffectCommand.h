#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "effect": starts a named screen effect; the story waits for a screen exchange.
class EffectCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
