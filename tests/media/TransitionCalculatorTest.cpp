// Mask transitions on a picture's own texture, checked on the pixels and on a drawn frame.
#include <gtest/gtest.h>

#include "engine/core/io/FileManager.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/drawing/TransitionCalculator.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using TestSupport::MakeImage;

class MaskTransition : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        m_files = std::make_unique<IO::FileManager>(m_temp.Folder() + "Module/FennaFenna");
    }
    void TearDown() override {
        m_files.reset();
        DrawingFixture::TearDown();
    }

    // A mask below the texture folder whose red channel is the level of each column.
    void WriteMask(const std::string& name, std::vector<int> columns, int height = 2) {
        const Platform::Image mask = MakeImage(static_cast<int>(columns.size()), height, [&](int x, int) {
            return 0xFF000000u | static_cast<uint32_t>(columns[x]) << 16 | 0x1234u;
        });
        m_temp.Write("Resource/Texture/" + name, mask.EncodePng());
    }

    // An opaque white picture of its own texture, drawn at (0, 0).
    Drawing::TextureBoard* Picture(int width, int height) {
        Drawing::TextureBoard* board = m_manager->CreateBlankBoard(width, height, width, height);
        uint8_t* pixels = board->GetD3DTexture()->Lock();
        std::fill(pixels, pixels + width * height * 4, 0xFF);
        board->GetD3DTexture()->Unlock();
        return board;
    }

    std::vector<int> Alphas(Drawing::TextureBoard* board, int row = 0) {
        Platform::GpuTexture* texture = board->GetD3DTexture();
        const uint8_t* pixels = texture->Lock();
        std::vector<int> alphas;
        for (int x = 0; x < texture->Width(); ++x)
            alphas.push_back(pixels[(static_cast<size_t>(row) * texture->Width() + x) * 4 + 3]);
        return alphas;
    }

    std::string TextureFolder() const { return m_files->GetPath(IO::FileManager::Texture); }

    std::unique_ptr<IO::FileManager> m_files;
};

TEST_F(MaskTransition, WhiteMaskShowsThePictureAtOnce) {
    WriteMask("white.png", {255, 255, 255});
    Drawing::TextureBoard* board = Picture(3, 2);
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "white.png", 10, 64, 1);
    EXPECT_EQ(Alphas(board), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(transition.Step(), 0);
}

TEST_F(MaskTransition, AppearingBringsBackTheBrightestFirstAndNeverTheBlack) {
    WriteMask("steps.png", {0, 128, 255});
    Drawing::TextureBoard* board = Picture(3, 2);
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "steps.png", 50, 64, 1);
    // Set up: the picture is modulated by the mask.
    EXPECT_EQ(Alphas(board), (std::vector<int>{0, 128, 255}));
    const std::vector<std::vector<int>> expected = {{0, 178, 255}, {0, 228, 255}, {0, 255, 255}};
    for (const auto& alphas : expected) {
        EXPECT_EQ(transition.Step(), 1);
        EXPECT_EQ(Alphas(board), alphas);
    }
    // Only level-0 pixels are still below their alpha: the band collapses and the wipe ends.
    EXPECT_EQ(transition.Step(), 0);
    EXPECT_EQ(Alphas(board), (std::vector<int>{0, 255, 255}));
}

TEST_F(MaskTransition, DisappearingTakesTheDarkestFirstAndMovesOnWhenTheyAreGone) {
    WriteMask("dark.png", {30, 200, 255});
    Drawing::TextureBoard* board = Picture(3, 2);
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "dark.png", 10, 64, 0);
    EXPECT_EQ(Alphas(board), (std::vector<int>{30, 200, 255}));
    // Level 30 needs three steps; the band [30, 94] holds nothing else.
    for (int alpha : {20, 10, 0}) {
        EXPECT_EQ(transition.Step(), 1);
        EXPECT_EQ(Alphas(board), (std::vector<int>{alpha, 200, 255}));
    }
    // Then the band starts at 200 and reaches 255, taking both other columns down together.
    int steps = 0;
    while (transition.Step() == 1) ++steps;
    EXPECT_EQ(steps, 20);
    // Only level-255 pixels are left visible: lo = hi = 255 ends it with them at 255 - 200.
    EXPECT_EQ(Alphas(board), (std::vector<int>{0, 0, 55}));
}

TEST_F(MaskTransition, TheMaskComesFromTheFolderItsOwnerGives) {
    WriteMask("same.png", {255, 255, 255});
    const Platform::Image elsewhere =
        MakeImage(3, 2, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x * 100) << 16; });
    m_temp.Write("Effects/same.png", elsewhere.EncodePng());
    Drawing::TextureBoard* board = Picture(3, 2);
    Utility::TransitionCalculator transition(m_temp.Folder() + "Effects/");
    transition.Setup(board->GetD3DTexture(), "same.png", 10, 64, 1);
    EXPECT_EQ(Alphas(board), (std::vector<int>{0, 100, 200}));
}

TEST_F(MaskTransition, SmallerMaskLeavesTheRestUntouched) {
    WriteMask("small.png", {0, 0}, 1);
    Drawing::TextureBoard* board = Picture(4, 2);
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "small.png", 10, 64, 1);
    EXPECT_EQ(Alphas(board, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(Alphas(board, 1), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(MaskTransition, MissingMaskEndsAtOnceAndKeepsThePicture) {
    Drawing::TextureBoard* board = Picture(3, 2);
    TestSupport::LogCapture log;
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "none.png", 10, 64, 1);
    EXPECT_TRUE(log.Contains("ファイルが見つかりません。(none.png)"));
    EXPECT_EQ(transition.Step(), 0);
    EXPECT_EQ(Alphas(board), (std::vector<int>{255, 255, 255}));

    Utility::TransitionCalculator idle(TextureFolder());
    idle.Setup(nullptr, "none.png", 10, 64, 1);
    EXPECT_EQ(idle.Step(), 0);
}

TEST_F(MaskTransition, DrawnFramesFollowTheWipe) {
    WriteMask("half.png", {0, 0, 128, 128});
    Drawing::TextureBoard* board = Picture(4, 2);
    board->m_x = 10;
    board->m_y = 10;
    Utility::TransitionCalculator transition(TextureFolder());
    transition.Setup(board->GetD3DTexture(), "half.png", 255, 64, 1);
    Platform::Image frame = Render({board});
    EXPECT_EQ(frame.Pixel(10, 10), 0xFF000000u);
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(13, 10), 0xFF808080u));
    EXPECT_EQ(transition.Step(), 1);
    frame = Render({board});
    EXPECT_EQ(frame.Pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(frame.Pixel(13, 11), 0xFFFFFFFFu);
    EXPECT_EQ(transition.Step(), 0);
}

}  // namespace
