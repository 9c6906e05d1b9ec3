#pragma once

#include <cstdint>
#include <cstdlib>

namespace Bench {

// CI runs every benchmark once in a short mode (QUELMAR_BENCH_SHORT set) to see that it still runs
// and reports: loops and repetitions shrink to a few, the played games to a few pages. Figures of
// that mode mean nothing.
inline bool ShortMode() {
    static const bool on = std::getenv("QUELMAR_BENCH_SHORT") != nullptr;
    return on;
}

// `full` iterations, or a few in the short mode (one of a benchmark that runs the whole game).
inline int64_t Iterations(int64_t full) {
    if (!ShortMode()) return full;
    return full <= 5 ? 1 : 3;
}

// `full` repetitions, or one in the short mode.
inline int Repetitions(int full) {
    return ShortMode() ? 1 : full;
}

}  // namespace Bench
