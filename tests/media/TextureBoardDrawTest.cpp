// Boards drawn into the game picture and read back: where the pixels land and what colour they get.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/GraphicsDevice.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::MakeImage;
using TestSupport::RgbNear;

// Draws boards into the picture and compares the pixels read back with positions and colours
// worked out by hand. Boards come from the manager, get their position, colours or transform set,
// and are passed to Render, which returns the finished picture. Tests that need a parent matrix,
// draw statistics or a texture change between two draws call BeginFrame, Draw and EndFrame
// themselves. Table tests destroy their board at the end of a round, before the next case makes
// its own.
class BoardDrawing : public TestSupport::DrawingFixture {
protected:
    // An untextured board of one colour.
    Drawing::TextureBoard* Plain(int x, int y, int width, int height, uint32_t color = kWhite) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(width, height, 0);
        board->m_x = x;
        board->m_y = y;
        // The last argument 1 keeps the alpha given in the colour, so that a caller can ask for a
        // translucent board.
        board->SetCornerColors(color, color, color, color, 1);
        return board;
    }

    // Every pixel is `inside` within [x0, x1] × [y0, y1] (inclusive) and `outside` elsewhere.
    void ExpectRect(const Platform::Image& image, int x0, int y0, int x1, int y1, uint32_t inside = kWhite,
                    uint32_t outside = kBlack) {
        int wrong = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                // The whole 32-bit value is compared, alpha included. After five reports the loop
                // only counts, which keeps a badly wrong picture from flooding the output.
                if (image.Pixel(x, y) != (in ? inside : outside) && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << image.Pixel(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(BoardDrawing, QuadCoversExactlyItsPixels) {
    Drawing::TextureBoard* board = Plain(10, 20, 100, 50);
    // The ends are inclusive: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69.
    ExpectRect(Render({board}), 10, 20, 109, 69);
}

TEST_F(BoardDrawing, OnePixelLinesLandOnOneRowOrColumn) {
    struct Case {
        const char* name;
        int x, y, width, height;
    };
    // A board one pixel thick leaves no slack: a small error in the offset could lose the line or
    // move it to the next row. The last case is the bottom right pixel of a 160 × 120 picture.
    const Case cases[] = {
        {"horizontal line", 5, 7, 30, 1},
        {"vertical line", 12, 3, 1, 40},
        {"single pixel", 0, 0, 1, 1},
        {"pixel in the far corner", 159, 119, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard* board = Plain(c.x, c.y, c.width, c.height);
        ExpectRect(Render({board}), c.x, c.y, c.x + c.width - 1, c.y + c.height - 1);
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, TexelsLandOnPixelsOneToOne) {
    const Platform::Image source = MakeImage(
        8, 6, [](int x, int y) { return 0xFF000000u | (x * 30) << 16 | (y * 40) << 8 | (200 - x * 20); });
    Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(WriteImage("grid.png", source));
    ASSERT_NE(board, nullptr);
    board->m_x = 3;
    board->m_y = 5;
    const Platform::Image frame = Render({board});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.Pixel(3 + x, 5 + y), source.Pixel(x, y)) << x << "," << y;
    // These three pixels lie just outside the board: left of column 3, at column 3 + 8 = 11 and at
    // row 5 + 6 = 11.
    EXPECT_EQ(frame.Pixel(2, 5), kBlack);
    EXPECT_EQ(frame.Pixel(11, 5), kBlack);
    EXPECT_EQ(frame.Pixel(3, 11), kBlack);
}

TEST_F(BoardDrawing, UntexturedBoardShowsItsCornerColours) {
    Drawing::TextureBoard* board = m_manager->CreateBoard(100, 100, 0);
    // The corners go top left, bottom left, top right, bottom right, as the four reads below show.
    board->SetCornerColors(kRed, kGreen, kBlue, kWhite, 0);
    const Platform::Image frame = Render({board});
    // Pixel centres lie half a pixel inside the board, so about 255 × 0.5 / 100 = 1.3 of a
    // neighbouring corner's colour is already mixed in along each side. The tolerance of 6 covers
    // that.
    EXPECT_TRUE(RgbNear(frame.Pixel(0, 0), kRed, 6));
    EXPECT_TRUE(RgbNear(frame.Pixel(0, 99), kGreen, 6));
    EXPECT_TRUE(RgbNear(frame.Pixel(99, 0), kBlue, 6));
    EXPECT_TRUE(RgbNear(frame.Pixel(99, 99), kWhite, 6));
    // Halfway down the left edge: red and green mixed.
    EXPECT_TRUE(RgbNear(frame.Pixel(0, 50), 0xFF7F7F00u, 6));
}

TEST_F(BoardDrawing, CornerColoursModulateTheTexture) {
    const Platform::Image source = MakeImage(4, 4, [](int, int) { return 0xFF80FF40u; });
    Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(WriteImage("tint.png", source));
    ASSERT_NE(board, nullptr);
    // The channels get three different factors, one, about a half and zero, so swapped channels
    // would show.
    board->SetCornerColors(0xFFFF8000u, 0xFFFF8000u, 0xFFFF8000u, 0xFFFF8000u, 0);
    // 0x80 × 1, 0xFF × 0x80/255, 0x40 × 0.
    EXPECT_TRUE(RgbNear(Render({board}).Pixel(1, 1), 0xFF808000u));
}

TEST_F(BoardDrawing, AlphaByteAndKeepCornerAlpha) {
    struct Case {
        const char* name;
        uint32_t cornerAlpha;
        uint8_t alpha;
        int keep;
        int expectedGrey;
    };
    // Over black, white shows as a grey equal to the effective alpha. Without keeping, that is the
    // alpha byte alone, even over corners of alpha 0. With keeping, the two are multiplied: 128 ×
    // 128 / 255 = 64.
    const Case cases[] = {
        {"alpha byte replaces corner alpha", 128, 128, 0, 128},
        {"corner alpha scaled by alpha byte", 128, 128, 1, 64},
        {"opaque corners, half alpha byte, kept", 255, 128, 1, 128},
        {"transparent board", 255, 0, 0, 0},
        {"alpha byte over transparent corners", 0, 255, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t color = c.cornerAlpha << 24 | 0xFFFFFFu;
        Drawing::TextureBoard* board = m_manager->CreateBoard(20, 20, 0);
        board->SetCornerColors(color, color, color, color, c.keep);
        // Set after the corner colours, so it has to act on corners that are already stored.
        board->m_pVertex->m_alpha = c.alpha;
        // Multiplying by 0x010101 copies the grey into the three colour bytes: 64 becomes
        // 0x404040.
        const uint32_t grey = 0xFF000000u | c.expectedGrey * 0x010101u;
        EXPECT_TRUE(RgbNear(Render({board}).Pixel(10, 10), grey));
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, BlendModes) {
    // These arrays repeat the hex colours used in the loop, 0x6496C8 for the background and
    // 0x80C86432 for the board with its alpha of 128; change them together.
    const double d[3] = {100, 150, 200};  // background R, G, B
    const double s[3] = {200, 100, 50};   // board R, G, B
    const double a = 128 / 255.0;
    struct Case {
        const char* name;
        int mode;
        double (*blend)(double s, double d, double a);
    };
    // Red as an example, with board 200, background 100 and alpha 0.502: mode 0 gives 100.4 + 49.8
    // = 150, mode 1 gives 100.4 + 100 = 200, mode 2 gives 49.8 - 100.4, below zero, and mode 3
    // gives 100.4 + 78.4 = 179.
    const Case cases[] = {
        {"0 alpha", 0, [](double s, double d, double a) { return s * a + d * (1 - a); }},
        {"1 additive", 1, [](double s, double d, double a) { return s * a + d; }},
        {"2 reverse subtract", 2, [](double s, double d, double a) { return d * (1 - a) - s * a; }},
        {"3 source-colour modulate", 3, [](double s, double d, double a) { return s * a + d * (s / 255.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard* board = Plain(0, 0, 20, 20, 0x80C86432u);
        board->m_blendMode = c.mode;
        const uint32_t pixel = Render({board}, 0xFF6496C8u).Pixel(5, 5);
        uint32_t expected = 0xFF000000u;
        for (int i = 0; i < 3; ++i) {
            // The render target holds 0 to 255, so the formula is cut to the same range; red in
            // mode 2 comes to -50.6 and must read as 0.
            const double v = std::clamp(c.blend(s[i], d[i], a), 0.0, 255.0);
            // The shift runs 16, 8, 0 and puts red, green and blue into their bytes.
            expected |= static_cast<uint32_t>(std::lround(v)) << (16 - 8 * i);
        }
        EXPECT_TRUE(RgbNear(pixel, expected));
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, UnknownBlendModeKeepsThePreviousOne) {
    Drawing::TextureBoard* additive = Plain(0, 0, 10, 10, 0xFF202020u);
    additive->m_blendMode = 1;
    Drawing::TextureBoard* unknown = Plain(20, 0, 10, 10, 0xFF202020u);
    unknown->m_blendMode = 7;
    // The order matters: the additive board has to be drawn just before the unknown one. Both then
    // show 0x40 + 0x20 = 0x60, whereas plain alpha blending would leave the second at 0x20.
    const Platform::Image frame = Render({additive, unknown}, 0xFF404040u);
    EXPECT_TRUE(RgbNear(frame.Pixel(5, 5), 0xFF606060u));
    EXPECT_TRUE(RgbNear(frame.Pixel(25, 5), 0xFF606060u));
}

TEST_F(BoardDrawing, ScaleAboutTheCentre) {
    struct Case {
        const char* name;
        float scale;
        int first, last;
    };
    // A 10 × 10 board at (20, 20): its centre is (25, 25).
    const Case cases[] = {
        {"three times", 3.0f, 9, 38},
        {"half", 0.5f, 23, 27},
        {"unchanged", 1.0f, 20, 29},
    };
    // The expected pixels fit a quad whose edges lie half a pixel before its pixels, here 19.5 to
    // 29.5, with pixel centres on whole numbers. Three times about 25 gives 8.5 to 38.5, so pixels
    // 9 to 38 rather than 10 to 39; half gives 22.25 to 27.25, so 23 to 27.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard* board = Plain(20, 20, 10, 10);
        board->m_scale = c.scale;
        ExpectRect(Render({board}), c.first, c.first, c.last, c.last);
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, RotationAboutZTurnsClockwiseOnScreenAboutTheCentre) {
    // Left half red, right half green; a quarter turn brings the right half below the centre (50, 45).
    const Platform::Image source = MakeImage(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(WriteImage("halves.png", source));
    ASSERT_NE(board, nullptr);
    board->m_x = 40;
    board->m_y = 40;
    board->m_rotationZ = static_cast<float>(M_PI / 2);
    const Platform::Image frame = Render({board});
    // Both samples are seven rows from the centre, well clear of the seam between the colours, so
    // they can be compared exactly.
    EXPECT_EQ(frame.Pixel(50, 52), kGreen);
    EXPECT_EQ(frame.Pixel(50, 38), kRed);
    // Columns 43 and 57 belonged to the board before the turn, when it was 20 wide. Upright it is
    // only 10 wide and 20 high, about rows 35 to 54, so rows 33 and 57 are outside as well.
    EXPECT_EQ(frame.Pixel(43, 45), kBlack);
    EXPECT_EQ(frame.Pixel(57, 45), kBlack);
    EXPECT_EQ(frame.Pixel(50, 33), kBlack);
    EXPECT_EQ(frame.Pixel(50, 57), kBlack);
}

TEST_F(BoardDrawing, RotationsAboutXAndYFoldTheBoardWhole) {
    // A 40 × 40 board at (40, 40), centre (60, 60), turned by 60 degrees shows half its height or width.
    struct Case {
        const char* name;
        float rotationX, rotationY;
        int x0, y0, x1, y1;
    };
    // The cosine of 60 degrees is 0.5, so 40 pixels become 20, centred on 60: 50 to 69. The other
    // side keeps its full 40. Perspective would make a trapezium of it, and clipping in depth
    // would cut off part of the board; either fails the exact rectangle.
    const Case cases[] = {
        {"about X", static_cast<float>(M_PI / 3), 0.0f, 40, 50, 79, 69},
        {"about Y", 0.0f, static_cast<float>(M_PI / 3), 50, 40, 69, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard* board = Plain(40, 40, 40, 40);
        board->m_rotationX = c.rotationX;
        board->m_rotationY = c.rotationY;
        ExpectRect(Render({board}), c.x0, c.y0, c.x1, c.y1);
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, BoardTurnedAwayIsCulled) {
    Drawing::TextureBoard* board = Plain(40, 40, 40, 40);
    board->m_rotationY = static_cast<float>(M_PI);
    // An end before the start means that no pixel counts as inside, so the whole picture must stay
    // black.
    ExpectRect(Render({board}), 0, 0, -1, -1);
}

TEST_F(BoardDrawing, ParentTransformIsAppliedToTheQuadFirst) {
    // Parent scale 3 of the 5 × 5 quad, then the board's own move to (10, 10): 15 × 15 pixels from 9.
    Drawing::TextureBoard* board = Plain(10, 10, 5, 5);
    // The quad's edge at -0.5 becomes -1.5, and the move by 10 brings it to 8.5, hence pixel 9. In
    // the opposite order the scale would multiply the move too, and the board would start near 29.
    const Drawing::Matrix parent = Drawing::Matrix::Scaling(3.0f, 3.0f, 1.0f);
    BeginFrame();
    board->Draw(&parent);
    ExpectRect(EndFrame(), 9, 9, 23, 23);

    // A parent that only moves adds to the board's position: 10 + 30 = 40 and 10 + 5 = 15, with
    // the size still 5.
    const Drawing::Matrix moved = Drawing::Matrix::Translation(30.0f, 5.0f, 0.0f);
    BeginFrame();
    board->Draw(&moved);
    ExpectRect(EndFrame(), 40, 15, 44, 19);
}

TEST_F(BoardDrawing, SourceRectanglesPickAndFlipCells) {
    // Four 2 × 2 cells side by side, each of its own four colours.
    const Platform::Image source = MakeImage(8, 2, [](int x, int y) {
        // Red names the cell (20, 80, 140, 200), green the column within it and blue the row, so a
        // wrong cell and a wrong flip give different colours.
        return 0xFF000000u | static_cast<uint32_t>((x / 2) * 60 + 20) << 16 |
               static_cast<uint32_t>(x % 2) * 200 << 8 | static_cast<uint32_t>(y) * 200;
    });
    const std::string path = WriteImage("cells.png", source);
    struct Case {
        const char* name;
        int which;          // 0 plain, 1 flipped vertically, 2 flipped horizontally
        int sourceX[2][2];  // [y][x] of the source texel each pixel shows, within cell 2
        int sourceY[2][2];
    };
    const Case cases[] = {
        {"plain", 0, {{4, 5}, {4, 5}}, {{0, 0}, {1, 1}}},
        {"flipped vertically", 1, {{4, 5}, {4, 5}}, {{1, 1}, {0, 0}}},
        {"flipped horizontally", 2, {{5, 4}, {5, 4}}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard* board = m_manager->CreateBoardWithImage(2, 2, path);
        ASSERT_NE(board, nullptr);
        board->m_x = 10;
        board->m_y = 10;
        // The arguments are texels, not cell numbers: 4 is where cell 2 starts, and the board's
        // width of 2 takes in texels 4 and 5.
        if (c.which == 0) board->SetSourceRect(4, 0);
        if (c.which == 1) board->SetSourceRectFlippedVertically(4, 0);
        if (c.which == 2) board->SetSourceRectFlippedHorizontally(4, 0);
        const Platform::Image frame = Render({board});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(frame.Pixel(10 + x, 10 + y), source.Pixel(c.sourceX[y][x], c.sourceY[y][x]))
                    << x << "," << y;
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, SourceCellsPastAnEdgeWrapAround) {
    // A 4 × 2 picture whose every texel has its own colour.
    const Platform::Image source = MakeImage(4, 2, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 60 + 30) << 16 |
               static_cast<uint32_t>(y * 200 + 20) << 8;
    });
    const std::string path = WriteImage("wrap.png", source);
    // The board is as wide as the picture, so an offset can make it wrap in the middle of the
    // quad: with 2 the pixels show texels 2, 3, 0, 1. The later offsets are negative or go past a
    // whole picture.
    const struct { int u, v; } offsets[] = {{2, 0}, {3, 1}, {-1, 0}, {-6, -3}, {5, 2}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(std::to_string(o.u) + "," + std::to_string(o.v));
        Drawing::TextureBoard* board = m_manager->CreateBoardWithImage(4, 2, path);
        ASSERT_NE(board, nullptr);
        board->m_x = 10;
        board->m_y = 10;
        board->SetSourceRect(o.u, o.v);
        const Platform::Image frame = Render({board});
        // In C++ the remainder of a negative number is not positive, so the expected texel adds
        // the size and takes the remainder again: -6 % 4 is -2, plus 4 is 2.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(frame.Pixel(10 + x, 10 + y),
                          source.Pixel(((x + o.u) % 4 + 4) % 4, ((y + o.v) % 2 + 2) % 2))
                    << x << "," << y;
        m_manager->DestroyBoard(board);
    }
}

TEST_F(BoardDrawing, TexturesBeyondTheLargestSizeAreRefused) {
    const int largest = Device()->MaxTextureSize();
    ASSERT_GT(largest, 0);
    // One side at a time is a single pixel too long while the other is 1, so the limit has to be
    // checked on both sides.
    for (auto [width, height] : {std::pair{largest + 1, 1}, std::pair{1, largest + 1}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        EXPECT_EQ(Device()->CreateTexture(width, height, nullptr, false), nullptr);
        EXPECT_EQ(Device()->CreateTexture(width, height, nullptr, true), nullptr);
        EXPECT_EQ(Device()->CreateRenderTarget(width, height), nullptr);
        // A new capture in each round keeps the first round's message from satisfying the second.
        TestSupport::LogCapture log;
        Drawing::Texture texture;
        EXPECT_FALSE(texture.CreateBlank(width, height));
        // A refused texture must stay empty, not keep a half-made one.
        EXPECT_EQ(texture.m_pTexture, nullptr);
        EXPECT_TRUE(log.Contains(Drawing::Messages::kCreateTextureFailed));
    }
    // The refusals leave the device working.
    EXPECT_NE(Device()->CreateRenderTarget(8, 8), nullptr);
    Drawing::TextureBoard* board = Plain(2, 2, 3, 3, kRed);
    ExpectRect(Render({board}), 2, 2, 4, 4, kRed);
}

TEST_F(BoardDrawing, UnchangedTextureIsUploadedOnce) {
    Drawing::TextureBoard* board = m_manager->CreateBlankBoard(4, 4, 4, 4);
    ASSERT_NE(board, nullptr);
    Platform::GpuTexture* texture = board->GetD3DTexture();
    // Making the texture may upload by itself, so the count is taken as a starting point and not
    // expected to be zero.
    const uint32_t created = texture->UploadCount();
    for (int frame = 0; frame < 3; ++frame) Render({board});
    EXPECT_EQ(texture->UploadCount(), created);

    uint8_t* pixels = texture->Lock();
    ASSERT_NE(pixels, nullptr);
    // 4 × 4 texels of 4 bytes; with 0xFF in all of them the texel is opaque white whatever the
    // order of the channels.
    std::fill(pixels, pixels + 4 * 4 * 4, 0xFF);
    texture->Unlock();
    const Platform::Image frame = Render({board});
    EXPECT_EQ(frame.Pixel(2, 2), kWhite);
    Render({board});
    // Changing the pixels through Lock and Unlock costs one upload at the next drawing; the second
    // drawing adds none.
    EXPECT_EQ(texture->UploadCount(), created + 1);
}

TEST_F(BoardDrawing, QuadsOfOneTextureAndStateGoOutInOneDraw) {
    std::vector<Drawing::TextureBoard*> boards;
    for (int i = 0; i < 10; ++i) boards.push_back(Plain(i * 12, 0, 10, 10));
    // A board of another blend mode in the middle splits the run.
    boards[5]->m_blendMode = 1;
    BeginFrame();
    // Reset after the frame has begun, so that its own setup is not counted.
    Device()->ResetStats();
    for (Drawing::TextureBoard* board : boards) board->Draw();
    // Quads wait to be joined with later ones; without the flush the last run could still be
    // missing from the counts.
    Device()->Flush();
    EXPECT_EQ(Device()->GetStats().quads, 10u);
    // The three runs are boards 0 to 4, board 5 alone, and boards 6 to 9.
    EXPECT_EQ(Device()->GetStats().drawCalls, 3u);
    const Platform::Image frame = EndFrame();
    // White added to black is white as well, so board 5 looks like the others.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame.Pixel(i * 12 + 5, 5), kWhite);
}

TEST_F(BoardDrawing, ChangingATextureAfterDrawingItKeepsTheEarlierQuad) {
    Drawing::TextureBoard* first = m_manager->CreateBlankBoard(4, 4, 4, 4);
    // The clone draws from the same texture as the first board, as the white read from it at the
    // end shows; the test depends on that.
    Drawing::TextureBoard* second = m_manager->CloneBoard(first);
    ASSERT_NE(second, nullptr);
    second->m_x = 10;
    BeginFrame();
    first->Draw();
    // The first quad may still be waiting when its texture changes. It has to go out with the old
    // texels; drawn together with the second one after the change, it would turn white at (1, 1).
    uint8_t* pixels = first->GetD3DTexture()->Lock();
    std::fill(pixels, pixels + 4 * 4 * 4, 0xFF);
    first->GetD3DTexture()->Unlock();
    second->Draw();
    const Platform::Image frame = EndFrame();
    EXPECT_EQ(frame.Pixel(1, 1), kBlack);
    EXPECT_EQ(frame.Pixel(11, 1), kWhite);
}

}  // namespace
