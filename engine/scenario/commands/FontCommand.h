#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The face and size of the letters that follow in the current box.
class FontCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
