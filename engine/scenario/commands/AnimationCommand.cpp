/*
 * Looks up a placed object by name and starts or stops one of its animations. For a character,
 * FindCharacterAnimation also switches the default animation of the list in which the name was
 * found; for an accessory only the named part changes. Missing attributes and failed lookups are
 * reported, and the script plays on in every case.
 */
#include "engine/scenario/commands/AnimationCommand.h"

#include "engine/objects/Animation.h"
#include "engine/objects/Character.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<AnimationCommand> kRegistration("animation");

}  // namespace

// Changes the default animation before Execute touches the found one, and that order matters when
// both are the same: on play it is hidden here and then shown and started by Execute.
Objects::Animation* AnimationCommand::FindCharacterAnimation(Objects::Character& character,
                                                             const std::string& name, int play) {
    // The back list comes first, so a name present in both lists selects the back animation.
    for (auto* list : {&character.m_backAnimations, &character.m_frontAnimations}) {
        Objects::Animation* found = Objects::Character::FindAnimation(name, *list);
        if (found == nullptr) continue;
        Objects::Animation& standard = *list->front();
        standard.m_mode = Objects::Animation::Stopped;
        if (play == 1) {
            standard.m_visible = 0;
        } else {
            standard.m_frameIndex = 0;
            standard.m_frameCounter = 0;
            standard.m_visible = 1;
        }
        standard.m_dirty = 1;
        return found;
    }
    return nullptr;
}

int AnimationCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string object = element->GetAttribute("object");
    if (object.empty()) {
        CommandSupport::Report("<animation>：objectの指定が必要です。");
        return StatePlaying;
    }
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    Objects::Object* found = manager != nullptr ? manager->Find(object) : nullptr;
    if (found == nullptr) {
        CommandSupport::Report("<animation>：指定のobjectが存在しません。(" + object + ")");
        return StatePlaying;
    }
    const std::string type = element->GetAttribute("type");
    if (type.empty()) {
        CommandSupport::Report("<animation>：typeの指定が必要です。");
        return StatePlaying;
    }
    const int loop = element->GetAttribute("loop") == "on" ? 1 : 0;
    // Only "off" stops; a missing or different state plays.
    const int play = element->GetAttribute("state") == "off" ? 0 : 1;

    Objects::Animation* animation = nullptr;
    if (auto* character = dynamic_cast<Objects::Character*>(found))
        animation = FindCharacterAnimation(*character, type, play);
    else if (auto* accessory = dynamic_cast<Controls::Accessory*>(found))
        animation = dynamic_cast<Objects::Animation*>(accessory->FindPart(type));
    // An object that is neither character nor accessory also ends up here.
    if (animation == nullptr) {
        CommandSupport::Report("<animation>：指定のアニメーションが存在しません。(" + type + ")");
        return StatePlaying;
    }
    if (play == 1) {
        animation->m_frameIndex = 0;
        animation->m_frameCounter = 0;
        animation->m_visible = 1;
        animation->m_mode = loop == 1 ? Objects::Animation::Looping : Objects::Animation::Once;
    } else {
        // Frame and visibility are left as they are, so the animation halts on its current frame.
        animation->m_mode = Objects::Animation::Stopped;
    }
    animation->m_dirty = 1;
    return StatePlaying;
}

}  // namespace Scenario
