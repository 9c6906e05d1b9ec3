#pragma once

// What the launcher's window tests need of a real X server: an Xvfb of their own on a free display,
// the windows on it, their pixels, xdotool for the pointer and the keys, and the launcher program as
// a child process with the environment the test gives it.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LauncherTest {

// The first `program` on PATH, or empty.
std::string FindOnPath(const std::string& program);

// Waits for `done` to hold, looking every few milliseconds, for at most `limit` (long: the machine
// may be busy; the wait ends as soon as `done` holds).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60));

struct WindowInfo {
    Window id = 0;
    std::string title;  // _NET_WM_NAME, UTF-8
    int x = 0;          // position of the client area on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    pid_t pid = 0;  // _NET_WM_PID, 0 when not set
};

// One pixel as the screen shows it.
struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class XServer {
public:
    XServer();  // starts Xvfb; Started() says whether it runs
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Started() const { return m_display != nullptr; }
    const std::string& DisplayName() const { return m_name; }

    // The viewable top-level windows.
    std::vector<WindowInfo> Windows();
    // A screen area's pixels, row by row.
    std::vector<Rgb> Grab(int x, int y, int width, int height);
    // Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
    void Close(Window window);
    // Runs xdotool with `arguments` on this display and waits for it; true when it succeeded.
    bool Xdotool(const std::vector<std::string>& arguments);

private:
    pid_t m_server = -1;
    Display* m_display = nullptr;
    std::string m_name;
};

// A program started as a child with `arguments` and the environment plus `variables` ("NAME=value",
// replacing an inherited NAME).
class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& variables);
    ~ChildProgram();  // kills what still runs
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t Pid() const { return m_pid; }
    // Whether it still runs (it is reaped once it has ended).
    bool Running();
    // Its wait status once it has ended.
    std::optional<int> ExitStatus() const { return m_status; }
    // The state letters of its own children now ("S", "Z", ...), from /proc.
    std::vector<char> ChildStates() const;

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

}  // namespace LauncherTest
