/*
 * Runs the "objectcolor" command: it finds a placed object by name and applies the corner colours
 * and then the opacity, each only when its attribute is given. The PlacedObjects helpers parse the
 * texts and write to the object directly, and the script goes on at once.
 */
#include "engine/scenario/commands/ObjectColorCommand.h"

#include "engine/objects/ObjectManager.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ObjectColorCommand> kRegistration("objectcolor");

}  // namespace

int ObjectColorCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("object");
    if (name.empty()) {
        CommandSupport::Report("<objectcolor>：オブジェクトの指定が必要です。");
        return StatePlaying;
    }
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    // A missing manager and an unknown name both end as null and share the report below.
    Objects::Object* object = manager != nullptr ? manager->Find(name) : nullptr;
    if (object == nullptr) {
        CommandSupport::Report("<objectcolor>：オブジェクトがありません。(" + name + ")");
        return StatePlaying;
    }
    const std::string color = element->GetAttribute("color");
    if (!color.empty()) {
        // Left unset here and passed on only after ParseColorList has succeeded. A faulty list
        // returns before "alpha" is read, so the object then keeps both its colours and its
        // opacity.
        uint32_t corners[4];
        if (!PlacedObjects::ParseColorList(color, corners)) {
            CommandSupport::Report("<objectcolor>：色指定に誤りがあります。(" + color + ")");
            return StatePlaying;
        }
        PlacedObjects::SetCorners(*object, corners);
    }
    const std::string alpha = element->GetAttribute("alpha");
    // Independent of "color": an opacity alone is enough, and with neither attribute the object
    // stays as it was without a report.
    if (!alpha.empty()) PlacedObjects::ApplyAlpha(*object, alpha);
    return StatePlaying;
}

}  // namespace Scenario
