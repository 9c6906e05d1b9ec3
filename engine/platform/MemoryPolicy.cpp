#include "engine/platform/MemoryPolicy.h"

#include <malloc.h>

namespace Platform {

bool ReturnLargeBlocksOnFree() {
    // Setting the size by hand ends the C library's own raising of it; the heap's top is then also
    // given back from its fixed default size on.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFromBytes)) == 1;
}

}  // namespace Platform
