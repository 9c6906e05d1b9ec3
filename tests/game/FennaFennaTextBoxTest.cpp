// The game's message window: slanted button regions, the affection gauge and its flash.
#include <gtest/gtest.h>

#include "engine/objects/BoardObject.h"
#include "game/objects/FennaFennaTextBox.h"
#include "tests/objects/TextBoxFixture.h"

namespace {

// The gauge picture's seven cells, top (full) to bottom (empty).
constexpr uint32_t kCellColors[7] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u,
                                     0xFF00FFFFu, 0xFFFF00FFu, 0xFF808080u};

// Sets up the game's box from a layout holding one slanted button and one gauge board, so a test
// can set a life value and read the result back as a pixel.
class GameTextBox : public ObjectsTest::TextBoxFixture {
protected:
    void SetUp() override {
        TextBoxFixture::SetUp();
        // The picture is 322 pixels high, seven cells of 46, so y / 46 runs from 0 to 6 and stays
        // inside kCellColors.
        PutImage("UI\\gauge.png",
                 TestSupport::MakeImage(100, 322, [](int, int y) { return kCellColors[y / 46]; }));
        // The layout has to be in the tree before Setup asks for it by name. The board's cell is
        // 100 by 46, one gauge cell.
        m_tree.Put("Layout\\tb_fenna.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "button", "file": "tb_button.qmobj#tbU_QSAVE", "x": 510, "y": 400},
            {"type": "board", "name": "player_life", "image": "gauge.png", "cell": [0, 0, 100, 46], "x": 300, "y": 200}]})"));
        PutSoundEffect("loveup");
        m_settings.System.LoveUpSe = "loveup";
        m_box.m_name = "dialogue";
        m_box.SetConductor(&m_conductor);
        m_box.Setup("tb_fenna", "");
        m_box.ShowNow();
    }
    // The sampled point lies 50 right of and 20 below the gauge's corner at (300, 200), well
    // inside the cell drawn there.
    uint32_t GaugePixel() {
        m_box.Update();
        BeginFrame();
        m_box.Draw();
        return EndFrame().Pixel(350, 220);
    }

    Objects::FennaFennaTextBox m_box;
};

TEST(GaugeLevel, ValuesMapToTheSevenCells) {
    struct Case {
        int value;
        int level;
    };
    // Both sides of each step are tried. From 1 to 99 the levels fit value / 20 + 1: 39 gives 2
    // and 99 gives 5. Zero and below stay at 0, 100 and above at 6.
    const Case cases[] = {{0, 0},  {1, 1},   {19, 1},  {20, 2},  {39, 2},  {80, 5},
                          {99, 5}, {100, 6}, {150, 6}, {-10, 0}, {-30, 0}, {-50, 0}};
    for (const Case& c : cases) EXPECT_EQ(Objects::FennaFennaTextBox::LifeLevel(c.value), c.level) << c.value;
}

TEST_F(GameTextBox, GaugeShowsTheCellOfItsLevel) {
    for (int value : {0, 50, 100}) {
        m_box.SetLife(value, 0, 0);
        const int level = Objects::FennaFennaTextBox::LifeLevel(value);
        // The picture runs from full to empty while levels rise, hence 6 - level: 100 is level 6
        // and shows cell 0, 0 is level 0 and shows cell 6.
        EXPECT_TRUE(TestSupport::RgbNear(GaugePixel(), kCellColors[6 - level])) << value;
    }
    EXPECT_EQ(m_box.m_flashing, 0);
    EXPECT_FALSE(IsPlaying("loveup"));
}

TEST_F(GameTextBox, FlashGrowsAndFadesOverTwentySixUpdatesAndRestarts) {
    ASSERT_NE(m_box.m_pFlashBoard, nullptr);
    EXPECT_EQ(m_box.m_pFlashBoard->m_x, 300);  // at the gauge part
    m_box.SetLife(50, 1, 1);
    EXPECT_TRUE(IsPlaying("loveup"));
    EXPECT_EQ(m_box.m_flashing, 1);
    // Alpha falls by 10 an update, so ten updates take it from 255 to 155. After 25 it would be 5,
    // still flashing, and the 26th ends it.
    for (int i = 0; i < 10; ++i) m_box.Update();
    EXPECT_EQ(m_box.m_pFlashBoard->m_pVertex->m_alpha, 155);
    m_box.SetLife(60, 1, 0);  // a second rise starts over
    EXPECT_EQ(m_box.m_pFlashBoard->m_pVertex->m_alpha, 255);
    EXPECT_EQ(m_box.m_pFlashBoard->m_scale, 1.0f);
    for (int i = 0; i < 25; ++i) m_box.Update();
    EXPECT_EQ(m_box.m_flashing, 1);
    m_box.Update();
    EXPECT_EQ(m_box.m_flashing, 0);
    EXPECT_NEAR(m_box.m_pFlashBoard->m_scale, 2.25f, 1e-4);
    // Counted before Finalize, which must take the flash board out of the manager as well as clear
    // the pointer.
    const size_t boards = m_manager->Boards().size();
    m_box.Finalize();
    EXPECT_EQ(m_box.m_pFlashBoard, nullptr);
    EXPECT_LT(m_manager->Boards().size(), boards);
}

TEST_F(GameTextBox, SlantedButtonTakesOnlyPointsInsideItsShape) {
    Controls::Button* button = m_box.FindButton("tbU_QSAVE");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->m_region);
    GaugePixel();  // a draw gives the button its alpha
    EXPECT_EQ(button->HitTest({555, 420}), 1);
    EXPECT_EQ(button->HitTest({545, 406}), 0);  // inside the rectangle, above the slant
    EXPECT_EQ(button->HitTest({700, 420}), 0);
}

TEST_F(GameTextBox, WithoutAGaugeSetLifeDoesNothing) {
    Objects::FennaFennaTextBox plain;
    plain.m_name = "dialogue";
    plain.Setup("tb_main", "tb_icon");
    EXPECT_EQ(plain.m_pFlashBoard, nullptr);
    // The same flags start the flash and the sound on a box with a gauge; here the missing flash
    // board must stop both.
    plain.SetLife(50, 1, 1);
    EXPECT_EQ(plain.m_flashing, 0);
    EXPECT_FALSE(IsPlaying("loveup"));
}

}  // namespace
