#include "engine/core/times/FPSManager.h"

#include <cmath>

#include "engine/platform/Clock.h"

namespace Times {

float FPSManager::PeriodFor(int fps) {
    if (fps <= 0) fps = kFallbackFps;
    return static_cast<float>(1000.0 / fps);
}

void FPSManager::Start(int fps, uint32_t now) {
    m_period = PeriodFor(fps);
    m_timekeeper.m_frameCount = 0;
    m_timekeeper.m_gateTime = now;
    m_timekeeper.m_secondStart = now;
}

int FPSManager::Wait() {
    return Wait(Platform::Clock::Now());
}

int FPSManager::Wait(uint32_t now) {
    const float elapsed = static_cast<float>(now - m_timekeeper.m_gateTime);
    if (m_period > elapsed) return 0;
    const float step = elapsed >= 2.0f * m_period ? 2.0f * m_period : m_period;
    // The gate time is whole milliseconds, so truncating gate + step equals gate + truncated step.
    // Adding in integers keeps that exact however large the clock grows; a float sum would lose the
    // low bits after some days of running and let the gate overtake the clock.
    m_timekeeper.m_gateTime += static_cast<uint32_t>(step);
    return 1;
}

int FPSManager::CountFrame() {
    return CountFrame(Platform::Clock::Now());
}

int FPSManager::CountFrame(uint32_t now) {
    const float elapsed = static_cast<float>(now - m_timekeeper.m_gateTime);
    if (elapsed >= m_period) return 0;
    ++m_timekeeper.m_frameCount;
    return 1;
}

void FPSManager::ResetSecondIfElapsed(uint32_t now) {
    if (now - m_timekeeper.m_secondStart >= 1000) {
        m_timekeeper.m_secondStart = now;
        m_timekeeper.m_frameCount = 0;
    }
}

uint32_t FPSManager::MillisecondsUntilDue(uint32_t now) const {
    const float elapsed = static_cast<float>(now - m_timekeeper.m_gateTime);
    if (elapsed >= m_period) return 0;
    // The clock moves in whole milliseconds: the frame falls due at the first whole elapsed value that
    // reaches the period.
    return static_cast<uint32_t>(std::ceil(m_period - elapsed));
}

}  // namespace Times
