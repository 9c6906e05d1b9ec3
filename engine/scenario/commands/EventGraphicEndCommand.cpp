/*
 * Runs the "eventgraphicend" script command, which takes down the event picture display. It resets
 * the story's click layout and display index, then the play data, then the two picture layers. No
 * guard is applied, so it works in every display mode.
 */
#include "engine/scenario/commands/EventGraphicEndCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<EventGraphicEndCommand> kRegistration("eventgraphicend");

}  // namespace

int EventGraphicEndCommand::Execute(Scenes::Scene* scene, Element*) {
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    story->EventGraphicClickLayout().m_visible = 0;
    story->EventGraphicClickLayout().m_alpha = 0;
    story->EventGraphicDisplayIndex() = 0;
    // The play data has its own record of the button and picture name, which would otherwise still
    // name a picture that has left.
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        play->eventGraphicButton = 0;
        play->eventGraphicName.clear();
    }
    if (Objects::ObjectManager* manager = PlacedObjects::Manager(scene)) {
        // The two layers need separate calls, since only the upper one fades.
        manager->ClearLayer(Objects::Layers::EventLower);
        manager->FadeOutEventImages(Objects::Layers::EventUpper);
    }
    return StatePlaying;
}

}  // namespace Scenario
