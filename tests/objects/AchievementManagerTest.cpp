// Notice banners: one at a time slides in from the game's right edge, holds, fades out; then the next.
#include <gtest/gtest.h>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/AchievementManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/ResourceTree.h"

namespace {

using TestSupport::kRed;

class Banners : public TestSupport::DrawingFixture {
protected:
    // A game narrower than the usual 1024, so that the width must come from the graphics object.
    Banners() : TestSupport::DrawingFixture(400, 120) {}

    void SetUp() override {
        DrawingFixture::SetUp();
        m_tree.Put("Texture\\Adv\\gallery.png",
                   TestSupport::MakeImage(100, 20, [](int, int) { return kRed; }).EncodePng());
        m_tree.Put("Texture\\Adv\\music.png",
                   TestSupport::MakeImage(60, 20, [](int, int) { return TestSupport::kBlue; }).EncodePng());
        m_tree.Finish();
    }

    TestSupport::ResourceTree m_tree{0};
    GameData::AchievementManager m_banners;
};

TEST_F(Banners, SlidesInHoldsFadesOutThenTheNextStarts) {
    m_banners.Push("gallery");
    m_banners.Push("music");
    ASSERT_EQ(m_banners.m_banners.size(), 2u);
    Drawing::TextureBoard* first = m_banners.m_banners.front()->m_pBoard;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_x, 400);
    EXPECT_EQ(first->m_y, 64);

    std::vector<int> xs;
    for (int i = 0; i < 32; ++i) {
        m_banners.Update();
        xs.push_back(first->m_x);
    }
    EXPECT_EQ(xs.front(), 400);
    EXPECT_LT(xs[15], 400 - 50);  // eased out: most of the way at half time
    EXPECT_NEAR(xs.back(), 300, 2);
    EXPECT_EQ(m_banners.m_banners.front()->m_phase, 1);

    BeginFrame();
    m_banners.Draw();
    const Platform::Image frame = EndFrame();
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(xs.back() + 50, 74), kRed));
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(xs.back() - 5, 74), TestSupport::kBlack));

    for (int i = 0; i < 61; ++i) m_banners.Update();
    EXPECT_EQ(m_banners.m_banners.front()->m_phase, 2);
    EXPECT_EQ(first->m_pVertex->m_alpha, 255);
    for (int i = 0; i < 12; ++i) m_banners.Update();
    EXPECT_EQ(first->m_pVertex->m_alpha, 15);
    ASSERT_EQ(m_banners.m_banners.size(), 2u);
    m_banners.Update();  // the 13th fade frame ends it
    ASSERT_EQ(m_banners.m_banners.size(), 1u);

    // The second waited at the edge and starts its slide now.
    Drawing::TextureBoard* second = m_banners.m_banners.front()->m_pBoard;
    EXPECT_EQ(second->m_x, 400);
    for (int i = 0; i < 32; ++i) m_banners.Update();
    EXPECT_NEAR(second->m_x, 340, 2);
}

TEST_F(Banners, MissingPictureIsDroppedAtItsFirstUpdateAndClearEmptiesTheQueue) {
    m_banners.Push("nothing_here");
    m_banners.Push("gallery");
    EXPECT_EQ(m_banners.m_banners.front()->m_pBoard, nullptr);
    BeginFrame();
    m_banners.Draw();  // nothing to draw, nothing drawn
    EXPECT_TRUE(TestSupport::RgbNear(EndFrame().Pixel(350, 74), TestSupport::kBlack));
    m_banners.Update();
    ASSERT_EQ(m_banners.m_banners.size(), 1u);
    EXPECT_NE(m_banners.m_banners.front()->m_pBoard, nullptr);
    const size_t boards = m_manager->Boards().size();
    m_banners.Clear();
    EXPECT_TRUE(m_banners.m_banners.empty());
    EXPECT_EQ(m_manager->Boards().size(), boards - 1);
}

}  // namespace
