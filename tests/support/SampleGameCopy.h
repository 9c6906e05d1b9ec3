#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace TestSupport {

// A copy of the built sample game in `game`, for a test that runs the program in its own process: the
// Module files (the program itself an empty stand-in, since the test is the program), Preference.xml
// with each named setting's value replaced, and the Resource folders linked to the built ones, except
// Scenario, which is copied so that the test may add scripts of its own.
void CopySampleGame(const TempDir& game, const std::vector<std::pair<std::string, std::string>>& settings);

// Before a program is started in this process: the scenes, commands and effects registered before
// main are written again for each kind whose registrations an earlier program of this process took.
void RegisterAgainWhenTaken();

// `text` with the value of the first element `name` replaced by `value` (unchanged without one).
std::string ReplaceSetting(std::string text, const std::string& name, const std::string& value);

}  // namespace TestSupport
