#include "launcher/ExecutablePath.h"

#include <unistd.h>

namespace Launcher {

std::string OwnExecutablePath() {
    // readlink does not say how long the link is: grow the buffer until the path fits with room left.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace Launcher
