/*
 * Gives out millisecond and calendar time, each from a replaceable function when one is set and
 * from the system otherwise. Both functions run under the lock that guards them, so neither may
 * call back into the reader or setter of its own clock. SteadyMicroseconds takes no source and
 * shares only the start time.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <mutex>
#include <thread>  // steady_clock; <chrono> itself holds a literal that CP932 cannot encode

namespace Platform {
namespace {

const auto g_start = std::chrono::steady_clock::now();

std::mutex g_sourceLock;
std::function<uint32_t()> g_source;
std::atomic<bool> g_hasSource{false};

uint32_t SteadyNow() {
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    // The cast keeps the low 32 bits, so 4294967296 ms after the start the count is 0 again.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::mutex g_localTimeLock;
std::function<std::tm()> g_localTimeSource;

}  // namespace

std::tm LocalTimeNow() {
    {
        std::lock_guard lock(g_localTimeLock);
        if (g_localTimeSource) return g_localTimeSource();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::tm{};
    return local;
}

void SetLocalTimeSource(std::function<std::tm()> source) {
    std::lock_guard lock(g_localTimeLock);
    g_localTimeSource = std::move(source);
}

uint64_t Clock::SteadyMicroseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

uint32_t Clock::Now() {
    // The flag spares the lock while no source is set. g_source is tested again under the lock
    // because it can be removed between the two checks.
    if (g_hasSource.load(std::memory_order_acquire)) {
        std::lock_guard lock(g_sourceLock);
        if (g_source) return g_source();
    }
    return SteadyNow();
}

void Clock::SetSource(std::function<uint32_t()> source) {
    std::lock_guard lock(g_sourceLock);
    g_source = std::move(source);
    g_hasSource.store(static_cast<bool>(g_source), std::memory_order_release);
}

ManualClock::ManualClock(uint32_t start) : m_now(start) {
    Clock::SetSource([this] { return m_now.load(); });
}

ManualClock::~ManualClock() {
    // Waits for g_sourceLock, under which Now runs the lambda, so no thread is still reading m_now
    // through it when the member goes.
    Clock::SetSource({});
}

}  // namespace Platform
