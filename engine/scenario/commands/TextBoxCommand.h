#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Hides the current box ("visible" "off") or shows it again, back on the dialogue box.
class TextBoxCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
