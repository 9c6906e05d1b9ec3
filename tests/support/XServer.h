#pragma once

#include <sys/types.h>

#include <string>

namespace TestSupport {

// A private X server (Xvfb) for the tests that need a real window system: window properties, a window
// manager's frame and full screen, text typed through the server, a window destroyed from outside.
// The tools the tests drive it with (xdotool, xprop) come from the same packages as in CI.
class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Why such a test cannot run here (Xvfb, xdotool or xprop missing), or empty.
    static std::string Missing();
    // Starts the server on a free display and, with `windowManager`, openbox on it. False when it
    // does not come up; a missing openbox leaves HasWindowManager false.
    bool Start(bool windowManager = false);
    const std::string& Display() const { return m_display; }
    bool HasWindowManager() const { return m_windowManager > 0; }

    // Runs a shell command line with DISPLAY set to this server; its standard output.
    std::string Run(const std::string& command, int* status = nullptr) const;
    // The id of the first window that xdotool's search `query` finds ("--class FennaFenna", "--name
    // input"), waiting up to `seconds` for it to be mapped; 0 when none came.
    unsigned long WaitForWindow(const std::string& query, int seconds = 60) const;

private:
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
};

}  // namespace TestSupport
