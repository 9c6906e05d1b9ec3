#pragma once

#include <string>

namespace Scenario {

// One page of the backlog.
struct HistoryRecord {
    std::string voice;
    std::string text;
    std::string speaker;
    int line = 0;
    std::string scriptName;
};

}  // namespace Scenario
