#include "engine/scenario/commands/WaitCommand.h"

#include "engine/platform/Clock.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<WaitCommand> kRegistration("wait");

}  // namespace

int WaitCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::Guarded(scene, Guard::NotInJumpOrSelectItem);
    if (story == nullptr) return StatePlaying;
    int result = StatePlaying;
    int length = 0;
    const std::string time = element->GetAttribute("time");
    if (!time.empty()) {
        length = CommandSupport::ReadNumber(time, 0);
        result = StateTimeWait;
    }
    const std::string key = element->GetAttribute("key");
    if (!key.empty()) result = key == "true" ? StateKeyWait : StateTimeWait;
    // A negative length would be a wait of weeks on the unsigned clock.
    story->m_conductor.waitLength = static_cast<uint32_t>(length > 0 ? length : 0);
    story->m_conductor.waitStart = Platform::Clock::Now();
    return result;
}

}  // namespace Scenario
