#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Sets a variable ("5"), adds to it ("+5") or subtracts from it ("-5").
class ValueCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
