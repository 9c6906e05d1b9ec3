#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// A condition: comparisons joined by "&" and "|", taken strictly from left to right. A false one
// goes on after the next "else" or "/if" (the first found from here: blocks do not nest).
class IfCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
