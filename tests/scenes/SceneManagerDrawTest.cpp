// The scene manager's frame drawn for real into the game picture and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/RecordingSystemCursor.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kRed;

// Fills the whole game picture with one colour, noting each draw.
class PaintScene : public TestSupport::RecordingScene {
public:
    // The scene holds a plain pointer to the board and a reference to the journal, so both must
    // outlive it. The label and journal are kept here as well as passed to the base, for the Draw
    // entry.
    PaintScene(const std::string& label, std::vector<std::string>& journal, Drawing::TextureBoard* board)
        : RecordingScene(label, journal), m_board(board), m_journal(journal), m_label(label) {}
    using Scenes::Scene::Draw;
    // The board is painted after the base class has drawn, so it covers whatever that put in the
    // picture.
    void Draw(Platform::GraphicsDevice* device) override {
        m_journal.push_back(m_label + ".Draw");
        Scenes::Scene::Draw(device);
        m_board->Draw();
    }

private:
    Drawing::TextureBoard* m_board;
    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Tests create scenes with new and hand them to the manager, which owns them from then on; no test
// deletes one. They step frames by calling Update and Draw themselves.
class SceneManagerDraw : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        manager = std::make_unique<Scenes::SceneManager>();
    }
    void TearDown() override {
        // Released before the base fixture is taken down, because the manager's scenes still point
        // to boards made there.
        manager.reset();
        DrawingFixture::TearDown();
    }

    // The board has the size of the game picture and the same colour in all four corners, so one
    // sampled pixel speaks for the whole picture.
    Drawing::TextureBoard* Plain(uint32_t color) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(m_gameWidth, m_gameHeight, 0);
        board->SetCornerColors(color, color, color, color, 1);
        return board;
    }

    // Samples the captured game picture, not the window; WindowMiddle below reads the window's own
    // pixels.
    uint32_t Middle() {
        Platform::Image image;
        EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
        return image.Pixel(m_gameWidth / 2, m_gameHeight / 2);
    }

    std::vector<std::string> journal;
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(SceneManagerDraw, FirstFrameOnlyResetsTheDevice) {
    auto* scene = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = scene;
    manager->m_bDeviceReady = 0;  // as start-up leaves it
    manager->Draw();
    EXPECT_EQ(manager->m_bDeviceReady, 1);
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), 0u);
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Initialize"), 1u);  // initialised even in a frame not drawn

    manager->Draw();
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), 1u);
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kRed));
}

// A switch between window and full screen between two frames: the next frame resets the device
// instead of drawing, the one after draws again.
TEST_F(SceneManagerDraw, NewPresentationParametersResetTheDeviceAtTheNextFrame) {
    auto* scene = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = scene;
    manager->Draw();
    manager->Draw();
    ASSERT_EQ(manager->m_bDeviceReady, 1);
    // Taken as a starting count, so the test does not depend on how many of the two frames above
    // drew the scene.
    const size_t drawn = TestSupport::CountOf(journal, "A.Draw");
    m_graphics->SetWindowedParameters();
    manager->Draw();
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), drawn);
    // The reset is finished within that one frame, so a single picture is lost and the next Draw
    // adds one to the count.
    EXPECT_EQ(manager->m_bDeviceReady, 1);
    manager->Draw();
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), drawn + 1);
}

TEST_F(SceneManagerDraw, OnlyTheCurrentSceneIsDrawnAndOnlyAfterItsInitialize) {
    auto* a = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = a;
    manager->Update();
    auto* b = new PaintScene("B", journal, Plain(kBlue));
    manager->CallScene(b, a);
    // Drops what A has noted so far. B has had no Update yet, so the Draw below has to initialise
    // it first, and the list must show that order.
    journal.clear();
    manager->Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Initialize", "B.Draw"}));
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kBlue));

    b->ReturnToParent();
    manager->Update();
    manager->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kRed));
}

TEST_F(SceneManagerDraw, NothingIsDrawnWithoutACurrentScene) {
    manager->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kBlack));
}

// The window's own pixels, in the middle of the game picture.
uint32_t WindowMiddle(Platform::GraphicsDevice* device) {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // A failed read gives 0, which is neither the red nor the blue the tests look for, so it shows
    // up as a mismatch.
    if (!device->ReadBackBuffer(&pixels, &width, &height) || width <= 0 || height <= 0) return 0;
    // Rows are stored one after another at 4 bytes a pixel. In a window of 800 by 600 this is (300
    // * 800 + 400) * 4 = 961600. The cast makes the product a size_t instead of an int.
    const size_t at = (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    // The bytes lie in the order blue, green, red. The fourth is ignored and alpha set to full, so
    // 00 00 FF reads as 0xFFFF0000, red.
    return 0xFF000000u | (uint32_t{pixels[at + 2]} << 16) | (uint32_t{pixels[at + 1]} << 8) | pixels[at];
}

// Another window's pixels left in ours, as a covering window leaves them.
void SpoilWindow(Platform::GraphicsDevice* device) {
    // A null target selects the window itself instead of the game picture, which therefore keeps
    // the last frame.
    device->SetRenderTarget(nullptr);
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_TRUE(device->Clear(kBlue));
}

TEST_F(SceneManagerDraw, AnExposedWindowGetsTheLastFrameAgainWithoutDrawingTheScene) {
    auto* scene = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = scene;
    SpoilWindow(Device());
    manager->PresentLastFrame();  // no frame yet: nothing to show
    // The blue is still there, so without a frame the call does not even clear the window.
    EXPECT_TRUE(TestSupport::RgbNear(WindowMiddle(Device()), kBlue));

    manager->Draw();
    SpoilWindow(Device());
    manager->PresentLastFrame();
    EXPECT_TRUE(TestSupport::RgbNear(WindowMiddle(Device()), kRed));
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), 1u);
}

TEST_F(SceneManagerDraw, AStillSceneIsShownOnceAndAgainAtEachExposure) {
    auto* scene = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = scene;
    // From here framesShown counts this test's frames alone.
    Device()->ResetStats();
    for (int frame = 0; frame < 3; ++frame) manager->Draw();
    EXPECT_EQ(TestSupport::CountOf(journal, "A.Draw"), 3u);  // the scene still runs its drawing
    // The second and third pictures equal the first, so they are drawn but not sent to the window
    // again.
    EXPECT_EQ(Device()->GetStats().framesShown, 1u);
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kRed));

    // Two exposures in a row find the same frame both times, and both show it.
    manager->PresentLastFrame();
    manager->PresentLastFrame();
    // One frame from the loop and two exposures make 3. An exposure must show the picture although
    // it has not changed, because the window has lost its pixels.
    EXPECT_EQ(Device()->GetStats().framesShown, 3u);
    EXPECT_TRUE(TestSupport::RgbNear(WindowMiddle(Device()), kRed));
}

TEST_F(SceneManagerDraw, ASceneThatChangesEveryFrameIsShownEveryFrame) {
    Drawing::TextureBoard* board = Plain(kRed);
    auto* scene = new PaintScene("A", journal, board);
    manager->m_pCurrentScene = scene;
    Device()->ResetStats();
    for (int frame = 0; frame < 4; ++frame) {
        // Each frame differs from the one before, so none of the four may be held back as
        // unchanged.
        const uint32_t color = frame % 2 == 0 ? kRed : kBlue;  // a blinking picture
        board->SetCornerColors(color, color, color, color, 1);
        manager->Draw();
        EXPECT_TRUE(TestSupport::RgbNear(Middle(), color)) << "frame " << frame;
    }
    EXPECT_EQ(Device()->GetStats().framesShown, 4u);
}

// Adds the input and a preference with the fade switched on, and runs one whole frame of Red. The
// tests then switch scenes and step the fade with Update, watching the snapshot's alpha and
// whether input is accepted.
class SceneManagerFade : public SceneManagerDraw {
protected:
    void SetUp() override {
        SceneManagerDraw::SetUp();
        input = std::make_unique<Input::InputManager>();
        preference = std::make_unique<Variable::Preference>();
        preference->screenfade = 1;
        red = new PaintScene("Red", journal, Plain(kRed));
        manager->m_pCurrentScene = red;
        manager->Update();
        manager->Draw();  // the finished picture the snapshot is taken from
    }
    void TearDown() override {
        // Goes before the preference and input it works with. The base TearDown resets the same
        // pointer again, which does nothing once it is empty.
        manager.reset();
        preference.reset();
        input.reset();
        SceneManagerDraw::TearDown();
    }

    std::vector<Objects::Object*> Snapshots() const {
        std::vector<Objects::Object*> objects;
        // The snapshot lives in the manager's own fade layer, not in a scene, so it is not tied to
        // the scene being left.
        manager->m_fadeLayer.GetLayerObjects(Scenes::SceneManager::kSnapLayer, objects);
        return objects;
    }
    int SnapshotAlpha() const {
        const auto snapshots = Snapshots();
        // -1 means that there is no snapshot, which keeps a finished fade apart from one that is
        // still there with alpha 0.
        return snapshots.empty() ? -1 : snapshots.back()->m_alpha;
    }

    std::unique_ptr<Input::InputManager> input;
    std::unique_ptr<Variable::Preference> preference;
    PaintScene* red = nullptr;
};

TEST_F(SceneManagerFade, ChangeFadesTheLastPictureOutOverSixteenFramesWithInputClosed) {
    auto* blue = new PaintScene("Blue", journal, Plain(kBlue));
    input->m_bAcceptInput = 1;
    manager->ChangeScene(red, blue);
    // The switch closes the input at once, before any Update, and the snapshot is there just as
    // early.
    EXPECT_EQ(input->m_bAcceptInput, 0);
    const auto snapshots = Snapshots();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0]->m_name, "__SnapScene__");
    EXPECT_NE(dynamic_cast<Objects::BoardObject*>(snapshots[0]), nullptr);
    EXPECT_EQ(snapshots[0]->m_alpha, 255);
    manager->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kRed));  // the snapshot covers the new scene

    std::vector<int> alphas;
    std::vector<int> accepts;
    for (int frame = 0; frame < 18; ++frame) {
        input->m_bAcceptInput = 1;  // as a click consumer would find it at the next input dispatch
        manager->Update();
        alphas.push_back(SnapshotAlpha());
        accepts.push_back(input->m_bAcceptInput);
        if (frame == 7) {
            manager->Draw();
            // This is the eighth update: 255 - 8 * 16 = 127. Red keeps 127 of 255, which is 0x7F,
            // and blue shows through with the other 128, 0x80. The tolerance of 3 allows for
            // rounding in the blend.
            EXPECT_TRUE(TestSupport::RgbNear(Middle(), 0xFF7F0080u, 3));  // alpha 127 over blue
        }
    }
    // Alpha falls by 16 with each update, from 239 down to 15 in fifteen of them. The sixteenth
    // would take it below 0 and removes the snapshot; the last two show that it stays away.
    const std::vector<int> expectedAlphas = {239, 223, 207, 191, 175, 159, 143, 127, 111,
                                             95,  79,  63,  47,  31,  15,  -1,  -1,  -1};
    EXPECT_EQ(alphas, expectedAlphas);
    // The change itself closed the input of the frame after it; with the 15 updates after that, the 16
    // fade frames hear nothing, and the frame after the last hears the player again.
    const std::vector<int> expectedAccepts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(accepts, expectedAccepts);
    manager->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kBlue));
}

TEST_F(SceneManagerFade, CallAndReturnFadeToo) {
    auto* blue = new PaintScene("Blue", journal, Plain(kBlue));
    manager->CallScene(blue, red);
    EXPECT_EQ(SnapshotAlpha(), 255);
    for (int frame = 0; frame < 16; ++frame) manager->Update();
    EXPECT_EQ(SnapshotAlpha(), -1);
    // Puts Blue in the game picture, so the return has a finished picture of it to fade from.
    manager->Draw();
    blue->ReturnToParent();
    EXPECT_EQ(SnapshotAlpha(), 255);
    manager->Update();
    EXPECT_EQ(input->m_bAcceptInput, 0);
}

TEST_F(SceneManagerFade, SwitchesInOneFrameKeepOneSnapshot) {
    auto* blue = new PaintScene("Blue", journal, Plain(kBlue));
    auto* other = new PaintScene("Other", journal, Plain(kBlue));
    input->m_bAcceptInput = 1;
    manager->CallScene(blue, red);
    manager->ChangeScene(blue, other);
    // The second switch must not stack another snapshot on the first.
    EXPECT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(input->m_bAcceptInput, 0);  // the first fade frame's input
    // Starts at 1 for the frame the switch itself closed; the 15 closing updates bring it to 16.
    int closedFrames = 1;
    // Runs well beyond 16 frames, so a second fade following the first would raise the count.
    for (int frame = 0; frame < 40; ++frame) {
        input->m_bAcceptInput = 1;
        manager->Update();
        closedFrames += input->m_bAcceptInput == 0 ? 1 : 0;
    }
    EXPECT_EQ(closedFrames, 16);
}

TEST_F(SceneManagerFade, WithScreenFadeOffSwitchesAreImmediate) {
    // Turned off after SetUp has run with it on, so the manager has to look at the preference when
    // it switches.
    preference->screenfade = 0;
    auto* blue = new PaintScene("Blue", journal, Plain(kBlue));
    manager->ChangeScene(red, blue);
    EXPECT_TRUE(Snapshots().empty());
    manager->Update();
    EXPECT_EQ(input->m_bAcceptInput, 1);
    manager->Draw();
    EXPECT_TRUE(TestSupport::RgbNear(Middle(), kBlue));
}

TEST_F(SceneManagerDraw, TheCursorPictureIsDrawnOverTheFinishedFrameAtThePointer) {
    Input::InputManager input;
    auto devices = std::make_unique<TestSupport::FakeInputDevices>();
    // The devices are moved into the input below; this plain pointer lets the test go on moving
    // the mouse and is valid while the input lives.
    TestSupport::FakeInputDevices* mouse = devices.get();
    input.Initialize(std::move(devices));
    Variable::Preference preference;
    preference.designcursor = 1;
    TestSupport::RecordingSystemCursor::State system;
    auto* cursor = new Input::MouseDecorater(std::make_unique<TestSupport::RecordingSystemCursor>(&system));
    // The order matters, since a cursor kind picks its picture from this list: the green one shows
    // at first and Hand picks the second, blue.
    for (uint32_t color : {TestSupport::kGreen, kBlue}) {
        auto* image = new Objects::BoardObject();
        image->m_pBoard = m_manager->CreateBoard(6, 6, 0);
        // A board object paints its board with its own corner colours.
        image->m_colorLeftTop = image->m_colorLeftBottom = image->m_colorRightTop =
            image->m_colorRightBottom = color;
        image->m_alpha = 255;
        cursor->m_images.push_back(image);
    }
    manager->m_pCurrentScene = new PaintScene("A", journal, Plain(kRed));
    std::vector<uint32_t> seen;
    // Reads the window's pixels, because the cursor is drawn over the finished frame. The lambda
    // holds references to locals of this test, so the manager must not draw once they are gone.
    manager->m_backBufferObserver = [&](Platform::GraphicsDevice* device) {
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(device->ReadBackBuffer(&pixels, &width, &height));
        auto at = [&](int x, int y) {
            uint32_t argb;
            // Copies the four bytes as one number; on a little-endian machine blue, green, red,
            // alpha become 0xAARRGGBB, the layout of the colour constants.
            std::memcpy(&argb, &pixels[(static_cast<size_t>(y) * width + x) * 4], 4);
            return argb | 0xFF000000u;
        };
        // One point lies 22 pixels above the pointer, the other 2 below. With the pointer at (40,
        // 50) these are (42, 28), inside the cursor picture, and (42, 52), which a picture 6
        // pixels high cannot reach as well, so the scene's red shows.
        seen = {at(mouse->pointerX + 2, mouse->pointerY - 22), at(mouse->pointerX + 2, mouse->pointerY + 2)};
    };
    mouse->pointerX = 40;
    mouse->pointerY = 50;
    manager->Update();
    manager->Draw();
    EXPECT_EQ(seen, (std::vector<uint32_t>{TestSupport::kGreen, kRed}));

    // The kind asked while the scene handled the frame's input shows in that frame.
    mouse->pointerX = 100;
    mouse->pointerY = 70;
    manager->Update();
    cursor->SetKind(Input::MouseDecorater::Hand);
    manager->Draw();
    EXPECT_EQ(seen, (std::vector<uint32_t>{kBlue, kRed}));
    // The manager goes first, while the cursor and the locals its observer refers to still exist.
    // The cursor was made with new here and is deleted by hand.
    manager.reset();
    delete cursor;
}

}  // namespace
