/*
 * Starts the opener program on a target and keeps the child's pid until a reap finds that it has
 * ended. The destructor reaps without waiting, so an opener still running then outlives the
 * object.
 */
#include "launcher/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

extern char** environ;

namespace Launcher {

Opener::~Opener() {
    Reap();
}

bool Opener::Open(const std::string& target) {
    std::string program = m_program;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::fprintf(stderr, "Setup: cannot start %s: %s\n", m_program.c_str(), std::strerror(error));
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void Opener::Reap() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running; ECHILD means there is no such child to wait for.
        return ended == pid || (ended < 0 && errno == ECHILD);
    });
}

}  // namespace Launcher
