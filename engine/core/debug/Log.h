#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Debug {

// Formats a line like printf and hands it to the debug manager's Output, which shows it in the debug
// window when that is on and drops it otherwise. Safe to call before the debug manager exists.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Hands an already formatted line to the debug manager. Before the debug manager exists (a damaged
// archive or preference file found early in start-up) the line is kept, up to a bound, for it.
void LogText(const std::string& text);

// The lines kept since the last call while no debug manager existed, oldest first; the debug manager
// takes them when it is made, to show them once its window opens.
std::vector<std::string> TakeEarlyLines();

// Observes every line passed to Log, whether or not a debug window shows it. Only tests install one,
// to check the messages a failure writes; pass an empty function to remove it.
void SetLogObserver(std::function<void(const std::string&)> observer);

}  // namespace Debug
