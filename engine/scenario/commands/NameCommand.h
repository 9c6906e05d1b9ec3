#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// The speaker of the page: shows the name in the current box (the heroine's given name for
// "%name%") and makes the speaker's line the play position.
class NameCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
