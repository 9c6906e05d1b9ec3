/*
 * Runs the "picture" command: it checks four required attributes, turns "position" into a layer
 * and adds an event image there in its fading-in state. Before creating one it searches the layer
 * for the same picture at the same point and, if it finds one, leaves the layer alone. The script
 * goes on while the picture fades in.
 */
#include "engine/scenario/commands/PictureCommand.h"

#include <vector>

#include "engine/objects/EventImage.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<PictureCommand> kRegistration("picture");

}  // namespace

int PictureCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::StoryScene(scene) == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    const std::string x = element->GetAttribute("x");
    const std::string y = element->GetAttribute("y");
    const std::string position = element->GetAttribute("position");
    // Reports only the first gap, in the order name, x, y, position: a tag lacking both x and y is
    // reported for x alone.
    const char* missing = name.empty()       ? "<picture>：nameの指定が必要です。"
                          : x.empty()        ? "<picture>：xの指定が必要です。"
                          : y.empty()        ? "<picture>：yの指定が必要です。"
                          : position.empty() ? "<picture>：positionの指定が必要です。"
                                             : nullptr;
    if (missing != nullptr) {
        CommandSupport::Report(missing);
        return StatePlaying;
    }
    const int layer = Objects::ObjectManager::LayerIndexFromName(position);
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    // An unknown layer or a missing manager ends the command without a report, before an image is
    // allocated, so there is nothing to release.
    if (layer >= Objects::kLayerCount || manager == nullptr) return StatePlaying;
    const float left = static_cast<float>(CommandSupport::ReadNumber(x, 0));
    const float top = static_cast<float>(CommandSupport::ReadNumber(y, 0));
    // The same picture already standing at the same place (a loaded game plays its page's commands
    // again) stays as it is: a second one over it would only show it twice as strong.
    std::vector<Objects::Object*> standing;
    manager->GetLayerObjects(layer, standing);
    // A match needs the same name and exactly the same point. A picture that is fading out does
    // not count, so calling it again while it leaves adds a new one. The exact float comparison
    // works because left and top are whole numbers converted the same way each time.
    for (Objects::Object* object : standing)
        if (auto* shown = dynamic_cast<Objects::EventImage*>(object);
            shown != nullptr && shown->m_state != Objects::EventImage::FadingOut && shown->m_name == name &&
            shown->m_x == left && shown->m_y == top)
            return StatePlaying;
    auto* image = new Objects::EventImage();
    image->SetImage(Objects::TextureFolder() + "Event\\" + name);
    image->m_x = left;
    image->m_y = top;
    // Stores the bare name from the script, not the path used for loading, because the search
    // above compares m_name with the attribute. With the path here, a repeated command would never
    // find its picture.
    image->m_name = name;
    image->m_state = Objects::EventImage::FadingIn;
    // Added last, with image, position and state already set, so the layer does not receive a
    // half-prepared object. From here on the image is reached through the manager.
    manager->Add(image, layer);
    return StatePlaying;
}

}  // namespace Scenario
