/*
 * Screens names before they become part of a path, by looking at the text alone and never at the
 * disk. Both public checks step through the name one CP932 character at a time, because the second
 * byte of a double-byte character can equal a backslash.
 */
#include "engine/core/io/SafeResourceName.h"

#include <string>

#include "engine/core/debug/Log.h"
#include "engine/platform/Cp932.h"

namespace IO {
namespace {

bool IsSeparatorAt(std::string_view name, size_t pos) {
    // The position must be the start of a character, so callers advance with NextChar.
    return Platform::Cp932::CharLength(name, pos) == 1 && (name[pos] == '\\' || name[pos] == '/');
}

bool HasParentComponent(std::string_view name) {
    size_t start = 0;
    for (size_t i = 0; i <= name.size();) {
        // The end of the name closes a component too: in "a/.." the last one starts at 2 and is
        // compared at i = 4. Whole components are compared, so "a..b" passes.
        if (i == name.size() || IsSeparatorAt(name, i)) {
            if (name.substr(start, i - start) == "..") return true;
            if (i == name.size()) break;
            start = i + 1;
            ++i;
        } else {
            i = Platform::Cp932::NextChar(name, i);
        }
    }
    return false;
}

bool HasDrivePrefix(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return false;
    const char c = name[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool IsSafeResourceName(std::string_view name) {
    const char* reason = nullptr;
    // The emptiness test guards the read of the first byte; an empty name passes every check.
    if (!name.empty() && IsSeparatorAt(name, 0))
        reason = "it starts with a separator";
    else if (HasDrivePrefix(name))
        reason = "it starts with a drive";
    else if (HasParentComponent(name))
        reason = "it climbs out with \"..\"";
    if (reason == nullptr) return true;
    Debug::Log("resource name rejected, %s: %s", reason, std::string(name).c_str());
    return false;
}

bool IsPlainFolderName(std::string_view name) {
    if (name == "." || name == "..") return false;
    for (size_t i = 0; i < name.size(); i = Platform::Cp932::NextChar(name, i))
        if (name[i] == '\0' || IsSeparatorAt(name, i)) return false;
    return true;
}

}  // namespace IO
