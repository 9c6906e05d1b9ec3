#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ToolSupport {

// The bytes of a ".qmlay" layout file described in JSON (the format is given in tools/qmlay/main.cpp).
// A description that is incomplete or of the wrong shape throws std::runtime_error naming the field.
std::string WriteLayoutFile(const nlohmann::json& description);

}  // namespace ToolSupport
