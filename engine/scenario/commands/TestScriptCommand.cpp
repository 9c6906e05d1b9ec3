/*
 * Ignores its scene and element and returns the stopped state, so a script halts at this element
 * whatever the surroundings; it has no other effect.
 */
#include "engine/scenario/commands/TestScriptCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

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
