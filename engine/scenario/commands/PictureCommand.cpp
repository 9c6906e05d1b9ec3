#include "engine/scenario/commands/PictureCommand.h"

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
    if (layer >= Objects::kLayerCount || manager == nullptr) return StatePlaying;
    auto* image = new Objects::EventImage();
    image->SetImage(Objects::TextureFolder() + "Event\\" + name);
    image->m_x = static_cast<float>(CommandSupport::ReadNumber(x, 0));
    image->m_y = static_cast<float>(CommandSupport::ReadNumber(y, 0));
    image->m_name = name;
    image->m_state = Objects::EventImage::FadingIn;
    manager->Add(image, layer);
    return StatePlaying;
}

}  // namespace Scenario
