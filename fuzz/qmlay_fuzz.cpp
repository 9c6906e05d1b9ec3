// Layout files (.qmlay) read by the layout loader from a loose file; the object files their records
// name are looked for in an empty resource folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/objects/LayoutLoader.h"
#include "engine/objects/Object.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestSupport::TempDir scratch;
    static const IO::FileManager files(scratch.Folder() + "Module/FennaFenna");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write("Resource/Layout/in.qmlay", bytes);
    std::vector<Objects::Object*> children;
    const int whole =
        Objects::LayoutLoader().Load(files.GetPath(IO::FileManager::Layout) + "in.qmlay", children);
    // Every child comes from a record read whole.
    if (whole == 1 && children.size() * 16 > size) __builtin_trap();
    for (Objects::Object* child : children) delete child;
    return 0;
}
