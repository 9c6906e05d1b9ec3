/*
 * Registers itself as the debug log's observer on construction and collects the lines in memory
 * for a test to search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/debug/Log.h"

namespace TestSupport {

// Records every debug-log line while it lives.
class LogCapture {
public:
    LogCapture() {
        Debug::SetLogObserver([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { Debug::SetLogObserver({}); }
    // The observer holds `this`, so a copy would have no observer of its own, yet its destructor
    // would end the original's recording.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    bool Contains(const std::string& part) const {
        for (const auto& line : m_lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace TestSupport
