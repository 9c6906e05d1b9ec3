/*
 * Runs the "random" command: it checks that both attributes are given and that the variable
 * exists, then draws a number and stores it with SetVariable. A missing attribute or an unknown
 * variable is reported and nothing is stored.
 */
#include "engine/scenario/commands/RandomCommand.h"

#include "engine/core/utility/Random.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<RandomCommand> kRegistration("random");

}  // namespace

int RandomCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    if (CommandSupport::StoryScene(scene) == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("value");
    if (name.empty()) {
        CommandSupport::Report("<random>: valueの指定が必要です");
        return StatePlaying;
    }
    const std::string upperText = element->GetAttribute("upper");
    if (upperText.empty()) {
        CommandSupport::Report("<random>: upperの指定が必要です");
        return StatePlaying;
    }
    int current = 0;
    // The value read into current is not used; the lookup serves to catch an unknown name before
    // SetVariable is called with it.
    if (!CommandSupport::FindVariable(name, current)) {
        CommandSupport::Report("<random>：変数が見つかりません。(" + name + ")");
        return StatePlaying;
    }
    const int upper = CommandSupport::ReadNumber(upperText, 0);
    int number = 0;
    // The check also keeps 0 away from the remainder below. An upper under 1 is reported and still
    // overwrites the variable, with 0. With upper 6, a drawn 20 is stored as 20 % 6 = 2; with
    // upper 1 the result is 0 each time.
    if (upper < 1)
        CommandSupport::Report("<random>：upperは1以上を指定してください。(" + std::to_string(upper) + ")");
    else
        number = Utility::Random::Next() % upper;
    CommandSupport::SetVariable(name, number);
    return StatePlaying;
}

}  // namespace Scenario
