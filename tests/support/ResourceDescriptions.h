#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/common/LayoutFileWriter.h"
#include "tools/common/ObjectFileWriter.h"

namespace TestSupport {

// The bytes of an object or layout file from its JSON description, through the tools' writers.
inline std::string ObjectFileBytes(const std::string& json) {
    return ToolSupport::WriteObjectFile(nlohmann::json::parse(json));
}
inline std::string LayoutFileBytes(const std::string& json) {
    return ToolSupport::WriteLayoutFile(nlohmann::json::parse(json));
}

}  // namespace TestSupport
