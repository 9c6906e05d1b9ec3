// The preference file in its scrambled form, "pf.dat".

#include <cstddef>
#include <cstdint>

#include "fuzz/support/PreferenceLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::LoadPreferenceFile("pf.dat", data, size);
    return 0;
}
