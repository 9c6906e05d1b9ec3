#pragma once

#include <functional>
#include <string>

namespace Debug {

// Formats a line like printf and hands it to the debug manager's Output, which shows it in the debug
// window when that is on and drops it otherwise. Safe to call before the debug manager exists.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Hands an already formatted line to the debug manager.
void LogText(const std::string& text);

// Observes every line passed to Log, whether or not a debug window shows it. Only tests install one,
// to check the messages a failure writes; pass an empty function to remove it.
void SetLogObserver(std::function<void(const std::string&)> observer);

}  // namespace Debug
