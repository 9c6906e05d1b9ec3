/*
 * Starts a wait by storing its length and start time in the story's conductor and returning the
 * state that waits. When Guarded yields no story, nothing is stored and the script plays on.
 */
#include "engine/scenario/commands/WaitCommand.h"

#include "engine/platform/Clock.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<WaitCommand> kRegistration("wait");

}  // namespace

int WaitCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJumpOrSelectItem);
    if (story == nullptr) return StatePlaying;
    int result = StatePlaying;
    int length = 0;
    const std::string time = element->GetAttribute("time");
    if (!time.empty()) {
        length = CommandSupport::ReadNumber(time, 0);
        result = StateTimeWait;
    }
    const std::string key = element->GetAttribute("key");
    // A non-empty "key" overrides the state chosen by "time": time 500 with key "true" gives
    // StateKeyWait, with 500 still stored as the length. Other key text gives StateTimeWait, of
    // length 0 if there is no time.
    if (!key.empty()) result = key == "true" ? StateKeyWait : StateTimeWait;
    // A negative length would be a wait of weeks on the unsigned clock.
    story->Conductor().waitLength = static_cast<uint32_t>(length > 0 ? length : 0);
    story->Conductor().waitStart = Platform::Clock::Now();
    return result;
}

}  // namespace Scenario
