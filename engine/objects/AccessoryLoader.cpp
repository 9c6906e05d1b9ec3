/*
 * Reads an accessory's fields in file order and hands the finished object to the caller, or
 * returns null at the first field that fails.
 */
#include "engine/objects/AccessoryLoader.h"

#include <memory>

#include "engine/objects/Animation.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/controls/Accessory.h"

namespace Objects {

Object* AccessoryLoader::Load(ObjectLoader& loader) {
    auto accessory = std::make_unique<Controls::Accessory>();
    std::vector<std::unique_ptr<Animation>> parts;
    // An early return frees the accessory and the parts, as both are still held by unique_ptr.
    if (loader.ReadString(accessory->m_name) == 0 || loader.ReadResourceName(accessory->m_image) == 0 ||
        loader.ReadHotSpot(*accessory) == 0 || loader.ReadBoard(accessory->m_cell) == 0 ||
        loader.ReadAnimationList(parts) == 0)
        return nullptr;
    for (auto& part : parts) accessory->m_parts.push_back(part.release());
    accessory->Initialize();
    return accessory.release();
}

}  // namespace Objects
