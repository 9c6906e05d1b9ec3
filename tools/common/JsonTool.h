#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ToolSupport {

// The main of a tool that turns one JSON description into one binary file:
//   <tool> <description.json> <output file>
// Reads the description (UTF-8 JSON), hands it to `write` and writes the bytes it gives. Prints the
// reason and gives 1 when the description cannot be read or `write` throws; 2 for wrong arguments.
int RunJsonTool(int argc, char** argv, const char* usage,
                const std::function<std::string(const nlohmann::json&)>& write);

}  // namespace ToolSupport
