#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Makes the named text box current and shows it.
class TextBoxTypeCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
