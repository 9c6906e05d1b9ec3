#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/SanitizerDefaults.h"

namespace {

// SDL and Mesa unload the GL libraries and the driver when the last window or context goes, and
// LeakSanitizer then blames their allocations on an unknown module that no suppression can match.
// Keeping them loaded for the whole run removes that false report; real leaks are still caught.
void PinGlLibraries() {
    static const char* const kLibraries[] = {
        "libEGL.so.1",        "libEGL_mesa.so.0", "libGL.so.1",    "libGLX.so.0",
        "libGLdispatch.so.0", "libgbm.so.1",      "libglapi.so.0",
    };
    for (const char* name : kLibraries) dlopen(name, RTLD_NOW | RTLD_NODELETE);
    static const char* const kDrivers[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* path : kDrivers) {
        if (std::filesystem::exists(path)) {
            dlopen(path, RTLD_NOW | RTLD_NODELETE);
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Headless by default: real GL through Mesa's offscreen driver, silent audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PinGlLibraries();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

extern "C" const char* __asan_default_options() {
    return TestSupport::kAsanOptions;
}

extern "C" const char* __lsan_default_suppressions() {
    return TestSupport::kLeakSuppressions;
}
