/*
 * Advances one process-wide state by compare-and-swap, so concurrent callers each take their own
 * step of the sequence.
 */
#include "engine/core/utility/Random.h"

#include <atomic>
#include <cstdint>

namespace Utility {

namespace {

std::atomic<uint32_t> state{1};

}  // namespace

void Random::Seed(unsigned int seed) {
    state.store(seed, std::memory_order_relaxed);
}

int Random::Next() {
    uint32_t current = state.load(std::memory_order_relaxed);
    uint32_t next = 0;
    // A failed exchange reloads current, so next is recomputed from the newer state.
    do {
        next = current * 214013u + 2531011u;
    } while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed));
    // From state 1, next is 2745024 and the result 41.
    return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace Utility
