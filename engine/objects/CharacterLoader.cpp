/*
 * Builds a character by reading its fields and part lists in file order, then initialises it and
 * passes ownership to the caller.
 */
#include "engine/objects/CharacterLoader.h"

#include <memory>

#include "engine/objects/Character.h"
#include "engine/objects/ObjectLoader.h"

namespace Objects {

Object* CharacterLoader::Load(ObjectLoader& loader) {
    auto character = std::make_unique<Character>();
    Character& c = *character;
    // The first read that returns 0 ends the chain, and the partly filled character is deleted on
    // return.
    if (loader.ReadString(c.m_name) == 0 || loader.ReadResourceName(c.m_imageName) == 0 ||
        loader.ReadHotSpot(c) == 0 || loader.ReadBoard(c.m_body) == 0 ||
        loader.ReadBodyPartsList(c.m_faceParts.m_parts) == 0 ||
        loader.ReadBodyPartsList(c.m_eyes.m_parts) == 0 ||
        loader.ReadBodyPartsList(c.m_cheeks.m_parts) == 0 ||
        loader.ReadBodyPartsList(c.m_mouth.m_parts) == 0 ||
        loader.ReadAnimationList(c.m_backAnimations) == 0 ||
        loader.ReadAnimationList(c.m_frontAnimations) == 0)
        return nullptr;
    // Has to follow the reads: it walks the animation lists and sizes the composite from the body
    // cell.
    c.Initialize();
    return character.release();
}

}  // namespace Objects
