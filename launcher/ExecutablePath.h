#pragma once

#include <string>

namespace Launcher {

// The full path of this program's executable, however long; empty when the system does not say.
std::string OwnExecutablePath();

}  // namespace Launcher
