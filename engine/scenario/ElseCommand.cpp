/*
 * Handles the "else" tag: when a branch of the block has already run, it restarts the conductor at
 * the line found for the closing "/if", otherwise the script simply plays on into the else part.
 */
#include "engine/scenario/ElseCommand.h"

#include "engine/scenario/BlockSearcher.h"
#include "engine/scenario/CommandRegistrar.h"
#include "engine/scenario/CommandSupport.h"
#include "engine/scenario/Element.h"
#include "engine/scenario/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<ElseCommand> kRegistration("else");

}  // namespace

int ElseCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->m_conductor;
    if (conductor.ifBranchTaken == 0) return StatePlaying;
    BlockSearcher searcher;
    // A copy, because StartAtLine rewrites conductor.scriptName while it works with the name.
    const std::string script = conductor.scriptName;
    int endLine = 0;
    // The search starts from this tag's own line. The restart passes through Stop, which also sets
    // ifBranchTaken back to 0.
    if (searcher.Search(script, "", endLine, "/if", element->line) == 1)
        conductor.StartAtLine(script, static_cast<unsigned int>(endLine));
    else
        CommandSupport::Report("</if> is not found.\n");
    return StatePlaying;
}

}  // namespace Scenario
