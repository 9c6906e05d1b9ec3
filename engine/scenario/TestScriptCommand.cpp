/*
 * Registers the "test" keyword, whose command ignores scene and element and returns StateStopped,
 * so the executor's run ends there with the remaining elements still queued.
 */
#include "engine/scenario/TestScriptCommand.h"

#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<TestScriptCommand> kRegistration("test");

}  // namespace

int TestScriptCommand::Execute(Scenes::Scene* scene, Element* element) {
    (void)scene;
    (void)element;
    return StateStopped;
}

}  // namespace Scenario
