#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Opens a reading over the letters that follow, up to "/ruby".
class RubyCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
