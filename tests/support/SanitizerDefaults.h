#pragma once

namespace TestSupport {

// Allocations that system libraries keep for the whole process. Each test and fuzz program returns
// these from its __lsan_default_suppressions, so that running one directly (without ./test.sh's
// LSAN_OPTIONS) reports only our own leaks.
inline constexpr const char kLeakSuppressions[] =
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:libX11.so\n";

}  // namespace TestSupport
