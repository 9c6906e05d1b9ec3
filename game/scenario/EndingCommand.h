#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "ending": the staff roll over the story, which waits until it returns.
class EndingCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
