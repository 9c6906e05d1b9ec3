// Large blocks keep pages of their own, also after a far larger one was freed, so that freeing them
// gives their memory back to the system at once.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/MemoryPolicy.h"

namespace {

// Read back through a volatile pointer, so that the compiler keeps each allocation.
void* volatile g_block = nullptr;

void* Touched(size_t bytes) {
    g_block = std::malloc(bytes);
    std::memset(g_block, 1, bytes);
    return g_block;
}

size_t BytesInOwnPages() {
    return mallinfo2().hblkhd;
}

TEST(MemoryPolicy, ABlockOfTheSizeGetsItsOwnPagesAfterAFarLargerOneCameAndWent) {
    if (!Platform::ReturnLargeBlocksOnFree())
        GTEST_SKIP() << "this allocator keeps its own policy (a sanitizer's)";
    // Left to itself the C library would now carve every block below 16 MB out of the heap.
    std::free(Touched(16u << 20));

    for (const size_t bytes : {Platform::kOwnPagesFromBytes, size_t{1} << 20, size_t{4} << 20}) {
        SCOPED_TRACE(bytes);
        const size_t before = BytesInOwnPages();
        void* block = Touched(bytes);
        EXPECT_GE(BytesInOwnPages(), before + bytes);
        std::free(block);
        EXPECT_EQ(BytesInOwnPages(), before);
    }
    // A small block still comes from the heap.
    const size_t before = BytesInOwnPages();
    void* small = Touched(Platform::kOwnPagesFromBytes / 4);
    EXPECT_EQ(BytesInOwnPages(), before);
    std::free(small);
}

}  // namespace
