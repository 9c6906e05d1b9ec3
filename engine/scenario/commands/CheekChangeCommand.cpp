/*
 * Runs the "cheekchange" script command, which picks a character's cheek by name and sets whether
 * it shows. The attributes are checked first, then the object is looked up among the scene's
 * placed objects, and the character is touched last. A failed check is reported to the debug log
 * and the story plays on with nothing changed.
 */
#include "engine/scenario/commands/CheekChangeCommand.h"

#include "engine/objects/Character.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<CheekChangeCommand> kRegistration("cheekchange");

}  // namespace

int CheekChangeCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string object = element->GetAttribute("object");
    if (object.empty()) {
        CommandSupport::Report("<cheekchange>：objectの指定が必要です。");
        return StatePlaying;
    }
    const std::string type = element->GetAttribute("type");
    if (type.empty()) {
        CommandSupport::Report("<cheekchange>：typeの指定が必要です。(" + object + ")");
        return StatePlaying;
    }
    const std::string visibleText = element->GetAttribute("visible");
    // A missing "visible" counts as "off", so leaving it out hides the cheek. "on" gives 1, and
    // other text such as "yes" is reported and changes nothing.
    int visible = 0;
    if (visibleText == "on") {
        visible = 1;
    } else if (!visibleText.empty() && visibleText != "off") {
        CommandSupport::Report("<cheekchange>：visibleに不明な値が指定されました。" + visibleText + ")");
        return StatePlaying;
    }
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    Objects::Object* found = manager != nullptr ? manager->Find(object) : nullptr;
    if (found == nullptr) {
        CommandSupport::Report("<cheekchange>：キャラクターが見つかりません。(" + object + ")");
        return StatePlaying;
    }
    // Find returns a plain object, so the cast tells a character from other placed things that
    // carry the name.
    auto* character = dynamic_cast<Objects::Character*>(found);
    if (character == nullptr) {
        CommandSupport::Report("<cheekchange>：キャラクターではありません。(" + object + ")");
        return StatePlaying;
    }
    // The order matters: m_cheekIndex is read only after SetCheekByName has returned 1 for the
    // name. With another result the visibility is left alone.
    if (character->SetCheekByName(type) == 1) character->SetCheek(character->m_cheekIndex, visible);
    return StatePlaying;
}

}  // namespace Scenario
