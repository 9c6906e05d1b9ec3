#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "eventgraphicend": the event pictures leave (the lower layer at once, the upper one fading) and the click
// button goes.
class EventGraphicEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
