#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Setting {

// The record `Bgm`: a list of tracks with loop points. Nothing reads it; the file must still hold it.
struct BgmSetting {
    struct Bgm {
        std::string Name;
        uint32_t LoopStart = 0;
        uint32_t LoopEnd = 0;
    };
    std::vector<struct Bgm> Bgm;
};

}  // namespace Setting
