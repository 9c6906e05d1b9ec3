/*
 * Formats and parses numbered names with one printf-style pattern, which must hold a single int
 * conversion.
 */
#include "engine/core/utility/NumberedName.h"

#include <cstdio>

namespace Utility {

std::string NumberedName(const char* pattern, int number) {
    char name[128];
    // A longer name is cut to 127 characters.
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

int NumberInName(const std::string& name, const char* pattern) {
    int number = -1;
    if (std::sscanf(name.c_str(), pattern, &number) != 1) return -1;
    return number;
}

}  // namespace Utility
