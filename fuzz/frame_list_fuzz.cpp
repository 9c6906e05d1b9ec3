// Frame lists (.frm) of sheet animations, read from a loose file as the animation reads them.

#include <cstddef>
#include <cstdint>

#include "engine/core/io/FileLoader.h"
#include "engine/objects/StopMotionAnimation.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& scratch = FuzzSupport::FuzzScratch::Instance();
    scratch.Write("list.frm", data, size);
    IO::FileLoader file;
    if (file.Open(scratch.EngineFolder() + "list.frm") == 0) return 0;
    Objects::FrameList list;
    if (Objects::ParseFrameList(file, &list) && list.times.size() != list.values.size()) __builtin_trap();
    return 0;
}
