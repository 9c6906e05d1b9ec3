// Object files (.qmobj) read by the object loader from a loose file, as layouts and script commands
// load them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/ObjectLoader.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestSupport::TempDir scratch;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write("Resource/Object/UI/in.qmobj", bytes);
    Objects::ObjectLoader loader;
    std::unique_ptr<Objects::Object> object(loader.Load(scratch.Folder() + "Resource/Object/UI/in.qmobj"));
    return 0;
}
