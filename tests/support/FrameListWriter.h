#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/io/LittleEndian.h"

namespace TestSupport {

// The bytes of a ".frm" frame list: the sheet picture's name (length-prefixed, as stored), sheet and
// cell sizes, and the frames as (time in ms, second value). `count` overrides the frame count written.
inline std::string FrameListBytes(const std::string& image, int32_t sheetWidth, int32_t sheetHeight,
                                  int32_t cellWidth, int32_t cellHeight,
                                  const std::vector<std::pair<int32_t, int32_t>>& frames,
                                  int64_t count = -1) {
    std::string out;
    auto put = [&out](int64_t value) { IO::LittleEndian::AppendU32(out, static_cast<uint32_t>(value)); };
    put(static_cast<int64_t>(image.size()));
    out += image;
    put(sheetWidth);
    put(sheetHeight);
    put(cellWidth);
    put(cellHeight);
    put(count >= 0 ? count : static_cast<int64_t>(frames.size()));
    for (const auto& [time, value] : frames) {
        put(time);
        put(value);
    }
    return out;
}

}  // namespace TestSupport
