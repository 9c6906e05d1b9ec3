// Display objects drawn into the game picture and read back: layer order, parent transforms, cells
// of sheets and animations, fades, and boards given back to the manager.
#include <gtest/gtest.h>

#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Animation.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ColorBoard.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/ResourceTree.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::MakeImage;
using TestSupport::RgbNear;

// The six cells of a 300x200 sheet of 100x100 cells, row by row.
constexpr uint32_t kCellColors[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                     0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};

// Fixture for the tests that draw: SetUp puts one-colour squares, a two-colour picture and a
// six-cell sheet into a resource tree, and the helpers draw a manager or a single object into one
// frame and return it for reading pixels. Objects made as locals in a test are destroyed before
// the fixture, so their boards go back while its drawing manager still exists.
class ObjectDrawing : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        Put("UI\\white.png", MakeImage(64, 64, [](int, int) { return kWhite; }));
        Put("UI\\red.png", MakeImage(64, 64, [](int, int) { return kRed; }));
        Put("UI\\green.png", MakeImage(64, 64, [](int, int) { return kGreen; }));
        Put("UI\\blue.png", MakeImage(64, 64, [](int, int) { return kBlue; }));
        // Left half red, right half blue: shows which way a cell is mirrored.
        Put("Animation\\halves.png", MakeImage(100, 100, [](int x, int) { return x < 50 ? kRed : kBlue; }));
        // The cell number is row times three plus column: pixel (250, 150) gives 1 * 3 + 2 = 5,
        // the last colour. A wrong row or column therefore shows up as a different colour.
        Put("Animation\\sheet.png",
            MakeImage(300, 200, [](int x, int y) { return kCellColors[(y / 100) * 3 + x / 100]; }));
        m_tree.Put("Texture\\Animation\\sheet.frm",
                   TestSupport::FrameListBytes("sheet.png", 300, 200, 100, 100,
                                               {{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}));
        m_tree.Put("Texture\\Animation\\halves.frm",
                   TestSupport::FrameListBytes("halves.png", 100, 100, 100, 100, {{100, 0}}));
        m_tree.Finish();
    }

    void Put(const std::string& texturePath, const Platform::Image& image) {
        m_tree.Put("Texture\\" + texturePath, image.EncodePng());
    }

    // A board object of a whole 64x64 picture cut to the given cell size.
    Objects::BoardObject* Picture(const std::string& image, float x, float y, int width, int height) {
        // The caller owns the returned object and either hands it to an ObjectManager or keeps it
        // in a unique_ptr.
        auto* object = new Objects::BoardObject();
        object->m_imageName = "UI\\" + image;
        object->m_board.m_width = width;
        object->m_board.m_height = height;
        object->m_x = x;
        object->m_y = y;
        object->m_alpha = 255;
        // Initialize creates the board from the name and cell size, so these are set before it. A
        // missing board is reported as a failure, but the object is still returned.
        object->Initialize();
        EXPECT_NE(object->m_pBoard, nullptr) << image;
        return object;
    }

    Platform::Image DrawManager(Objects::ObjectManager& manager) {
        BeginFrame();
        manager.Draw();
        return EndFrame();
    }

    Platform::Image DrawObject(Objects::Object& object, const Drawing::Matrix* parent = nullptr) {
        BeginFrame();
        object.Draw(parent);
        return EndFrame();
    }

    // Every pixel is white inside [x0, x1] x [y0, y1] and black elsewhere.
    void ExpectWhiteRect(const Platform::Image& image, int x0, int y0, int x1, int y1) {
        // The bounds are inclusive, so a 20x10 picture at (10, 5) is expected as 10..29 x 5..14.
        int wrong = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                // The counter goes up just for mismatching pixels, because && stops at the first
                // false operand. The first five are printed one by one, and the rest are still
                // counted for the check after the loops.
                if (image.Pixel(x, y) != (in ? kWhite : kBlack) && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << image.Pixel(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }

    TestSupport::ResourceTree m_tree{0};
};

TEST_F(ObjectDrawing, TheLayerDecidesWhatIsInFrontNotTheOrderOfAddition) {
    Objects::ObjectManager manager;
    // Red covers x 10..49 and green x 30..69, so x = 40 lies in both and x = 60 in green alone.
    // Red is added first and must still end up on top.
    manager.Add(Picture("red.png", 10, 10, 40, 40), Objects::Layers::Mostfront);
    manager.Add(Picture("green.png", 30, 10, 40, 40), Objects::Layers::BackgroundLower);
    manager.Add(Picture("white.png", 0, 60, 20, 20), Objects::Layers::UI);
    manager.Add(Picture("blue.png", 0, 60, 20, 20), Objects::Layers::UpperFaceLower);  // above UI
    Objects::BoardObject* hidden = Picture("blue.png", 0, 0, 160, 120);
    hidden->m_visible = 2;  // updated, never drawn
    manager.Add(hidden, Objects::Layers::Mostfront);

    const Platform::Image image = DrawManager(manager);
    EXPECT_EQ(image.Pixel(40, 20), kRed);    // both cover it: the front layer wins
    EXPECT_EQ(image.Pixel(60, 20), kGreen);  // only the back one
    EXPECT_EQ(image.Pixel(15, 20), kRed);
    EXPECT_EQ(image.Pixel(10, 70), kBlue);
    EXPECT_EQ(image.Pixel(100, 100), kBlack);

    BeginFrame();
    // This pass leaves out Mostfront, UI and UpperFaceLower: the overlap turns from red to green,
    // and the spot of the white and blue pictures stays black.
    manager.DrawLowerLayers();
    const Platform::Image lower = EndFrame();
    EXPECT_EQ(lower.Pixel(40, 20), kGreen);
    EXPECT_EQ(lower.Pixel(10, 70), kBlack);
}

TEST_F(ObjectDrawing, AnObjectIsTranslatedByPositionPlusOffsetAfterItsParent) {
    std::unique_ptr<Objects::BoardObject> object(Picture("white.png", 10, 5, 20, 10));
    ExpectWhiteRect(DrawObject(*object), 10, 5, 29, 14);

    object->m_offsetX = 2;
    object->m_offsetY = -3;
    // 10 + 2 = 12 and 5 - 3 = 2 give the top left corner; the parent below then adds 100 and 50,
    // which makes 112 and 52.
    ExpectWhiteRect(DrawObject(*object), 12, 2, 31, 11);

    const Drawing::Matrix layout = Drawing::Matrix::Translation(100, 50, 0);
    ExpectWhiteRect(DrawObject(*object, &layout), 112, 52, 131, 61);
}

// The parent is the left operand: it acts on the picture first, and the object's own translation is
// not scaled by it.
TEST_F(ObjectDrawing, AScaledParentActsBeforeTheObjectsOwnTranslation) {
    std::unique_ptr<Objects::BoardObject> object(Picture("white.png", 40, 20, 10, 10));
    const Drawing::Matrix parent = Drawing::Matrix::Scaling(2, 2, 1);
    const Platform::Image image = DrawObject(*object, &parent);
    // Parent first: about 40..59 x 20..39. The other order would give 80..99 x 40..59.
    for (int x = 41; x <= 57; ++x) EXPECT_EQ(image.Pixel(x, 30), kWhite) << x;
    // Samples keep a pixel or two away from the edges, where a scaled picture need not end
    // exactly. Of the points after the loops, two lie just outside the square, and (90, 50) lies
    // where the opposite order would put it.
    for (int y = 21; y <= 37; ++y) EXPECT_EQ(image.Pixel(50, y), kWhite) << y;
    EXPECT_EQ(image.Pixel(38, 30), kBlack);
    EXPECT_EQ(image.Pixel(61, 30), kBlack);
    EXPECT_EQ(image.Pixel(90, 50), kBlack);
}

TEST_F(ObjectDrawing, TheObjectsCornerColoursAndAlphaReachTheBoard) {
    std::unique_ptr<Objects::BoardObject> object(Picture("white.png", 0, 0, 60, 60));
    object->m_colorLeftTop = object->m_colorLeftBottom = 0x80FF0000u;  // its alpha is replaced
    object->m_colorRightTop = object->m_colorRightBottom = 0xFF0000FFu;
    object->m_alpha = 255;
    Platform::Image image = DrawObject(*object);
    // Colours blend across the 60 pixels, so one pixel in from the edge already has about 1.5 / 60
    // of the other colour, roughly 6 of 255. The tolerance of 12 allows for that.
    EXPECT_TRUE(RgbNear(image.Pixel(1, 30), kRed, 12));
    EXPECT_TRUE(RgbNear(image.Pixel(58, 30), kBlue, 12));

    object->m_colorLeftTop = object->m_colorLeftBottom = object->m_colorRightTop =
        object->m_colorRightBottom = kWhite;
    object->m_alpha = 128;
    image = DrawObject(*object);
    EXPECT_TRUE(RgbNear(image.Pixel(30, 30), 0xFF808080u, 3));
}

TEST_F(ObjectDrawing, ASecondInitializeGivesTheFirstBoardBack) {
    std::unique_ptr<Objects::BoardObject> object(Picture("white.png", 0, 0, 10, 10));
    // Picture has already initialized the object once, so this is the second call. Without giving
    // the first board back, the manager would list two.
    object->Initialize();
    EXPECT_EQ(m_manager->Boards().size(), 1u);
    object.reset();
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(ObjectDrawing, ASheetShowsTheCellOfItsFrameRowByRow) {
    Objects::StopMotionAnimation sheet;
    ASSERT_EQ(sheet.Load("sheet"), 1);
    ASSERT_NE(sheet.m_pBoard, nullptr);
    for (int frame = 0; frame < 6; ++frame) {
        // Setting the index is enough to change the picture, since drawing picks the cell: frame 4
        // is column 4 % 3 = 1 of row 4 / 3 = 1. The black pixel at x = 150 shows that the
        // neighbouring cell is not drawn along.
        sheet.m_frameIndex = frame;
        const Platform::Image image = DrawObject(sheet);
        EXPECT_EQ(image.Pixel(50, 50), kCellColors[frame]) << "frame " << frame;
        EXPECT_EQ(image.Pixel(150, 50), kBlack) << "frame " << frame;
    }
    // An index past the frames leaves the last cell shown.
    sheet.m_frameIndex = 6;
    EXPECT_EQ(DrawObject(sheet).Pixel(50, 50), kCellColors[5]);
}

TEST_F(ObjectDrawing, ASheetIsMirroredLeftToRightBeforeTopToBottom) {
    struct Case {
        const char* name;
        int horizontal;
        int vertical;
        uint32_t left;
        uint32_t right;
    };
    const Case cases[] = {
        {"plain", 0, 0, kRed, kBlue},
        {"left to right", 1, 0, kBlue, kRed},
        {"both: left to right wins", 1, 1, kBlue, kRed},
        {"top to bottom keeps the sides", 0, 1, kRed, kBlue},
    };
    for (const Case& c : cases) {
        // A new sheet for each case, so no flip carries over from the one before. The picture is
        // the same from top to bottom, which is why a vertical flip alone leaves both sides as
        // they were.
        Objects::StopMotionAnimation sheet;
        ASSERT_EQ(sheet.Load("halves"), 1);
        sheet.m_flipHorizontal = c.horizontal;
        sheet.m_flipVertical = c.vertical;
        const Platform::Image image = DrawObject(sheet);
        EXPECT_EQ(image.Pixel(10, 50), c.left) << c.name;
        EXPECT_EQ(image.Pixel(90, 50), c.right) << c.name;
    }
}

TEST_F(ObjectDrawing, ASheetPlayedOnceStepsByTheClockAndRestsOnTheFirstFrame) {
    Platform::ManualClock clock(5000);
    Objects::StopMotionAnimation sheet;
    ASSERT_EQ(sheet.Load("sheet"), 1);
    sheet.m_frameTimes.resize(2);  // two frames of 100 ms
    sheet.m_frameCount = 2;
    sheet.m_mode = 2;
    // The first frame is timed from this tick: at 5099 it has run 99 ms and stays, at 5100 it has
    // run 100 ms and gives way. At 5200 the second frame ends, and the index returns to 0 with
    // mode 0, after which the update at 5400 changes nothing.
    sheet.m_lastTick = clock.Now();

    struct Step {
        uint32_t at;
        int frame;
        int mode;
    };
    const Step steps[] = {{5000, 0, 2}, {5099, 0, 2}, {5100, 1, 2}, {5150, 1, 2},
                          {5199, 1, 2}, {5200, 0, 0}, {5400, 0, 0}};
    for (const Step& step : steps) {
        clock.Set(step.at);
        sheet.Update();
        EXPECT_EQ(sheet.m_frameIndex, step.frame) << "at " << step.at;
        EXPECT_EQ(sheet.m_mode, step.mode) << "at " << step.at;
    }
    EXPECT_EQ(DrawObject(sheet).Pixel(50, 50), kCellColors[0]);
}

TEST_F(ObjectDrawing, ALoopingSheetGoesRoundAndSurvivesAClockWrap) {
    // Starting 16 ticks before the 32-bit wrap, the first advance of 100 lands on 84. Unsigned
    // subtraction still gives an elapsed time of 100, whereas comparing the ticks directly would
    // see time run backwards.
    Platform::ManualClock clock(0xFFFFFFF0u);
    Objects::StopMotionAnimation sheet;
    ASSERT_EQ(sheet.Load("sheet"), 1);
    sheet.m_mode = 1;
    sheet.m_lastTick = clock.Now();
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        clock.Advance(100);
        sheet.Update();
        frames.push_back(sheet.m_frameIndex);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(sheet.m_mode, 1);
}

TEST_F(ObjectDrawing, ASecondSheetLoadGivesTheFirstBoardBack) {
    {
        Objects::StopMotionAnimation sheet;
        ASSERT_EQ(sheet.Load("sheet"), 1);
        ASSERT_EQ(sheet.Load("halves"), 1);
        EXPECT_EQ(m_manager->Boards().size(), 1u);
        // Frames add up over loads, six from the first list and one from the second, while the
        // board is replaced.
        EXPECT_EQ(sheet.m_frameCount, 7);
        EXPECT_EQ(DrawObject(sheet).Pixel(10, 50), kRed);  // the board shows the second sheet
    }
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(ObjectDrawing, AMissingSheetPictureFailsTheLoadAndShowsNothing) {
    m_tree.Put("Texture\\Animation\\nopicture.frm",
               TestSupport::FrameListBytes("gone.png", 100, 100, 100, 100, {{1, 0}}));
    Objects::StopMotionAnimation sheet;
    // Load fails as a whole although the frame list can be read, so a sheet can hold frames and no
    // board; code that updates or draws it has to check the board, not the count.
    EXPECT_EQ(sheet.Load("nopicture"), 0);
    EXPECT_EQ(sheet.m_pBoard, nullptr);
    EXPECT_EQ(sheet.m_frameCount, 1);  // the list itself was read
    sheet.m_mode = 1;
    sheet.Update();  // no board: nothing moves
    EXPECT_EQ(sheet.m_frameIndex, 0);
    EXPECT_EQ(DrawObject(sheet).Pixel(50, 50), kBlack);
}

TEST_F(ObjectDrawing, ASheetRowBeyondWhatAnIntHoldsShowsNothing) {
    // Cells of 2^30 rows on a sheet as tall as an int allows: the third row would start at 2^31.
    m_tree.Put("Texture\\Animation\\tall.frm",
               TestSupport::FrameListBytes("sheet.png", 300, INT32_MAX, 100, 1 << 30,
                                           std::vector<std::pair<int32_t, int32_t>>(7, {100, 0})));
    Objects::StopMotionAnimation sheet;
    ASSERT_EQ(sheet.Load("tall"), 1);
    sheet.ShowFrame(3);
    const Platform::QuadVertex second = sheet.m_pBoard->m_pVertex->m_vertices[0];
    EXPECT_GT(second.v, 1.0f);  // the second row, far below the picture
    // With three cells to a row, frame 3 starts at 1 * 2^30 and frame 6 at 2 * 2^30 = 2^31, one
    // more than INT32_MAX. The corner must stay where frame 3 left it.
    sheet.ShowFrame(6);
    EXPECT_EQ(sheet.m_pBoard->m_pVertex->m_vertices[0].v, second.v);
    EXPECT_EQ(sheet.m_pBoard->m_pVertex->m_vertices[0].u, second.u);
}

TEST_F(ObjectDrawing, AnAnimationShowsTheCellOfItsFrameRelativeToItsOwner) {
    Objects::Animation animation;
    // An animation takes the full path of its picture, unlike the board objects above, whose name
    // is relative to the Texture folder.
    animation.m_imageName = m_tree.Files().GetPath(IO::FileManager::Texture) + "Animation\\sheet.png";
    for (int cell = 0; cell < 3; ++cell) {
        auto frame = std::make_unique<Objects::AnimationParts>();
        frame->m_cell.m_u = cell * 100;
        frame->m_cell.m_width = 40;
        frame->m_cell.m_height = 40;
        animation.m_frames.push_back(std::move(frame));
    }
    animation.m_x = 10;
    animation.m_y = 10;
    animation.m_alpha = 255;
    animation.Initialize();
    ASSERT_NE(animation.m_pBoard, nullptr);
    EXPECT_EQ(animation.GetWidth(), 40);

    const Drawing::Matrix owner = Drawing::Matrix::Translation(50, 20, 0);
    animation.m_frameIndex = 2;
    const Platform::Image image = DrawObject(animation, &owner);
    // Position 10 plus the owner's 50 and 20 puts the 40x40 cell at 60..99 x 30..69, so (65, 35)
    // is inside and (55, 25) outside. Frame 2 starts at u = 200, the blue cell.
    EXPECT_EQ(image.Pixel(65, 35), kCellColors[2]);
    EXPECT_EQ(image.Pixel(55, 25), kBlack);
    EXPECT_EQ(animation.m_dirty, 0);
}

TEST_F(ObjectDrawing, AnEventPictureFillsTheGameAndFadesBy16) {
    Objects::ObjectManager manager;
    auto* image = new Objects::EventImage();
    image->SetImage(m_tree.Files().GetPath(IO::FileManager::Texture) + "UI\\red.png");
    ASSERT_NE(image->m_pBoard, nullptr);
    EXPECT_EQ(image->m_pBoard->GetWidth(), m_gameWidth);
    EXPECT_EQ(image->m_pBoard->GetHeight(), m_gameHeight);
    EXPECT_EQ(image->m_fadeStep, 16);
    manager.Add(image, Objects::Layers::EventLower);

    image->m_state = Objects::EventImage::FadingIn;
    // The fade moves one step per update, not by the clock: from 0, 15 steps of 16 make 240, and
    // the sixteenth would make 256 and is held at 255.
    for (int update = 1; update <= 15; ++update) manager.Update();
    EXPECT_EQ(image->m_pBoard->m_pVertex->m_alpha, 240);
    manager.Update();
    EXPECT_EQ(image->m_pBoard->m_pVertex->m_alpha, 255);
    EXPECT_EQ(image->m_state, Objects::EventImage::Still);

    // The picture stretches over the whole game, whatever the parent says.
    const Drawing::Matrix ignored = Drawing::Matrix::Translation(40, 40, 0);
    const Platform::Image picture = DrawObject(*image, &ignored);
    EXPECT_EQ(picture.Pixel(0, 0), kRed);
    EXPECT_EQ(picture.Pixel(m_gameWidth - 1, m_gameHeight - 1), kRed);

    manager.FadeOutEventImages(Objects::Layers::EventLower);
    EXPECT_EQ(image->m_state, Objects::EventImage::FadingOut);
    // 255 - 15 * 16 = 15 is left after fifteen updates, so the picture is still in its manager.
    // The sixteenth reaches 0 and removes it, and from then on the pointer serves just as an
    // address to look up.
    for (int update = 1; update <= 15; ++update) manager.Update();
    EXPECT_EQ(manager.Contains(image), 1);
    manager.Update();
    EXPECT_EQ(manager.Contains(image), 0);
    EXPECT_TRUE(m_manager->Boards().empty());
}

TEST_F(ObjectDrawing, AnEventPictureReplacedGivesItsFirstBoardBack) {
    Objects::EventImage image;
    const std::string folder = m_tree.Files().GetPath(IO::FileManager::Texture);
    image.SetImage(folder + "UI\\red.png");
    image.SetImage(folder + "UI\\blue.png");
    image.SetImage("");  // nothing for an empty path
    EXPECT_EQ(m_manager->Boards().size(), 1u);
    // An event picture starts at alpha 0 and would not show without a fade, so the alpha is set
    // directly.
    image.m_pBoard->m_pVertex->m_alpha = 255;
    EXPECT_EQ(DrawObject(image).Pixel(5, 5), kBlue);
}

TEST_F(ObjectDrawing, AColourBoardFadesBy32AndLeavesItsManagerAfterFadingOut) {
    Objects::ObjectManager manager;
    auto* board = new Objects::ColorBoard();
    board->m_name = "_jumpboard_";
    board->m_pBoard = m_manager->CreateBoard(m_gameWidth, m_gameHeight, 0);
    board->m_pBoard->SetCornerColors(kBlack, kBlack, kBlack, kBlack, 1);
    board->m_pBoard->m_pVertex->m_alpha = 0;
    board->m_state = Objects::ColorBoard::FadingIn;
    manager.Add(board, Objects::Layers::Mostfront);

    std::vector<int> alphas;
    for (int update = 0; update < 8; ++update) {
        manager.Update();
        alphas.push_back(board->m_pBoard->m_pVertex->m_alpha);
    }
    // Eight steps of 32 would end at 256; the last value is held at 255. Fading out from 255
    // therefore leaves 255 - 7 * 32 = 31 before the last step.
    EXPECT_EQ(alphas, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 255}));
    EXPECT_EQ(board->m_state, Objects::ColorBoard::Still);

    board->m_state = Objects::ColorBoard::FadingOut;
    for (int update = 0; update < 7; ++update) manager.Update();
    EXPECT_EQ(board->m_pBoard->m_pVertex->m_alpha, 31);
    EXPECT_EQ(manager.Contains(board), 1);
    manager.Update();  // 31 -> 0: the last step queues it
    EXPECT_EQ(manager.Contains(board), 0);
    EXPECT_TRUE(m_manager->Boards().empty());
}

}  // namespace
