#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "objectcolor": the corner colours and the opacity of a placed object.
class ObjectColorCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
