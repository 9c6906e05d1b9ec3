// Sharing and release of textures between boards, and what the factories do with bad requests.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceTree.h"

namespace {

using TestSupport::MakeImage;

class BoardManager : public TestSupport::DrawingFixture {
protected:
    std::string Picture(const std::string& name, uint32_t color = 0xFF336699u) {
        return WriteImage(name, MakeImage(6, 4, [color](int, int) { return color; }));
    }
};

TEST_F(BoardManager, BoardsOfOneImageShareOneTextureFreedWithTheLast) {
    const std::string path = Picture("shared.png");
    Drawing::TextureBoard* first = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(first, nullptr);
    // With the file gone, the second board can only have the first one's texture.
    std::filesystem::remove(path);
    Drawing::TextureBoard* second = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_texture, second->m_texture);
    EXPECT_EQ(second->GetWidth(), 6);
    EXPECT_EQ(second->GetHeight(), 4);

    std::weak_ptr<Drawing::Texture> texture = first->m_texture;
    m_manager->DestroyBoard(first);
    EXPECT_FALSE(texture.expired());
    m_manager->DestroyBoard(second);
    EXPECT_TRUE(texture.expired());

    // Nothing holds it any more: a new request reads the file again, which is gone.
    TestSupport::LogCapture log;
    EXPECT_EQ(m_manager->CreateBoardFromImage(path), nullptr);
}

TEST_F(BoardManager, PathsAreComparedExactly) {
    const std::string path = Picture("Case.png");
    Drawing::TextureBoard* exact = m_manager->CreateBoardFromImage(path);
    std::string other = path;
    other.replace(other.size() - 8, 1, "c");  // "case.png", found on disk case-insensitively
    Drawing::TextureBoard* lower = m_manager->CreateBoardFromImage(other);
    ASSERT_NE(exact, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(exact->m_texture, lower->m_texture);
}

TEST_F(BoardManager, DiskAndArchiveRequestsShareByPath) {
    const std::string path = Picture("both.png");
    Drawing::TextureBoard* packed = m_manager->CreateBoardWithImage(6, 4, path);
    Drawing::TextureBoard* disk = m_manager->CreateBoardWithDiskImage(3, 2, path);
    ASSERT_NE(packed, nullptr);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(packed->m_texture, disk->m_texture);
    EXPECT_EQ(disk->GetWidth(), 3);
}

TEST_F(BoardManager, MissingImageLogsAndGivesNoBoard) {
    TestSupport::LogCapture log;
    const std::string path = m_temp.Folder() + "Texture\\nothing.png";
    EXPECT_EQ(m_manager->CreateBoardWithImage(10, 10, path), nullptr);
    EXPECT_EQ(m_manager->CreateBoardFromImage(path), nullptr);
    EXPECT_TRUE(log.Contains("ファイルが見つかりません。(nothing.png)"));
    EXPECT_TRUE(log.Contains(std::string("TextureException: load texture failed.(") + path + ")\n"));
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(BoardManager, CorruptImageFailsLikeAMissingOneButSaysItCouldNotBeRead) {
    TestSupport::LogCapture log;
    const std::string path =
        m_temp.Write("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not really").string();
    EXPECT_EQ(m_manager->CreateBoardFromImage(path), nullptr);
    EXPECT_TRUE(log.Contains("画像ファイルを読み込めません。(broken.png)"));
    EXPECT_FALSE(log.Contains("ファイルが見つかりません"));
}

TEST_F(BoardManager, EmptyImageNameNeverSharesAnotherTexture) {
    // Blank, captured and wrapped textures have an empty path; an empty name must not pick them up.
    Drawing::TextureBoard* blank = m_manager->CreateBlankBoard(4, 4, 4, 4);
    ASSERT_NE(blank, nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(m_manager->CreateBoardWithImage(4, 4, ""), nullptr);
    EXPECT_EQ(m_manager->CreateBoardFromImage(""), nullptr);
    EXPECT_EQ(m_manager->CreateBoardWithDiskImage(4, 4, ""), nullptr);
    EXPECT_TRUE(log.Contains("ファイルが見つかりません。()"));
    EXPECT_TRUE(log.Contains("TextureException: load texture failed.()\n"));
    EXPECT_EQ(blank->m_texture.use_count(), 1);
}

TEST_F(BoardManager, BlankBoardWithAZeroSizeIsRefusedSilently) {
    const int sizes[][4] = {{0, 4, 4, 4}, {4, 0, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, 0}};
    TestSupport::LogCapture log;
    for (const auto& s : sizes) EXPECT_EQ(m_manager->CreateBlankBoard(s[0], s[1], s[2], s[3]), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(BoardManager, BoardWithOrWithoutBlankTexture) {
    Drawing::TextureBoard* plain = m_manager->CreateBoard(8, 8, 0);
    Drawing::TextureBoard* textured = m_manager->CreateBoard(8, 8, 1);
    Drawing::TextureBoard* other = m_manager->CreateBoard(8, 8, 2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(textured, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(plain->m_texture, nullptr);
    ASSERT_NE(textured->m_texture, nullptr);
    EXPECT_TRUE(textured->GetD3DTexture()->HasCpuCopy());
    EXPECT_EQ(other->m_texture, nullptr);
    EXPECT_EQ(m_manager->CreateBoard(0, 8, 1), nullptr);
}

TEST_F(BoardManager, CloneSharesTheTextureAndNothingElse) {
    Drawing::TextureBoard* untextured = m_manager->CreateBoard(8, 8, 0);
    EXPECT_EQ(m_manager->CloneBoard(untextured), nullptr);
    EXPECT_EQ(m_manager->CloneBoard(nullptr), nullptr);

    Drawing::TextureBoard* source = m_manager->CreateBoardWithImage(12, 5, Picture("clone.png"));
    ASSERT_NE(source, nullptr);
    source->m_x = 30;
    source->m_y = 40;
    source->m_scale = 2.0f;
    source->m_blendMode = 1;
    source->m_pVertex->m_alpha = 10;
    Drawing::TextureBoard* clone = m_manager->CloneBoard(source);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_texture, source->m_texture);
    EXPECT_EQ(clone->GetWidth(), 12);
    EXPECT_EQ(clone->GetHeight(), 5);
    EXPECT_EQ(clone->m_x, 0);
    EXPECT_EQ(clone->m_y, 0);
    EXPECT_EQ(clone->m_scale, 1.0f);
    EXPECT_EQ(clone->m_blendMode, 0);
    EXPECT_EQ(clone->m_pVertex->m_alpha, 255);
    EXPECT_EQ(clone->m_pVertex->m_colorTopLeft, 0xFFFFFFFFu);
}

TEST_F(BoardManager, WrappedGpuTextureIsSharedAndReleasedWithItsLastBoard) {
    std::unique_ptr<Platform::GpuTexture> made = Device()->CreateTexture(16, 8, nullptr, false);
    Platform::GpuTexture* gpu = made.release();
    EXPECT_EQ(m_manager->CreateBoardFromD3DTexture(4, 4, 16, 8, nullptr), nullptr);
    Drawing::TextureBoard* first = m_manager->CreateBoardFromD3DTexture(4, 4, 16, 8, gpu);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_texture->m_path, "");
    Drawing::TextureBoard* second = m_manager->CreateBoardFromD3DTexture(2, 2, 32, 16, gpu);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_texture, second->m_texture);
    // The size given last applies to the shared texture.
    EXPECT_EQ(first->m_texture->m_width, 32);
    EXPECT_EQ(first->m_texture->m_height, 16);
    std::weak_ptr<Drawing::Texture> texture = first->m_texture;
    m_manager->DestroyBoard(second);
    m_manager->DestroyBoard(first);
    EXPECT_TRUE(texture.expired());  // and with it the GPU texture; LeakSanitizer sees the rest
}

TEST_F(BoardManager, DestroyingABoardTwiceIsLoggedNotFreedTwice) {
    Drawing::TextureBoard* board = m_manager->CreateBoard(4, 4, 0);
    m_manager->DestroyBoard(nullptr);
    m_manager->DestroyBoard(board);
    TestSupport::LogCapture log;
    m_manager->DestroyBoard(board);
    EXPECT_TRUE(log.Contains(Drawing::Messages::kDestroyUnknownBoard));
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(BoardManager, SecondVertexOrTextureOnlyLogs) {
    Drawing::TextureBoard* board = m_manager->CreateBoardWithImage(4, 4, Picture("first.png", 0xFF112233u));
    ASSERT_NE(board, nullptr);
    const Drawing::TextureHandle before = board->m_texture;
    TestSupport::LogCapture log;
    EXPECT_TRUE(board->CreateVertex(9, 9));
    EXPECT_TRUE(board->LoadTexture(Picture("second.png")));
    EXPECT_TRUE(board->LoadScreenTexture(0));
    EXPECT_EQ(board->GetWidth(), 4);
    EXPECT_EQ(board->m_texture, before);
    EXPECT_TRUE(log.Contains("TextureBoard: exists vertex.\n"));
    EXPECT_TRUE(log.Contains("TextureBoard: exists texture.\n"));
}

TEST_F(BoardManager, OwnCopyOfASharedTextureLeavesTheOthersAlone) {
    const std::string path = Picture("wiped.png", 0xFF808080u);
    Drawing::TextureBoard* effect = m_manager->CreateBoardFromImage(path);
    Drawing::TextureBoard* other = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(m_manager->MakeTextureUnique(effect));
    EXPECT_NE(effect->m_texture, other->m_texture);
    EXPECT_EQ(effect->m_texture->m_path, "");
    uint8_t* pixels = effect->GetD3DTexture()->Lock();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0x80);  // the copy starts from the image
    std::fill(pixels, pixels + 6 * 4 * 4, 0xFF);
    effect->GetD3DTexture()->Unlock();
    other->m_x = 10;
    const Platform::Image frame = Render({effect, other});
    EXPECT_EQ(frame.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(frame.Pixel(11, 1), 0xFF808080u);
    // A later board of the file gets the original pixels, not the changed copy.
    Drawing::TextureBoard* later = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->m_texture, other->m_texture);
    // Copying left nothing on the shared texture that would make it pass for unique.
    EXPECT_FALSE(other->GetD3DTexture()->HasCpuCopy());

    // The other board wants its own copy too: it must not get the shared texture of the file.
    m_manager->DestroyBoard(later);
    ASSERT_TRUE(m_manager->MakeTextureUnique(other));
    EXPECT_EQ(other->m_texture->m_path, "");
    pixels = other->GetD3DTexture()->Lock();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0x80);
    std::fill(pixels, pixels + 6 * 4 * 4, 0x00);
    other->GetD3DTexture()->Unlock();
    // Its own copy is already unique: asking again keeps it.
    const Drawing::Texture* own = other->m_texture.get();
    ASSERT_TRUE(m_manager->MakeTextureUnique(other));
    EXPECT_EQ(other->m_texture.get(), own);

    Drawing::TextureBoard* fresh = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->m_texture, effect->m_texture);
    EXPECT_NE(fresh->m_texture, other->m_texture);
    fresh->m_x = 20;
    const Platform::Image after = Render({effect, other, fresh});
    EXPECT_EQ(after.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(after.Pixel(21, 1), 0xFF808080u);
}

TEST_F(BoardManager, OnlyBoardOfAFileStillCopiesBeforeChangingIt) {
    const std::string path = Picture("alone.png", 0xFF404040u);
    Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(board, nullptr);
    // Read once, so it holds a CPU copy; still another board would find it by its path, so the lone
    // holder is not unique.
    ASSERT_NE(board->GetD3DTexture()->Lock(), nullptr);
    ASSERT_TRUE(m_manager->MakeTextureUnique(board));
    EXPECT_EQ(board->m_texture->m_path, "");
    uint8_t* pixels = board->GetD3DTexture()->Lock();
    ASSERT_NE(pixels, nullptr);
    std::fill(pixels, pixels + 6 * 4 * 4, 0xFF);
    board->GetD3DTexture()->Unlock();
    Drawing::TextureBoard* later = m_manager->CreateBoardFromImage(path);
    ASSERT_NE(later, nullptr);
    later->m_x = 10;
    const Platform::Image frame = Render({board, later});
    EXPECT_EQ(frame.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(frame.Pixel(11, 1), 0xFF404040u);
}

TEST_F(BoardManager, ScreenCaptureBoardShowsTheLastPictureTheRightWayUp) {
    Drawing::TextureBoard* top = m_manager->CreateBoard(m_gameWidth, 1, 0);
    top->SetCornerColors(0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0);
    Drawing::TextureBoard* bottom = m_manager->CreateBoard(m_gameWidth, 1, 0);
    bottom->m_y = m_gameHeight - 1;
    bottom->SetCornerColors(0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0);
    Render({top, bottom}, 0xFF204060u);

    Drawing::TextureBoard* capture = m_manager->CreateScreenCaptureBoard(0);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->GetWidth(), m_gameWidth);
    EXPECT_EQ(capture->GetHeight(), m_gameHeight);
    const uint8_t* pixels = capture->GetD3DTexture()->Lock();
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {
        uint32_t argb;
        std::memcpy(&argb, pixels + (static_cast<size_t>(y) * m_gameWidth + x) * 4, 4);
        return argb;
    };
    EXPECT_EQ(at(5, 0), 0xFFFF0000u);
    EXPECT_EQ(at(5, m_gameHeight - 1), 0xFF0000FFu);
    EXPECT_EQ(at(5, 5), 0xFF204060u);

    // Drawn again over a cleared picture, it reproduces the frame.
    const Platform::Image again = Render({capture}, 0xFF000000u);
    EXPECT_EQ(again.Pixel(7, 0), 0xFFFF0000u);
    EXPECT_EQ(again.Pixel(7, m_gameHeight - 1), 0xFF0000FFu);
    EXPECT_EQ(again.Pixel(7, 7), 0xFF204060u);
}

TEST_F(BoardManager, ImagesComeFromLooseFilesOrTheArchivesByThePackSetting) {
    for (int pack : {0, 1}) {
        SCOPED_TRACE(pack);
        TestSupport::ResourceTree tree(pack);
        const Platform::Image sky =
            MakeImage(5, 3, [](int x, int y) { return 0xFF000000u | (x * 40) << 8 | y * 80; });
        tree.Put("Texture\\BG\\sky.png", sky.EncodePng());
        tree.Finish();
        const std::string folder = tree.Files().GetPath(IO::FileManager::Texture);
        Drawing::TextureBoard* board = m_manager->CreateBoardFromImage(folder + "BG\\sky.png");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetWidth(), 5);
        EXPECT_EQ(board->GetHeight(), 3);
        const Platform::Image frame = Render({board});
        EXPECT_EQ(frame.Pixel(4, 2), sky.Pixel(4, 2));
        // Windows names are found whatever their case, on either road.
        EXPECT_NE(m_manager->CreateBoardFromImage(folder + "bg\\SKY.png"), nullptr);
        TestSupport::LogCapture log;
        EXPECT_EQ(m_manager->CreateBoardFromImage(folder + "BG\\rain.png"), nullptr);
        EXPECT_TRUE(log.Contains("ファイルが見つかりません。(rain.png)"));
        m_manager->DestroyAll();
    }
}

TEST_F(BoardManager, DiskImagesIgnoreTheArchives) {
    // A saved thumbnail lives on disk only, also while the resources come from the archives.
    TestSupport::ResourceTree tree(1);
    tree.Finish();
    const std::string path = Picture("thumbnail.png");
    TestSupport::LogCapture log;
    EXPECT_EQ(m_manager->CreateBoardWithImage(6, 4, path), nullptr);
    Drawing::TextureBoard* disk = m_manager->CreateBoardWithDiskImage(6, 4, path);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(Render({disk}).Pixel(1, 1), 0xFF336699u);
}

TEST_F(BoardManager, DestroyAllEmptiesTheList) {
    m_manager->CreateBoard(4, 4, 1);
    m_manager->CreateBoard(4, 4, 0);
    m_manager->DestroyAll();
    EXPECT_TRUE(m_manager->Boards().empty());
}

}  // namespace
