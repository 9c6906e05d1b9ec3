// The fixed and the movable camera: their matrices and what they do to drawn frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/drawing/MovableCamera.h"
#include "tests/support/DrawingFixture.h"

namespace {

// Where a game point lands in normalised device coordinates under the camera.
void Project(const Drawing::Camera& camera, float x, float y, float* nx, float* ny) {
    (camera.m_view * camera.m_projection).TransformPoint(x, y, 0.0f, nx, ny, nullptr);
}

// PanTo only stores the move; UpdatePan carries it out. The offset after step k of 10 is 100 * (1
// - (1 - k/10)^2), so it starts fast and slows down: k = 1 gives 19, k = 5 gives 75, k = 10 gives
// 100. Step 0 counts as an update too, so ten frames take eleven calls.
TEST(MovableCamera, PanEasesInOverItsFramesPlusOne) {
    Drawing::MovableCamera camera;
    camera.Initialize(1024, 576);
    camera.PanTo(100, 0, 10);
    std::vector<int> xs;
    for (int update = 0; update < 12; ++update) {
        camera.UpdatePan();
        xs.push_back(static_cast<int>(std::lround(camera.m_panX)));
    }
    // The twelfth value repeats 100: an update after the end leaves the offset at its target.
    EXPECT_EQ(xs, (std::vector<int>{0, 19, 36, 51, 64, 75, 84, 91, 96, 99, 100, 100}));
    // -1 marks that no pan is under way; 0 cannot serve for that, because a pan of zero frames is
    // a real request.
    EXPECT_EQ(camera.m_panFrames, -1);
    // The view shows (100, 0) at the top-left corner.
    float nx = 0;
    float ny = 0;
    Project(camera, 100.0f, 0.0f, &nx, &ny);
    EXPECT_NEAR(nx, -1.0f, 1e-5);
    EXPECT_NEAR(ny, 1.0f, 1e-5);
}

TEST(MovableCamera, ZoomNarrowsTheViewAboutTheCentre) {
    Drawing::MovableCamera camera;
    camera.Initialize(1024, 576);
    camera.ZoomTo(2.0f, 10);
    // Eleven updates for ten frames, as with the pan.
    for (int update = 0; update < 11; ++update) camera.UpdateZoom();
    EXPECT_FLOAT_EQ(camera.m_zoomScale, 2.0f);
    // Left 256, right 768, top 144, bottom 432.
    float nx = 0;
    float ny = 0;
    // Twice the scale shows half the width and height about (512, 288): 512 / 2 = 256 to either
    // side and 288 / 2 = 144 up and down. Two opposite corners are enough to fix both the scale
    // and the centre.
    Project(camera, 256.0f, 144.0f, &nx, &ny);
    EXPECT_NEAR(nx, -1.0f, 1e-5);
    EXPECT_NEAR(ny, 1.0f, 1e-5);
    Project(camera, 768.0f, 432.0f, &nx, &ny);
    EXPECT_NEAR(nx, 1.0f, 1e-5);
    EXPECT_NEAR(ny, -1.0f, 1e-5);
}

TEST(MovableCamera, FrameCountsZeroJumpAndNegativeNeverApply) {
    struct Case {
        const char* name;
        int frames;
        float expectedX, expectedScale;
    };
    const Case cases[] = {
        {"zero frames jump at the next update", 0, 40.0f, 3.0f},
        {"negative frames are stored but never applied", -2, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::MovableCamera camera;
        camera.Initialize(200, 100);
        camera.PanTo(40, 10, c.frames);
        camera.ZoomTo(3.0f, c.frames);
        // One update is all that either case gets, so the zero-frame move must arrive in it at
        // once.
        camera.UpdatePan();
        camera.UpdateZoom();
        EXPECT_FLOAT_EQ(camera.m_panX, c.expectedX);
        EXPECT_FLOAT_EQ(camera.m_zoomScale, c.expectedScale);
        // The target is stored in both cases, so for negative frames it differs from m_panX, which
        // stays at 0.
        EXPECT_FLOAT_EQ(camera.m_panTargetX, 40.0f);
    }
}

// A refused scale must leave no trace: the target, the frame counter and the projection all stay
// as Initialize set them, for a jump as well as for a zoom over frames.
TEST(MovableCamera, ZoomOfZeroOrBelowIsIgnored) {
    for (float scale : {0.0f, -1.5f}) {
        SCOPED_TRACE(scale);
        Drawing::MovableCamera camera;
        camera.Initialize(200, 100);
        const Drawing::Matrix before = camera.m_projection;
        camera.ZoomTo(scale, 0);
        camera.ZoomTo(scale, 4);
        // Six updates are one more than a four-frame zoom would need, so a zoom wrongly accepted
        // would have reached its end by now.
        for (int i = 0; i < 6; ++i) camera.UpdateZoom();
        EXPECT_FLOAT_EQ(camera.m_zoomScale, 1.0f);
        EXPECT_FLOAT_EQ(camera.m_zoomTarget, 1.0f);
        EXPECT_EQ(camera.m_zoomFrames, -1);
        EXPECT_TRUE(camera.m_projection == before);
    }
}

TEST(MovableCamera, ResetViewReturnsToTheWholePicture) {
    Drawing::MovableCamera camera;
    camera.Initialize(200, 100);
    camera.PanTo(30, 20, 0);
    camera.ZoomTo(2.0f, 0);
    // The zero-frame moves arrive here, so the reset starts from a view that is really panned and
    // zoomed.
    camera.UpdatePan();
    camera.UpdateZoom();
    camera.ResetView(3);
    // Three frames plus one: ResetView eases back in the same number of updates as PanTo and
    // ZoomTo.
    for (int i = 0; i < 4; ++i) {
        camera.UpdatePan();
        camera.UpdateZoom();
    }
    EXPECT_FLOAT_EQ(camera.m_panX, 0.0f);
    EXPECT_FLOAT_EQ(camera.m_panY, 0.0f);
    EXPECT_FLOAT_EQ(camera.m_zoomScale, 1.0f);
    float nx = 0;
    float ny = 0;
    // The bottom-right corner of the 200 by 100 picture is back at the bottom-right corner of the
    // view.
    Project(camera, 200.0f, 100.0f, &nx, &ny);
    EXPECT_NEAR(nx, 1.0f, 1e-5);
    EXPECT_NEAR(ny, -1.0f, 1e-5);
}

class CameraFrames : public TestSupport::DrawingFixture {
protected:
    Drawing::TextureBoard* WhiteBoard(int x, int y, int size) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(size, size, 0);
        board->m_x = x;
        board->m_y = y;
        return board;
    }
    // The smallest rectangle holding every lit pixel.
    static void LitBounds(const Platform::Image& image, int* x0, int* y0, int* x1, int* y1) {
        *x0 = *y0 = 1 << 20;
        *x1 = *y1 = -1;
        // Alpha is masked out, so opaque black counts as unlit. The bounds include the last lit
        // pixel, and a picture with none leaves x1 and y1 at -1, below x0 and y0.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if ((image.Pixel(x, y) & 0xFFFFFFu) != 0) {
                    *x0 = std::min(*x0, x);
                    *y0 = std::min(*y0, y);
                    *x1 = std::max(*x1, x);
                    *y1 = std::max(*y1, y);
                }
    }
    // Draws the board alone in a frame of its own and returns the picture; the camera is applied
    // before the draw so that the board is placed by it.
    Platform::Image Through(const Drawing::Camera& camera, Drawing::TextureBoard* board) {
        BeginFrame();
        camera.Apply(Device());
        board->Draw();
        return EndFrame();
    }
};

TEST_F(CameraFrames, PanAndZoomMoveTheDrawnPictureFixedCameraDoesNot) {
    Drawing::TextureBoard* board = WhiteBoard(75, 55, 10);
    Drawing::MovableCamera movable;
    movable.Initialize();
    struct Case {
        const char* name;
        int panX, panY;
        float zoom;
        int x0, y0, x1, y1;
    };
    // Zoom 2.5 about (80, 60) shows x 48..112 and y 36..84: the board's edges 74.5 and 84.5 land on
    // 66.25 and 91.25.
    const Case cases[] = {
        {"at rest", 0, 0, 1.0f, 75, 55, 84, 64},
        {"panned", 30, 20, 1.0f, 45, 35, 54, 44},
        {"zoomed", 0, 0, 2.5f, 67, 47, 91, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movable.Initialize();
        movable.PanTo(c.panX, c.panY, 0);
        movable.ZoomTo(c.zoom, 0);
        movable.UpdatePan();
        movable.UpdateZoom();
        int x0, y0, x1, y1;
        LitBounds(Through(movable, board), &x0, &y0, &x1, &y1);
        // The whole numbers from 66.25 to 91.25 are 67 to 91, hence the zoomed columns. Panning by
        // 30 moves the picture the other way: 75 - 30 = 45.
        EXPECT_EQ(x0, c.x0);
        EXPECT_EQ(y0, c.y0);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        // The fixed camera of the same frame size is untouched by the movable one.
        LitBounds(Through(m_camera, board), &x0, &y0, &x1, &y1);
        EXPECT_EQ(x0, 75);
        EXPECT_EQ(y1, 64);
    }
}

}  // namespace
