#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/PackedFileManager.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The built sample tree holds every resource folder loose and packed, Movie loose only, and the two
// forms give the same bytes.
TEST(SampleResources, EveryFolderIsAlsoPackedWithTheSameBytes) {
    const fs::path resource = fs::path(QUELMAR_BINARY_DIR) / "game" / "Resource";
    ASSERT_TRUE(fs::is_directory(resource)) << resource;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(resource))
        if (entry.is_directory()) folders.push_back(entry.path());
    if (folders.empty()) GTEST_SKIP() << "the sample game has no resources staged yet";

    IO::PackedFileManager manager;
    manager.Initialize(Platform::FileSystem::EnginePath(resource.string()) + "/");
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        const bool movie = Platform::Cp932::ToLowerAscii(name) == "movie";
        EXPECT_EQ(fs::exists(resource / (Platform::Cp932::ToLowerAscii(name) + ".zfa")), !movie) << name;
        if (movie) continue;
        for (const auto& file : fs::recursive_directory_iterator(folder)) {
            if (!file.is_regular_file()) continue;
            const std::string relative =
                Platform::FileSystem::EnginePath(file.path().lexically_relative(resource).string());
            std::vector<unsigned char> packed;
            ASSERT_TRUE(manager.Read(relative, packed)) << relative;
            const std::string loose = TestSupport::ReadFile(file.path());
            EXPECT_EQ(std::string(packed.begin(), packed.end()), loose) << relative;
        }
    }
}

// The story script as the build converted it from its UTF-8 source: code page 932 text, which the
// engine reads as it is (this literal is code page 932 too), with no UTF-8 left in it.
TEST(SampleResources, TheStoryScriptIsCodePage932) {
    const fs::path script = fs::path(QUELMAR_BINARY_DIR) / "game" / "Resource" / "Scenario" / "prologue.qm";
    if (!fs::exists(script)) GTEST_SKIP() << "the sample game's scripts are not built";
    const std::string text = TestSupport::ReadFile(script);
    EXPECT_NE(text.find("＠フェンナ"), std::string::npos);
    EXPECT_NE(text.find("<case value=\"フェンナと公園へ行く\" block=\"fenna_route\""), std::string::npos);
    // The UTF-8 form of the full-width at sign.
    EXPECT_EQ(text.find("\xEF\xBC\xA0"), std::string::npos);
}

}  // namespace
