// The sample game's sheet animations, as the build made them, load from the loose tree and from the
// archives alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/StopMotionAnimation.h"
#include "tests/support/DrawingFixture.h"

namespace {

// The parameter goes to settings.System.Pack: 0 reads loose files, 1 reads the archives, and both
// runs must give the same numbers.
class SampleAnimations : public TestSupport::DrawingFixture, public testing::WithParamInterface<int> {};

TEST_P(SampleAnimations, EveryListedAnimationLoadsWithItsFrames) {
    Setting::SettingManager settings;
    settings.System.Pack = GetParam();
    IO::FileManager files(std::string(QUELMAR_BINARY_DIR) + "/game/Module/FennaFenna");
    IO::PackedFileManager archives;
    // The archives are opened only for the packed run, from the same resource folder that the
    // loose run reads directly.
    if (GetParam() != 0) archives.Initialize(files.GetPath(IO::FileManager::Resource));

    struct Case {
        const char* name;
        int cell;
        int frames;
    };
    const Case cases[] = {{"attack_w", 128, 8}, {"LoveUp01", 64, 8}, {"sakura_eff_04", 160, 8}};
    for (const Case& c : cases) {
        // A new animation for each case, because a second Load on the same object appends: 8
        // frames would become 16 at the next name.
        Objects::StopMotionAnimation animation;
        ASSERT_EQ(animation.Load(c.name), 1) << c.name;
        EXPECT_EQ(animation.m_cellWidth, c.cell) << c.name;
        EXPECT_EQ(animation.m_cellHeight, c.cell) << c.name;
        // The three sheets are four cells wide, so cells of 128, 64 and 160 pixels make widths of
        // 512, 256 and 640.
        EXPECT_EQ(animation.m_sheetWidth, 4 * c.cell) << c.name;
        EXPECT_EQ(animation.m_frameCount, c.frames) << c.name;
        ASSERT_NE(animation.m_pBoard, nullptr) << c.name;
        EXPECT_EQ(animation.m_pBoard->m_texture->m_width, 4 * c.cell) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, SampleAnimations, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? std::string("Loose") : "Packed"; });

}  // namespace
