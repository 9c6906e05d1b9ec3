#pragma once

#include <cstdint>

#include "engine/core/times/Timekeeper.h"

namespace Times {

// The frame gate. A frame is due once a full period has passed since the gate time; the gate then
// advances by one period, or by two after a stall, so the game catches up over several frames rather
// than skipping any. The advance is truncated to whole milliseconds, so 60 frames per second run at
// 62.5 (the gate steps 16 ms at a time); the game has always run at that pace.
class FPSManager {
public:
    FPSManager() = default;
    virtual ~FPSManager() = default;

    // Period = 1000 / fps (fps of zero or below counts as 60); counter 0; gate and second start = now.
    void Start(int fps, uint32_t now);

    // 1 when a frame is due (and the gate has advanced), else 0.
    int Wait();
    int Wait(uint32_t now);
    // 1 when the frame ends before the next one falls due (and it is counted), else 0.
    int CountFrame();
    int CountFrame(uint32_t now);
    // Resets the counter once at least 1000 ms have passed since the second start.
    void ResetSecondIfElapsed(uint32_t now);

    // Milliseconds until Wait will report a frame; 0 when one is due already.
    uint32_t MillisecondsUntilDue(uint32_t now) const;

    // 1000 / fps as a 32-bit float; fps of zero or below would give no usable period and runs at 60.
    static float PeriodFor(int fps);
    static constexpr int kFallbackFps = 60;

    Timekeeper m_timekeeper;
    float m_period = 1000.0f / kFallbackFps;
};

}  // namespace Times
