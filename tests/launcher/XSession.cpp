/*
 * Runs programs under test against a private X server and lets the test see and drive them.
 * XServer starts Xvfb, learns its display number through a pipe and keeps one Xlib connection,
 * over which it lists windows, reads pixels and sends close requests; pointer and key input goes
 * through a separate xdotool process on the same display. ChildProgram holds one spawned program
 * until it is reaped. Both start processes through Spawn, with an environment built by
 * EnvironmentWith. Results arrive asynchronously, so callers poll with WaitFor.
 */
#include "tests/launcher/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace LauncherTest {

namespace {

// Windows may go while the test looks at them: an X error then only means "not there".
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// Inherited entries that `variables` also names are dropped, not just followed by the new ones,
// because a lookup usually stops at the first match. With DISPLAY=:0 inherited and DISPLAY=:5
// given, the child gets only DISPLAY=:5.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& variable : variables)
            if (variable.substr(0, variable.find('=')) == name) replaced = true;
        if (!replaced) result.push_back(text);
    }
    result.insert(result.end(), variables.begin(), variables.end());
    return result;
}

// The pointers lead into `texts` itself, so those strings must outlive the result and stay
// unchanged. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Spawns `words` with `environment` and `actions`; the child's id, or -1.
pid_t Spawn(std::vector<std::string> words, std::vector<std::string> environment,
            const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so words[0] has to be a path to the program; callers
    // resolve tools with FindOnPath first.
    if (posix_spawn(&pid, words[0].c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

}  // namespace

std::string FindOnPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH stands for the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero. A
// slow condition can overrun the limit, as it is not interrupted.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

XServer::XServer() {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    // Xvfb picks a free display itself and writes its number to the descriptor given (-displayfd).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, which it inherits under the same number that is passed
    // to -displayfd.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    m_server =
        Spawn({xvfb, "-displayfd", std::to_string(ends[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
              EnvironmentWith({}), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading: otherwise the read below would never see
    // end of file, and would hang if Xvfb quit without writing a number.
    close(ends[1]);
    std::string number;
    char c = 0;
    while (m_server > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) return;
    m_name = ":" + number;
    // Xlib's default handler ends the process on an error. The replacement applies to the whole
    // test process, not just this connection.
    XSetErrorHandler(IgnoreXErrors);
    m_display = XOpenDisplay(m_name.c_str());
}

XServer::~XServer() {
    // The connection closes while the server still runs; Xlib treats a lost server as fatal to the
    // process.
    if (m_display != nullptr) XCloseDisplay(m_display);
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

std::vector<WindowInfo> XServer::Windows() {
    std::vector<WindowInfo> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync(m_display, False);
    // Only direct children of the root are listed, so a program's main window is found here as
    // long as no window manager puts it inside a frame.
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0)
        return windows;
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    const Atom netPid = XInternAtom(m_display, "_NET_WM_PID", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        WindowInfo info;
        info.id = children[i];
        info.width = attributes.width;
        info.height = attributes.height;
        Window ignored = 0;
        // Translating the window's own origin gives root coordinates, the ones Grab and xdotool's
        // mousemove work in.
        XTranslateCoordinates(m_display, children[i], root, 0, 0, &info.x, &info.y, &ignored);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so up to 4096 bytes of title are read; `items` then
        // counts bytes, as the text has format 8.
        if (XGetWindowProperty(m_display, children[i], netName, 0, 1024, False, utf8, &type, &format, &items,
                               &left, &data) == Success &&
            data != nullptr) {
            info.title.assign(reinterpret_cast<const char*>(data), items);
            XFree(data);
        }
        data = nullptr;
        if (XGetWindowProperty(m_display, children[i], netPid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &left, &data) == Success &&
            data != nullptr) {
            // Xlib hands out format 32 data as longs, even where a long has 64 bits, hence the
            // cast.
            if (items == 1) info.pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        windows.push_back(info);
    }
    if (children != nullptr) XFree(children);
    return windows;
}

std::vector<Rgb> XServer::Grab(int x, int y, int width, int height) {
    std::vector<Rgb> pixels;
    // Reading the root window yields what is on the screen, including anything that covers the
    // window of interest. A rectangle reaching outside the screen fails and gives an empty result.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned long value = XGetPixel(image, column, row);
            // The shifts rely on the 24-bit layout with red on top: 0x08071a becomes {0x08, 0x07,
            // 0x1a}.
            pixels.push_back({static_cast<unsigned char>((value & image->red_mask) >> 16),
                              static_cast<unsigned char>((value & image->green_mask) >> 8),
                              static_cast<unsigned char>(value & image->blue_mask)});
        }
    XDestroyImage(image);
    return pixels;
}

// Asks the window to close the way a window manager does; the program itself decides how to react,
// and nothing here waits for it.
void XServer::Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could sit in the buffer while the
    // test waits.
    XFlush(m_display);
}

bool XServer::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{FindOnPath("xdotool")};
    if (words[0].empty()) return false;
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The override keeps the input on this server, whatever display the test was started from.
    const pid_t pid = Spawn(words, EnvironmentWith({"DISPLAY=" + m_name}));
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& variables) {
    m_pid = Spawn({program}, EnvironmentWith(variables));
}

ChildProgram::~ChildProgram() {
    // A reaped child is left alone, since its process id may already belong to another program.
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProgram::Running() {
    if (m_pid <= 0 || m_status) return false;
    int status = 0;
    // A child can be reaped just once, so the status is stored here and later calls answer from
    // it.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    m_status = status;
    return false;
}

// Lists direct children only. One that has ended but was not waited for still appears, as 'Z', so
// an empty list means the program reaped them all.
std::vector<char> ChildProgram::ChildStates() const {
    std::vector<char> states;
    if (m_pid <= 0) return states;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        // Entries that are not processes, and processes that have just gone, have no line to read.
        if (!std::getline(stat, text)) continue;
        // "<pid> (<name>) <state> <parent> ...": the name may hold spaces and brackets.
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        // For "12 (a) b) S 7" the text after the last bracket is " S 7", giving state S and parent
        // 7.
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == m_pid) states.push_back(state);
    }
    return states;
}

}  // namespace LauncherTest
