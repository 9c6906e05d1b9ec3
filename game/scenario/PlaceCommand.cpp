/*
 * Puts a new place caption on layer 20 and lets the story run on without waiting for it. Skip and
 * jump modes, a choice in progress and an empty name leave the layer as it was, an earlier caption
 * included.
 */
#include "game/scenario/PlaceCommand.h"

#include "engine/objects/ObjectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "game/objects/Place.h"

namespace Scenario {
namespace {

const CommandRegistration<PlaceCommand> kRegistration("place");

}  // namespace

int PlaceCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    if (story == nullptr) return StatePlaying;
    const ScenarioConductor& conductor = story->Conductor();
    if (conductor.displayMode == DisplaySkipRead || conductor.displayMode == DisplaySkipAll ||
        conductor.displayMode == DisplayJump || conductor.inSelectItem)
        return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) return StatePlaying;
    constexpr auto kInterfaceLayer = static_cast<Objects::Layer>(20);
    // An earlier caption is queued for deletion first, so captions shown in quick succession do
    // not pile up on the layer.
    if (Objects::Object* old = story->SceneObjects().FindInLayer(kInterfaceLayer, "__place__"))
        story->SceneObjects().QueueDelete(old);
    auto* place = new Objects::Place();
    // Initialize makes the plate, so it comes before Show starts the caption.
    place->Initialize();
    place->Show(name);
    story->SceneObjects().Add(place, kInterfaceLayer);
    return StatePlaying;
}

}  // namespace Scenario
