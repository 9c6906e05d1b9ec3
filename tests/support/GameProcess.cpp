#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace TestSupport {

namespace fs = std::filesystem;

const std::string kProgram = std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna";

// Starts the built game headless, with the player's folders and the instance lock in `folder`;
// `extra` ("NAME=value") replaces what the test's own environment says. With `errors` the game's
// standard error goes to that file.
pid_t StartGame(const fs::path& folder, const std::vector<std::string>& extra, const fs::path& errors) {
    const auto replaced = [&extra](const std::string& text) {
        for (const std::string& own : extra)
            if (text.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> variables;
    for (const std::string& text :
         std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                  "XDG_RUNTIME_DIR=" + folder.string(), "XDG_DATA_HOME=" + folder.string()})
        if (!replaced(text)) variables.push_back(text);
    variables.insert(variables.end(), extra.begin(), extra.end());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("SDL_", 0) != 0 && text.rfind("XDG_", 0) != 0 && !replaced(text))
            variables.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : variables) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = kProgram;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// The exit status once the process has ended within `seconds`; -1 while it still runs.
int WaitForExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

bool HasSocket(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".sock") return true;
    return false;
}

// The player's save database under `folder`, empty when the game has not made one.
fs::path FindSaveDataBase(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename() == "savedata.qmed") return entry.path();
    return {};
}

}  // namespace TestSupport
