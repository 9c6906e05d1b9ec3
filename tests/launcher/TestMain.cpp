// The launcher's test main: headless by default, with the sanitizer settings of every test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/SanitizerDefaults.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

extern "C" const char* __asan_default_options() {
    return TestSupport::kAsanOptions;
}

extern "C" const char* __lsan_default_suppressions() {
    return TestSupport::kLeakSuppressions;
}
