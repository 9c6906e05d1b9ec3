#include "engine/scenario/commands/EventGraphicEndCommand.h"

#include "engine/core/variable/PlayData.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

const CommandRegistration<EventGraphicEndCommand> kRegistration("eventgraphicend");

}  // namespace

int EventGraphicEndCommand::Execute(Scenes::Scene* scene, Element*) {
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    story->m_cgClickLayout.m_visible = 0;
    story->m_cgClickLayout.m_alpha = 0;
    story->m_cgDisplayIndex = 0;
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        play->eventGraphicButton = 0;
        play->eventGraphicName.clear();
    }
    if (Objects::ObjectManager* manager = PlacedObjects::Manager(scene)) {
        manager->ClearLayer(Objects::Layers::EventLower);
        manager->FadeOutEventImages(Objects::Layers::EventUpper);
    }
    return StatePlaying;
}

}  // namespace Scenario
