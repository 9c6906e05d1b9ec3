#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// The built game, run as its own process.
extern const std::string kProgram;

// Starts the built game headless, with the player's folders and the instance lock in `folder`;
// `extra` ("NAME=value") replaces what the test's own environment says. With `errors` the game's
// standard error goes to that file.
pid_t StartGame(const std::filesystem::path& folder, const std::vector<std::string>& extra = {},
                const std::filesystem::path& errors = {});
// The exit status once the process has ended within `seconds`; -1 while it still runs.
int WaitForExit(pid_t pid, int seconds);
// Whether the running game's instance socket is in `folder`.
bool HasSocket(const std::filesystem::path& folder);
// The player's save database under `folder`, empty when the game has not made one.
std::filesystem::path FindSaveDataBase(const std::filesystem::path& folder);

}  // namespace TestSupport
