/*
 * Runs a converter from command line to output file: checks the arguments, parses the input, calls
 * the converter, then writes its bytes. Each failure prints one line to stderr and sets the exit
 * code.
 */
#include "tools/common/JsonTool.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ToolSupport {

int RunJsonTool(int argc, char** argv, const char* usage,
                const std::function<std::string(const nlohmann::json&)>& write) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open\n", argv[1]);
        return 1;
    }
    std::string bytes;
    try {
        bytes = write(nlohmann::json::parse(in));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    // Opened only after the conversion succeeded, because trunc empties an existing file; a bad
    // description leaves the earlier output as it was.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}

}  // namespace ToolSupport
