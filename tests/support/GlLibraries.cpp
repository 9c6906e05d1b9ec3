/*
 * Loads the GL libraries and one software driver into the test process so that they stay mapped
 * until it exits.
 */
#include "tests/support/GlLibraries.h"

#include <dlfcn.h>

#include <filesystem>

namespace TestSupport {

void PinGlLibraries() {
    static const char* const kLibraries[] = {
        "libEGL.so.1",        "libEGL_mesa.so.0", "libGL.so.1",    "libGLX.so.0",
        "libGLdispatch.so.0", "libgbm.so.1",      "libglapi.so.0",
    };
    // RTLD_NODELETE keeps a library mapped even after its last dlclose. Results are ignored, so a
    // library this machine lacks is simply skipped.
    for (const char* name : kLibraries) dlopen(name, RTLD_NOW | RTLD_NODELETE);
    static const char* const kDrivers[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* path : kDrivers) {
        if (std::filesystem::exists(path)) {
            dlopen(path, RTLD_NOW | RTLD_NODELETE);
            // One driver is enough: the first path that exists ends the search.
            return;
        }
    }
}

}  // namespace TestSupport
