#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Back to the font of the current box's own setting (the last entry of its type).
class FontEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
