#pragma once

#include <cstdint>

namespace Times {

// The frame gate's clock readings: when the current frame slot began, and the frames finished within
// their slot since the once-a-second reset.
class Timekeeper {
public:
    Timekeeper() = default;
    virtual ~Timekeeper() = default;

    uint32_t m_gateTime = 0;     // clock value at which the current frame slot began
    int m_frameCount = 0;        // frames finished within their slot since the last reset
    uint32_t m_secondStart = 0;  // clock value at which the frame counter was last reset
};

}  // namespace Times
