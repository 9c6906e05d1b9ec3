#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>

namespace Platform {

// The program's millisecond clock: unsigned 32 bits counting from program start, wrapping at 2^32.
// Take every difference in unsigned 32-bit arithmetic. Tests may replace the source.
class Clock {
public:
    static uint32_t Now();

    // Replaces the time source (tests); an empty function restores the steady clock.
    static void SetSource(std::function<uint32_t()> source);

    // The machine's steady time in microseconds, never replaced: for sharing out the time of one frame
    // between its steps, never for what the game's rules count.
    static uint64_t SteadyMicroseconds();
};

// The calendar time now in the system's time zone, every field 0 when the system cannot tell (a clock
// beyond what its calendar holds). Thread-safe. Tests may replace the source; an empty function
// restores the system's.
std::tm LocalTimeNow();
void SetLocalTimeSource(std::function<std::tm()> source);

// A hand-driven source for tests: `Platform::ManualClock clock; clock.Advance(17);`. Worker threads (a
// movie's decoder) may read it while the test moves it.
class ManualClock {
public:
    explicit ManualClock(uint32_t start = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Set(uint32_t now) { m_now = now; }
    void Advance(uint32_t ms) { m_now += ms; }
    uint32_t Now() const { return m_now.load(); }

private:
    std::atomic<uint32_t> m_now;
};

}  // namespace Platform
