/*
 * Finds a noted object again by looking for its address in the manager's layers. A search never
 * reads through the stored pointer, which may dangle; it reads only what a layer hands back.
 */
#include "engine/effects/ObjectRef.h"

#include <vector>

#include "engine/objects/ObjectManager.h"

namespace Effects {

void ObjectRef::Reset(Objects::Object* object) {
    m_object = object;
    // Reads the object, so one passed in must be alive at this call; null gives the unset state.
    m_serial = object != nullptr ? object->m_serial : 0;
}

bool ObjectRef::IsSame(const Objects::Object* found) const {
    // `found` comes from a layer, so it is alive and may be read.
    return found == m_object && found->m_serial == m_serial;
}

Objects::Object* ObjectRef::In(const Objects::ObjectManager* objects) const {
    if (m_object == nullptr || objects == nullptr) return nullptr;
    for (Objects::Layer layer = 0; layer < Objects::kLayerCount; ++layer)
        if (InLayer(objects, layer) != nullptr) return m_object;
    return nullptr;
}

Objects::Object* ObjectRef::InLayer(const Objects::ObjectManager* objects, Objects::Layer layer) const {
    if (m_object == nullptr || objects == nullptr) return nullptr;
    std::vector<Objects::Object*> held;
    objects->GetLayerObjects(layer, held);
    for (const Objects::Object* found : held)
        if (IsSame(found)) return m_object;
    return nullptr;
}

}  // namespace Effects
