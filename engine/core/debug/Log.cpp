#include "engine/core/debug/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/debug/DebugManager.h"

namespace Debug {
namespace {

std::mutex g_observerLock;
std::function<void(const std::string&)> g_observer;

// Lines written while no debug manager exists. Programs that never make one (the tools) would
// otherwise gather every line for the whole run, so only the first ones are kept.
constexpr size_t kEarlyLineLimit = 1000;
std::mutex g_earlyLock;
std::vector<std::string> g_earlyLines;

}  // namespace

void LogText(const std::string& text) {
    {
        std::lock_guard lock(g_observerLock);
        if (g_observer) g_observer(text);
    }
    if (DebugManager::instance != nullptr) {
        DebugManager::instance->Output(text);
        return;
    }
    std::lock_guard lock(g_earlyLock);
    if (g_earlyLines.size() < kEarlyLineLimit) g_earlyLines.push_back(text);
}

std::vector<std::string> TakeEarlyLines() {
    std::lock_guard lock(g_earlyLock);
    std::vector<std::string> lines;
    lines.swap(g_earlyLines);
    return lines;
}

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    LogText(text);
}

void SetLogObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(g_observerLock);
    g_observer = std::move(observer);
}

}  // namespace Debug
