#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// What the script command "probe" saw each time a test script ran it: the current text box's colour
// on top of its stack, its font, its glossary word, its letters and tips regions, the open ruby, the
// current box's name and the conductor's select-item flag, as one line of text.
std::vector<std::string>& ProbeJournal();

}  // namespace TestSupport
