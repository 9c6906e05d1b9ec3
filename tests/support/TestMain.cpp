/*
 * Chooses the default drivers before GoogleTest starts and hands the sanitizers their settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/GlLibraries.h"
#include "tests/support/SanitizerDefaults.h"

int main(int argc, char** argv) {
    // Headless by default: real GL through Mesa's offscreen driver, silent audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestSupport::PinGlLibraries();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The sanitizer runtime looks this function up by its unmangled name.
extern "C" const char* __asan_default_options() {
    return TestSupport::kAsanOptions;
}

extern "C" const char* __lsan_default_suppressions() {
    return TestSupport::kLeakSuppressions;
}
