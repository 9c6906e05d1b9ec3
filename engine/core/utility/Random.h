#pragma once

namespace Utility {

// The program's one random generator. It behaves like the Windows C runtime's srand() and rand(), so a
// seed gives the same sequence as on the game's original platform: values 0 to 32767, state 1 until
// seeded. The C library's rand() is never used. Safe to call from any thread.
class Random {
public:
    static constexpr int Max = 32767;

    static void Seed(unsigned int seed);
    // The next value, 0 to Max.
    static int Next();
};

}  // namespace Utility
