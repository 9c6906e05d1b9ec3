#pragma once

#include <memory>

namespace Effects {

// Carried by an object that others point at without owning it: it dies with the object, and every
// WeakRef made from it then reads as null, even when a new object has taken the same address.
class LifeToken {
public:
    std::weak_ptr<const int> Watch() const { return m_alive; }

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// A pointer to an object that someone else owns and may delete at any time (the layers of an object
// manager, the effect manager). `T` has a public LifeToken `m_life`.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* object) { Reset(object); }

    void Reset(T* object = nullptr) {
        m_object = object;
        m_alive = object != nullptr ? object->m_life.Watch() : std::weak_ptr<const int>();
        m_set = object != nullptr;
    }

    // The object, or null when none was set or it has been deleted.
    T* Get() const { return m_set && !m_alive.expired() ? m_object : nullptr; }
    // An object was set and has been deleted since.
    bool IsGone() const { return m_set && m_alive.expired(); }
    bool IsSet() const { return m_set; }

private:
    T* m_object = nullptr;
    std::weak_ptr<const int> m_alive;
    bool m_set = false;
};

}  // namespace Effects
