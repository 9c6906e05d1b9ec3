#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace TestSupport {

// Runs `body` in a forked copy of the test program and gives its result as the child's exit status
// (0 to 255), or -1 when the child did not exit normally. The child ends with _exit, so nothing of
// the parent's (files, leak checks) is closed or run twice. For what must not touch the test program
// itself: limits on resources, measurements of the whole process.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace TestSupport
