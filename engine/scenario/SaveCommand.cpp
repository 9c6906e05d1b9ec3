/*
 * Handles the "save" tag by writing the system variables to the save database.
 */
#include "engine/scenario/SaveCommand.h"

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<SaveCommand> kRegistration("save");

}  // namespace

// Neither argument is read, so this works without a story scene. If either manager is missing,
// nothing is written and the script still plays on.
int SaveCommand::Execute(Scenes::Scene* scene, Element* element) {
    (void)scene;
    (void)element;
    if (Variable::SystemVariableManager::instance != nullptr && IO::DataBaseManager::instance != nullptr)
        Variable::SystemVariableManager::instance->Save(IO::DataBaseManager::instance->saveDataBase);
    return StatePlaying;
}

}  // namespace Scenario
