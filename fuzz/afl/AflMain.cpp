// The main of a fuzz target under AFL++ in its classic GCC mode: one input per process (the fork
// server starts a fresh copy for each), read from the file named on the command line or from stdin.
// The process ends without running exit handlers and destructors: they would cost each input as much
// as the reader, and the leaks they would find are the replay's to find.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::FILE* in = argc > 1 ? std::fopen(argv[1], "rb") : stdin;
    if (in == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (in != stdin) std::fclose(in);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    _exit(0);
}
