// Packed archives (.zfa): the index, then every entry it lists.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/io/PackedFile.h"
#include "fuzz/support/FuzzScratch.h"

// Writes the input to a scratch file, opens it as an archive and reads each indexed entry. It
// traps when a non-empty result differs in length from the index's size; failed reads are passed
// over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& scratch = FuzzSupport::FuzzScratch::Instance();
    scratch.Write("archive.zfa", data, size);
    IO::PackedFile archive;
    if (archive.Open(scratch.EngineFolder() + "archive.zfa") == 0) return 0;
    for (const auto& [name, element] : archive.Index()) {
        std::vector<unsigned char> entry;
        if (archive.Read(name, entry) && entry.size() != element.size) __builtin_trap();
    }
    return 0;
}
