#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// The values of the script commands "testmark" and "testcheckpoint" in the order a test script ran
// them. "testmark" lets the story go on (it shows the story got that far); "testcheckpoint" stops it
// in the key-wait state until the test lets it go on. A test clears the journal before its script runs.
std::vector<std::string>& MarkJournal();

}  // namespace TestSupport
