/*
 * Runs the "else" script command, which is reached by playing on from the lines above it. If the
 * condition held, the rest of the block is skipped by restarting the script at the "/if" line
 * found from here.
 */
#include "engine/scenario/commands/ElseCommand.h"

#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/BlockSearcher.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ElseCommand> kRegistration("else");

}  // namespace

int ElseCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    // The flag was set by the last "if". With 0 there is nothing to skip, so the lines below
    // simply play.
    if (conductor.ifBranchTaken == 0) return StatePlaying;
    BlockSearcher searcher;
    const std::string script = conductor.scriptName;
    int endLine = 0;
    // The search starts at this element's own line, so an earlier "/if" is not taken. Without a
    // match the story plays on into the lines after "else".
    if (searcher.Search(script, "", endLine, "/if", element->line) == 1)
        conductor.StartAtLine(script, static_cast<unsigned int>(endLine));
    else
        CommandSupport::Report("</if> is not found.\n");
    return StatePlaying;
}

}  // namespace Scenario
