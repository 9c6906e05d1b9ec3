#include "game/scenario/PlaceCommand.h"

#include "engine/objects/ObjectManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"
#include "game/objects/Place.h"

namespace Scenario {
namespace {

const CommandRegistration<PlaceCommand> kRegistration("place");

}  // namespace

int PlaceCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenes::ScenarioScene* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    const ScenarioConductor& conductor = story->m_conductor;
    if (conductor.displayMode == DisplaySkipRead || conductor.displayMode == DisplaySkipAll ||
        conductor.displayMode == DisplayJump || conductor.inSelectItem)
        return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) return StatePlaying;
    constexpr auto kInterfaceLayer = static_cast<Objects::Layer>(20);
    if (Objects::Object* old = story->m_objectManager.FindInLayer(kInterfaceLayer, "__place__"))
        story->m_objectManager.QueueDelete(old);
    auto* place = new Objects::Place();
    place->Initialize();
    place->Show(name);
    story->m_objectManager.Add(place, kInterfaceLayer);
    return StatePlaying;
}

}  // namespace Scenario
