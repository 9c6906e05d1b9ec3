#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Mesa unloads its driver at exit and LeakSanitizer then blames the driver's allocations on an
// unknown module. Keeping the driver loaded for the whole run removes that false report.
void PinMesaDriver() {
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
    PinMesaDriver();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
