#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// From here on, writes that would take any file of this process beyond `bytes` bytes fail, as on a
// full disk. For a child of RunInChild or WaitingChild only.
inline void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A forked copy of the test program that sets itself up, tells the parent a value once it is ready,
// and then waits until it is killed, as a process stuck in a modal box or a long step would. `body`
// calls `ready` once; should it return, the child waits on, but what `body` held is gone then, so a
// body that must keep something (a lock) waits itself. The destructor kills and reaps the child.
class WaitingChild {
public:
    using Ready = std::function<void(int value)>;

    explicit WaitingChild(const std::function<void(const Ready& ready)>& body) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeEnds[0]);
            const int out = pipeEnds[1];
            body([out](int value) {
                if (write(out, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(1);
            });
            for (;;) pause();
        }
        close(pipeEnds[1]);
        if (m_pid > 0 && read(pipeEnds[0], &m_value, sizeof m_value) != static_cast<ssize_t>(sizeof m_value))
            m_value = -1;
        close(pipeEnds[0]);
    }
    ~WaitingChild() {
        if (m_pid <= 0 || m_reaped) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    pid_t Pid() const { return m_pid; }
    // What the child gave `ready`; -1 when it ended (or could not start) before.
    int ReadyValue() const { return m_value; }
    // Kills the child at once and waits for it (a game killed from outside).
    void Kill() { WaitForEnd(SIGKILL, 0); }
    // Sends `signal` and waits up to `ms` for the child to end: its wait status, or -1 when it still
    // runs (the destructor ends it then).
    int WaitForEnd(int signal, int ms) {
        if (m_pid <= 0 || m_reaped) return -1;
        kill(m_pid, signal);
        int status = 0;
        for (int waited = 0;; ++waited) {
            const pid_t ended = waitpid(m_pid, &status, signal == SIGKILL ? 0 : WNOHANG);
            if (ended == m_pid) {
                m_reaped = true;
                return status;
            }
            if (ended < 0 || waited >= ms) return -1;
            usleep(1000);
        }
    }

private:
    pid_t m_pid = -1;
    int m_value = -1;
    bool m_reaped = false;
};

}  // namespace TestSupport
