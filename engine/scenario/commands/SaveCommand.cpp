/*
 * Runs the "save" command by writing the system variables to the save database; neither scene nor
 * element is consulted, so it does the same in jump and skip modes.
 */
#include "engine/scenario/commands/SaveCommand.h"

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SaveCommand> kRegistration("save");

}  // namespace

int SaveCommand::Execute(Scenes::Scene* scene, Element* element) {
    (void)scene;
    (void)element;
    // Both managers are needed: if either is missing, nothing is stored, no report is made and the
    // script goes on.
    if (Variable::SystemVariableManager::instance != nullptr && IO::DataBaseManager::instance != nullptr)
        Variable::SystemVariableManager::instance->Save(IO::DataBaseManager::instance->saveDataBase);
    return StatePlaying;
}

}  // namespace Scenario
