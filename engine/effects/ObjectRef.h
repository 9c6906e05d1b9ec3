#pragma once

#include <cstdint>

#include "engine/objects/Layer.h"

namespace Objects {
class Object;
class ObjectManager;
}  // namespace Objects

namespace Effects {

// A display object that an effect moves but a scene owns: the scene may delete it at any time. The
// object is only read once a layer is seen to hold it and its serial is still the one noted, so a new
// object at a deleted one's address does not pass for it.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(Objects::Object* object) { Reset(object); }

    void Reset(Objects::Object* object = nullptr);
    bool IsSet() const { return m_object != nullptr; }

    // The object while one of `objects`' layers holds it, else null (also for a null manager).
    Objects::Object* In(const Objects::ObjectManager* objects) const;
    // The object while that layer of `objects` holds it, else null.
    Objects::Object* InLayer(const Objects::ObjectManager* objects, Objects::Layer layer) const;

private:
    bool IsSame(const Objects::Object* found) const;

    Objects::Object* m_object = nullptr;
    uint64_t m_serial = 0;
};

}  // namespace Effects
