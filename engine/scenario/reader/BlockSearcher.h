#pragma once

#include <string>

namespace Scenario {

// Finds the line of a tag in a script, for jumps, conditions and choices. Every search reads the
// script again from its top and does not look at nesting: the first matching line at or after the
// start line wins.
class BlockSearcher {
public:
    virtual ~BlockSearcher() = default;

    // Looks for an element named `tagName` (for "block", one whose "name" is `blockName`) on the lines
    // from `startLine` (0-based) on. `lineCount` becomes the number of the line after the match, or the
    // script's line count when nothing matched; it keeps its value when the script cannot be opened.
    // 1 when found, else 0 (also for an empty script name).
    int Search(const std::string& scriptName, const std::string& blockName, int& lineCount,
               const std::string& tagName, int startLine);
};

}  // namespace Scenario
