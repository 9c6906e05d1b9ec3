#pragma once

// What the process-level benchmarks read of a program they start as a child: its clocks, its memory
// as the kernel counts it, its threads; and the starting of the child itself with a pipe to report on.
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace Bench {

inline uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// Processor time of all the process's threads (the GL driver's included), user and system.
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The GL driver's own libraries (Mesa's drivers, its LLVM and their loaders).
inline bool IsDriverLibrary(const std::string& path) {
    for (const char* part : {"/dri/", "libgallium", "libLLVM", "libGLX_mesa", "libEGL_mesa", "libglapi",
                             "libvulkan", "libdrm", "libGLdispatch"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

// The process's memory by where the kernel finds it, in kB.
struct Memory {
    long rssKb = 0;
    long anonymousKb = 0;         // all anonymous pages
    long driverAnonymousKb = 0;   // those inside the driver's library mappings (their written data)
    long libraryAnonymousKb = 0;  // those inside the other libraries' and the program's mappings
    long heapKb = 0;              // the break heap (malloc's main arena, every library's small blocks)
    long unnamedKb = 0;           // mappings without a file: malloc's large blocks and other arenas,
                                  // thread stacks, the driver's own buffers and compiled shaders
    long mallocInUseKb = 0;       // what malloc has handed out and not had back, all arenas
    int mappings = 0;
};

inline Memory ReadMemory() {
    Memory memory;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    enum class Kind { Driver, Library, Heap, Unnamed, Other } kind = Kind::Other;
    while (std::getline(smaps, line)) {
        const std::string first = line.substr(0, line.find(' '));
        if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: address range, permissions, offset, device, inode, path.
            ++memory.mappings;
            const size_t slash = line.find('/');
            const size_t bracket = line.find('[');
            if (slash != std::string::npos)
                kind = IsDriverLibrary(line.substr(slash)) ? Kind::Driver : Kind::Library;
            else if (bracket != std::string::npos)
                kind = line.compare(bracket, 6, "[heap]") == 0 ? Kind::Heap : Kind::Other;
            else
                kind = Kind::Unnamed;
            continue;
        }
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) {
            memory.rssKb += kb;
        } else if (std::sscanf(line.c_str(), "Anonymous: %ld kB", &kb) == 1) {
            memory.anonymousKb += kb;
            if (kind == Kind::Driver) memory.driverAnonymousKb += kb;
            if (kind == Kind::Library) memory.libraryAnonymousKb += kb;
            if (kind == Kind::Heap) memory.heapKb += kb;
            if (kind == Kind::Unnamed) memory.unnamedKb += kb;
        }
    }
    const struct mallinfo2 info = mallinfo2();
    memory.mallocInUseKb = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
    return memory;
}

// The process's threads now, and their names joined by commas into `names`.
inline int CountThreads(std::string* names) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (!names->empty()) *names += ',';
        *names += name;
    }
    return count;
}

// Starts `program` with `arguments`, the write end of a pipe appended as the last argument and the
// environment given `extraVariables` (each "NAME=value" replacing an inherited NAME), and returns
// everything the child wrote to that pipe once it has ended; empty when it could not start.
inline std::string RunChildForReport(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& extraVariables) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& extra : extraVariables)
            if (text.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) replaced = true;
        if (!replaced) variables.push_back(text);
    }
    variables.insert(variables.end(), extraVariables.begin(), extraVariables.end());
    std::vector<char*> envp;
    for (std::string& text : variables) envp.push_back(text.data());
    envp.push_back(nullptr);

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(std::to_string(pipeFds[1]));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return {};
    }
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

// The video and audio drivers a child runs on: the inherited ones, else offscreen video and no sound.
inline std::vector<std::string> HeadlessDriverVariables() {
    std::vector<std::string> variables;
    if (getenv("SDL_VIDEODRIVER") == nullptr) variables.push_back("SDL_VIDEODRIVER=offscreen");
    if (getenv("SDL_AUDIODRIVER") == nullptr) variables.push_back("SDL_AUDIODRIVER=dummy");
    return variables;
}

inline std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace Bench
