#include "engine/objects/Object.h"

#include "engine/objects/ObjectManager.h"

namespace Objects {

void Object::QueueSelfDelete() {
    if (m_manager != nullptr) m_manager->QueueDelete(this);
}

}  // namespace Objects
