#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// One item of the next choice.
class CaseCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
