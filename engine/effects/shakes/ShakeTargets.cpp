/*
 * Finds the object a shake should move and handles its resting place. A position is tried first as
 * a layer name and then as a character name; the object found is held in a reference along with
 * its base coordinates, from which the shakes compute their offsets and to which they return it.
 * The layer list and the speed word are shared here too.
 */
#include "engine/effects/shakes/ShakeTargets.h"

#include <vector>

#include "engine/effects/ObjectRef.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {

const std::array<const char*, 15> kShakeLayerNames = {
    "背景下",   "背景上",   "立ち絵左外", "立ち絵右外", "立ち絵左", "立ち絵右",   "立ち絵中左", "立ち絵中右",
    "立ち絵中", "立ち絵１", "立ち絵２",   "立ち絵３",   "立ち絵４", "イベント下", "イベント上"};

bool IsShakeable(const Objects::Object* object, ShakeTargets kinds) {
    // A character is decided here for good: in display state 2 it is refused without trying the
    // other kinds. A null object fails all the casts and gives false.
    if (const auto* character = dynamic_cast<const Objects::Character*>(object))
        return character->GetDisplayState() != 2;
    if (dynamic_cast<const Objects::BoardObject*>(object) != nullptr) return true;
    return kinds == ShakeTargets::CharactersBoardsAndEventImages &&
           dynamic_cast<const Objects::EventImage*>(object) != nullptr;
}

Objects::Object* FindInShakeLayer(const Objects::ObjectManager* objects, const std::string& position,
                                  ShakeTargets kinds, bool lastWins) {
    if (objects == nullptr) return nullptr;
    std::vector<Objects::Object*> layer;
    objects->GetLayerObjects(Objects::ObjectManager::LayerIndexFromName(position), layer);
    Objects::Object* found = nullptr;
    for (Objects::Object* object : layer) {
        if (!IsShakeable(object, kinds)) continue;
        // With lastWins the loop runs on and later matches replace earlier ones; otherwise the
        // first match ends it.
        found = object;
        if (!lastWins) break;
    }
    return found;
}

Objects::Object* FindCharacter(const Objects::ObjectManager* objects, const std::string& name) {
    if (objects == nullptr || name.empty()) return nullptr;
    Objects::Object* object = objects->Find(name);
    // An object of that name that is not a character is refused, so naming a board this way finds
    // nothing.
    return dynamic_cast<Objects::Character*>(object) != nullptr ? object : nullptr;
}

Objects::Object* FindShakeTarget(const Objects::ObjectManager* objects, const std::string& position,
                                 ShakeTargets kinds, bool lastWins) {
    if (Objects::Object* object = FindInShakeLayer(objects, position, kinds, lastWins)) return object;
    return FindCharacter(objects, position);
}

void HoldTarget(ObjectRef& ref, Objects::Object* target, int32_t& baseX, int32_t& baseY) {
    // The reference is reset even for a null target, which drops an earlier one; the base values
    // then keep what they held.
    ref.Reset(target);
    if (target == nullptr) return;
    // The fraction is lost, so an object at 12.7 is later put back at 12.
    baseX = static_cast<int32_t>(target->m_x);
    baseY = static_cast<int32_t>(target->m_y);
}

// The object must not be null; callers check their lookup first.
void PutBack(Objects::Object* object, int x, int y) {
    object->m_x = static_cast<float>(x);
    object->m_y = static_cast<float>(y);
}

void PutBackAtRest(Objects::Object* object, int x, int y) {
    if (dynamic_cast<Objects::Background*>(object) != nullptr ||
        dynamic_cast<Objects::EventImage*>(object) != nullptr)
        PutBack(object, 0, 0);
    else
        PutBack(object, x, y);
}

ShakeSpeed ShakeSpeedFromArgument(const std::string& argument) {
    // The comparison is exact and case-sensitive: "Fast" gives the slow speed.
    return argument == "fast" ? ShakeSpeed::Fast : ShakeSpeed::Slow;
}

}  // namespace Effects
