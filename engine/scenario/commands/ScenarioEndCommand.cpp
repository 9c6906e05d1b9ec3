/*
 * Ends the story in a fixed order: effects are removed, the scene manager is told to leave the
 * scene, and the conductor gets its stopped state. A manager that does not exist is skipped.
 */
#include "engine/scenario/commands/ScenarioEndCommand.h"

#include "engine/effects/EffectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"

namespace Scenario {
namespace {

const CommandRegistration<ScenarioEndCommand> kRegistration("scenarioend");

}  // namespace

int ScenarioEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    (void)element;
    if (Effects::EffectManager::instance != nullptr) Effects::EffectManager::instance->RemoveAll();
    if (Scenes::SceneManager::instance != nullptr) Scenes::SceneManager::instance->ReturnOrGoToTitle(scene);
    // Stopped is returned even when neither manager exists, so the end never depends on them.
    return StateStopped;
}

}  // namespace Scenario
