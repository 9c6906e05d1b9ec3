/*
 * Builds an ffmpeg command line from the movie's description, runs it as a child process and waits
 * for it to end.
 */
#include "tests/support/MovieMaker.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

extern char** environ;

namespace TestSupport {

bool MakeMovie(const std::string& nativePath, const MovieSpec& spec) {
    std::vector<std::string> arguments = {"ffmpeg", "-hide_banner", "-loglevel", "error",   "-y",
                                          "-f",     "lavfi",        "-i",        spec.video};
    // ffmpeg applies options to the file that follows them, so the second input must come before
    // the filter and codec options, which belong to the output.
    if (!spec.audio.empty()) arguments.insert(arguments.end(), {"-f", "lavfi", "-i", spec.audio});
    if (!spec.videoFilter.empty()) arguments.insert(arguments.end(), {"-vf", spec.videoFilter});
    arguments.insert(arguments.end(), spec.codec.begin(), spec.codec.end());
    arguments.push_back(nativePath);

    // `argv` points into the strings of `arguments`, which must not change from here on. No shell
    // is involved, so graphs need no quoting.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(nativePath);
}

}  // namespace TestSupport
