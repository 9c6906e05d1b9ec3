// The preference file in its plain form, "Preference.xml".

#include <cstddef>
#include <cstdint>

#include "fuzz/support/PreferenceLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::LoadPreferenceFile("Preference.xml", data, size);
    return 0;
}
