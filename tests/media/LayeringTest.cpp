// The media layer sits below the display objects, scenes, scenario and effects, and keeps the
// libraries it wraps to its own sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/audio/Sound.h"  // the only engine header here: whether it brings libvorbis

namespace {

#ifdef _OV_FILE_H_
constexpr bool kSoundHeaderBringsLibvorbis = true;
#else
constexpr bool kSoundHeaderBringsLibvorbis = false;
#endif

TEST(Layering, TheSoundHeaderLeavesLibvorbisToTheSoundsSource) {
    EXPECT_FALSE(kSoundHeaderBringsLibvorbis);
}

TEST(Layering, TheMediaLayerIncludesNothingOfTheLayersAboveIt) {
    namespace fs = std::filesystem;
    const std::vector<std::string> above = {"engine/objects/", "engine/scenes/", "engine/scenario/",
                                            "engine/effects/"};
    size_t files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(QUELMAR_SOURCE_DIR) / "engine" / "media")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        // The cursor decorator shows its pictures as display objects drawn over the finished frame: of
        // the layers above, it alone may use the objects' board pictures.
        const bool cursor = entry.path().stem() == "MouseDecorater";
        while (std::getline(in, line)) {
            if (line.rfind("#include", 0) != 0) continue;
            for (const std::string& layer : above) {
                if (cursor && layer == "engine/objects/") continue;
                EXPECT_EQ(line.find(layer), std::string::npos) << entry.path().string() << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 10u);  // the folder was found
}

}  // namespace
