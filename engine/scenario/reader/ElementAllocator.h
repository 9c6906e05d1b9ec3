/*
 * Lets an element's containers draw their memory from ElementMemory, which gets the same byte size
 * on release as on allocation.
 */
#pragma once

#include <cstddef>
#include <new>

#include "engine/scenario/reader/ElementMemory.h"

namespace Scenario {

// A standard allocator over ElementMemory, for the containers inside an element.
template <typename T>
class ElementAllocator {
public:
    using value_type = T;

    ElementAllocator() noexcept = default;
    template <typename U>
    ElementAllocator(const ElementAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        // Without this test the product could wrap round and too small a block be returned.
        if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ElementMemory::Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, size_t count) noexcept { ElementMemory::Release(memory, count * sizeof(T)); }

    // The allocator holds no state, so any instance may release another's blocks.
    template <typename U>
    bool operator==(const ElementAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Scenario
