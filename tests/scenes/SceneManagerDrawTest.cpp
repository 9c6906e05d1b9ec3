// The scene manager's frame drawn for real into the game picture and read back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/RecordingScene.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Fills the whole game picture with one colour, noting each draw.
class PaintScene : public TestSupport::RecordingScene {
public:
    PaintScene(const std::string& label, std::vector<std::string>& journal, Drawing::TextureBoard* board)
        : RecordingScene(label, journal), m_board(board), m_journal(journal), m_label(label) {}
    using Scenes::Scene::Draw;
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

class SceneManagerDraw : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        manager = std::make_unique<Scenes::SceneManager>();
    }
    void TearDown() override {
        manager.reset();
        DrawingFixture::TearDown();
    }

    Drawing::TextureBoard* Plain(uint32_t color) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(m_gameWidth, m_gameHeight, 0);
        board->SetCornerColors(color, color, color, color, 1);
        return board;
    }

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

TEST_F(SceneManagerDraw, OnlyTheCurrentSceneIsDrawnAndOnlyAfterItsInitialize) {
    auto* a = new PaintScene("A", journal, Plain(kRed));
    manager->m_pCurrentScene = a;
    manager->Update();
    auto* b = new PaintScene("B", journal, Plain(kBlue));
    manager->CallScene(b, a);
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

}  // namespace
