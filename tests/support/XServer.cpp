/*
 * Runs a private Xvfb process and, on request, openbox on it, and lets a test drive that display
 * through shell commands. Start launches the server, learns its display number from a pipe and
 * keeps it in m_display, which Run then puts in front of the command; WaitForWindow is built on
 * Run. So Start has to succeed before Run or WaitForWindow can reach the server. The destructor
 * ends the processes whose ids Start stored.
 */
#include "tests/support/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace TestSupport {
namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Returns the child's pid, or -1 when it could not be started. The extra variables go ahead of the
// inherited ones, so a lookup that stops at the first match finds them even if the test itself
// runs with a DISPLAY. Both string vectors are complete before pointers into them are taken, since
// growing a vector can move its strings.
pid_t Spawn(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(extraEnvironment);
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's and the window manager's chatter stays out of the test's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// Zero and negative ids must not reach kill, where they address process groups or, with -1, every
// process the caller may signal. SIGTERM gets 500 polls of 10 ms, about 5 seconds, before SIGKILL
// follows. The waitpid calls also reap the child, so no zombie stays.
void End(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

XServer::~XServer() {
    // The window manager is a client of the server, so it goes first.
    End(m_windowManager);
    End(m_server);
}

std::string XServer::Missing() {
    for (const char* tool : {"Xvfb", "xdotool", "xprop"})
        if (!OnPath(tool))
            return std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
    return {};
}

bool XServer::Start(bool windowManager) {
    // Xvfb picks a free display itself and writes its number to the pipe once it answers.
    int ends[2];
    if (pipe(ends) != 0) return false;
    std::vector<std::string> argv = {
        "Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
    std::vector<char*> args;
    for (std::string& argument : argv) args.push_back(argument.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int started = posix_spawnp(&m_server, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go: with it open, the read below would never see
    // end of file if Xvfb ended without writing a number.
    close(ends[1]);
    if (started != 0) {
        m_server = -1;
        close(ends[0]);
        return false;
    }
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) return false;
    m_display = ":" + number;
    if (windowManager && OnPath("openbox")) {
        m_windowManager = Spawn({"openbox"}, {"DISPLAY=" + m_display});
        // The manager is up once it has claimed the screen (its check window names it).
        for (int i = 0;
             i < 1000 && Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string XServer::Run(const std::string& command, int* status) const {
    const std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        if (status != nullptr) *status = -1;
        return {};
    }
    std::string out;
    char buffer[4096];
    // Reads to end of file before pclose, so a command that is still writing does not lose its
    // pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int result = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

unsigned long XServer::WaitForWindow(const std::string& query, int seconds) const {
    // xdotool prints one id per line and strtoul stops at the newline: "41\n57\n" gives 41, and
    // the empty output after a timeout gives 0.
    const std::string out =
        Run("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible " + query);
    return std::strtoul(out.c_str(), nullptr, 10);
}

}  // namespace TestSupport
