#include "engine/scenario/commands/JumpCommand.h"

#include "engine/core/io/StdioFileMediator.h"
#include "engine/core/variable/PlayData.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/BlockSearcher.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<JumpCommand> kRegistration("jump");

}  // namespace

int JumpCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    std::string file = element->GetAttribute("file");
    if (file.empty()) file = conductor.scriptName;
    // Checked before the conductor stops: a script that is not there leaves the story running here.
    IO::StdioFileMediator probe;
    if (!ScenarioParser::OpenScript(probe, file)) {
        CommandSupport::Report("<jump>：スクリプトが開けません。(" + file + ")");
        return StatePlaying;
    }
    probe.Close();
    int line = 0;
    const std::string block = element->GetAttribute("block");
    if (!block.empty()) {
        BlockSearcher searcher;
        // A missing block still restarts at the end of the script, where the story ends.
        if (searcher.Search(file, block, line, "block", 0) == 0)
            CommandSupport::Report("<jump>：blockが見つかりません。(" + block + ")");
    }
    conductor.StartAtLine(file, static_cast<unsigned int>(line));
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptLine = line;
    return StatePlaying;
}

}  // namespace Scenario
