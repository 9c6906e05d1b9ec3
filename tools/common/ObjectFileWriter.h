#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ToolSupport {

// The bytes of a ".qmobj" object file described in JSON (the format is given in tools/qmobj/main.cpp).
// A description that is incomplete or of the wrong shape throws std::runtime_error naming the field.
std::string WriteObjectFile(const nlohmann::json& description);

}  // namespace ToolSupport
