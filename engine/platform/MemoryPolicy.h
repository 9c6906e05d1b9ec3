#pragma once

#include <cstddef>

namespace Platform {

// The size from which the C library gives each allocation pages of its own, returned to the system
// as soon as the block is freed.
constexpr size_t kOwnPagesFromBytes = 128 * 1024;

// Keeps every block of kOwnPagesFromBytes or more in pages of its own for the rest of the process.
// The C library would otherwise raise that size to the largest block freed so far, so that once a
// decoded picture or a movie frame has come and gone, the next ones are carved out of the heap, and
// the heap keeps every page they ever took (a loaded title holds less than half of what it would).
// False when the C library refuses (a sanitizer's allocator ignores it).
bool ReturnLargeBlocksOnFree();

}  // namespace Platform
