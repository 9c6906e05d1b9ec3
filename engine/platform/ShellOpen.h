#pragma once

#include <string>

namespace Platform {

// Opens a web address or a file with the desktop's preferred program (xdg-open). The target is handed
// over as one argument, never through a shell; the call does not wait for the program. False when it
// could not be started.
bool ShellOpen(const std::string& targetUtf8);

}  // namespace Platform
