#pragma once

#include <cstddef>

namespace Scenario {

// Memory for the script's elements and their attributes. A script makes and deletes one element per
// letter, each with an attribute: their small blocks are kept for the next ones instead of going back
// to the heap each time. Any thread may take and give blocks (the reader's worker makes elements, the
// main thread runs and deletes them).
class ElementMemory {
public:
    // Blocks of up to this size come from the kept ones.
    static constexpr size_t kBlockSize = 128;
    // No more are kept than a few long pages need.
    static constexpr size_t kMaxKeptBlocks = 32768;

    static void* Allocate(size_t size);
    // `size` as given to Allocate.
    static void Release(void* memory, size_t size) noexcept;
};

}  // namespace Scenario
