#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Opens a choice block: the old items go, jump mode ends here, and with the stop-at-choices
// preference auto and skip end too.
class SelectCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
