// The registration file through which scenes, commands and effects announce themselves.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/utility/RegistrationFile.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::FuzzScratch::Instance().Write("registration.dat", data, size);
    std::vector<Utility::Registration> registrations;
    Utility::ReadRegistrations(path, registrations);
    return 0;
}
