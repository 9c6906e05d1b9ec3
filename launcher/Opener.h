#pragma once

// Hands files and addresses to the desktop's opener, xdg-open, as the shell's "open" did: each in a
// child process started with an argument vector (no shell reads the target), never waited for; the
// children that have ended are reaped by Reap. What the opener makes of the target is its own affair.
#include <sys/types.h>

#include <string>
#include <vector>

namespace Launcher {

class Opener {
public:
    explicit Opener(std::string program = "xdg-open") : m_program(std::move(program)) {}
    ~Opener();
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // Starts the opener on `target`; false when it could not be started (a line on standard error).
    bool Open(const std::string& target);
    // Reaps every child that has ended, without waiting for the others.
    void Reap();
    // Whether children are still running (the window then looks for their end now and then).
    bool HasChildren() const { return !m_children.empty(); }

private:
    std::string m_program;
    std::vector<pid_t> m_children;
};

}  // namespace Launcher
