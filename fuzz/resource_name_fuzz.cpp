// Resource names taken from databases, saves and scripts: a name the check lets through must stay
// below the folder it is appended to once it is a system path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/io/SafeResourceName.h"
#include "engine/platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!IO::IsSafeResourceName(name)) return 0;
    const std::filesystem::path native = Platform::FileSystem::NativePath(name);
    const std::filesystem::path joined = (std::filesystem::path("/base") / native).lexically_normal();
    const std::string text = joined.string();
    if (text != "/base" && text.rfind("/base/", 0) != 0) __builtin_trap();
    return 0;
}
