// The blur drawn for real: eight copies of each picture of a layer, two pixels off towards each
// neighbour, fading in to 40, staying, and fading out after an "off" on the same layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/effects/overlays/BlurEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

namespace Layers = Objects::Layers;
using TestSupport::kBlack;
using TestSupport::RgbNear;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kWidth = 160;
constexpr int kHeight = 120;

class Blur : public TestSupport::EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
        // Left half white, right half black: the edge at x = 80 shows the shifted copies.
        Platform::Image picture(kWidth, kHeight, kBlack);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth / 2; ++x) picture.SetPixel(x, y, kWhite);
        m_resources->Put("Texture\\Background\\edge.png", picture.EncodePng());
    }

    Objects::BoardObject* PlacePicture(int layer) {
        auto* picture = new Objects::BoardObject();
        picture->m_name = "edge";
        picture->m_imageName = "Background\\edge.png";
        picture->m_board.m_width = kWidth;
        picture->m_board.m_height = kHeight;
        picture->m_alpha = 255;
        picture->Initialize();
        m_scene->m_objectManager.Add(picture, layer);
        return picture;
    }

    Effects::BlurEffect* TheBlur() const { return dynamic_cast<Effects::BlurEffect*>(Running("ぼかし")); }

    int BlursInLayer(int layer) const {
        int count = 0;
        for (const std::string& name : LayerNames(layer)) count += name == "ぼかし";
        return count;
    }
};

// A grey level after copies of the given levels are laid over `level` in order, each at `alpha`.
double Layered(double level, std::initializer_list<int> copies, int alpha) {
    for (int copy : copies) level = copy * alpha / 255.0 + level * (1.0 - alpha / 255.0);
    return level;
}

// The picture's white column just left of the edge, where three of the eight copies (those shifted
// right) show black, and the black column just right of it, where three show white. The copies'
// order: (-1, 1), (0, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (0, -1), (1, -1).
uint32_t Grey(double level) {
    const auto v = static_cast<uint32_t>(std::lround(level));
    return 0xFF000000u | v << 16 | v << 8 | v;
}
uint32_t LeftOfEdge(int alpha) {
    return Grey(Layered(255, {255, 255, 0, 255, 0, 255, 255, 0}, alpha));
}
uint32_t RightOfEdge(int alpha) {
    return Grey(Layered(0, {255, 0, 0, 255, 0, 255, 0, 0}, alpha));
}

TEST_F(Blur, CopiesFadeInTo40StayAndFadeOutAfterOffThenTheBlurEnds) {
    PlacePicture(Layers::BackgroundUpper);
    ASSERT_EQ(StartAt("ぼかし", "背景上"), Effects::EffectManager::StartResult::Started);
    Effects::BlurEffect* blur = TheBlur();
    ASSERT_NE(blur, nullptr);
    ASSERT_EQ(blur->m_copies.size(), 8u);
    EXPECT_EQ(blur->GetLayer(), Layers::BackgroundUpper);

    struct Moment {
        int frames;  // updates since the last moment
        int alpha;
        int state;
    };
    // Opacity 1, 2, ... 39, then 40 on the fortieth update, and no change while it stays.
    for (const Moment& m :
         {Moment{1, 1, 1}, Moment{19, 20, 1}, Moment{19, 39, 1}, Moment{1, 40, 2}, Moment{200, 40, 2}}) {
        Frames(m.frames);
        SCOPED_TRACE(m.alpha);
        ASSERT_EQ(blur->m_state, m.state);
        for (Drawing::TextureBoard* copy : blur->m_copies) ASSERT_EQ(copy->m_pVertex->m_alpha, m.alpha);
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(79, 60), LeftOfEdge(m.alpha), 3));
        EXPECT_TRUE(RgbNear(picture.Pixel(81, 60), RightOfEdge(m.alpha), 3));
        // Away from the edge every copy shows the same: nothing changes.
        EXPECT_TRUE(RgbNear(picture.Pixel(40, 60), kWhite, 2));
        EXPECT_TRUE(RgbNear(picture.Pixel(120, 60), kBlack, 2));
        // At the left border the copies shifted left wrap round to the picture's black right edge.
        EXPECT_TRUE(RgbNear(picture.Pixel(0, 60),
                            Grey(Layered(255, {0, 255, 255, 0, 255, 0, 255, 255}, m.alpha)), 3));
    }

    // The request itself makes no copies and is gone at once; the blur fades from 39.
    ASSERT_EQ(StartAt("ぼかし", "背景上", "off"), Effects::EffectManager::StartResult::Started);
    EXPECT_EQ(BlursInLayer(Layers::BackgroundUpper), 2);
    Frame();
    EXPECT_EQ(BlursInLayer(Layers::BackgroundUpper), 1);
    ASSERT_EQ(TheBlur(), blur);
    EXPECT_EQ(blur->m_state, Effects::BlurEffect::FadingOut);
    EXPECT_EQ(blur->m_copies[0]->m_pVertex->m_alpha, 39);
    EXPECT_TRUE(RgbNear(Picture().Pixel(79, 60), LeftOfEdge(39), 3));
    Frames(38);
    EXPECT_EQ(blur->m_copies[0]->m_pVertex->m_alpha, 1);
    Frame();  // the fortieth: faded out, the copies keep 1
    EXPECT_EQ(blur->m_state, Effects::BlurEffect::FadedOut);
    EXPECT_EQ(blur->m_copies[0]->m_pVertex->m_alpha, 1);
    ASSERT_NE(TheBlur(), nullptr);
    Frame();
    EXPECT_EQ(TheBlur(), nullptr);
    EXPECT_TRUE(RgbNear(Picture().Pixel(79, 60), kWhite, 1));
    EXPECT_EQ(BoardsBesideBackground(), 1u);  // the picture's own board
}

TEST_F(Blur, OffWhileFadingInFadesOutFrom39) {
    PlacePicture(Layers::BackgroundUpper);
    StartAt("ぼかし", "背景上");
    Effects::BlurEffect* blur = TheBlur();
    ASSERT_NE(blur, nullptr);
    Frames(10);
    StartAt("ぼかし", "背景上", "off");
    Frame();
    EXPECT_EQ(blur->m_copies.back()->m_pVertex->m_alpha, 39);
    Frames(40);
    EXPECT_EQ(TheBlur(), nullptr);
}

TEST_F(Blur, TwoPicturesGiveSixteenCopiesFadingTogether) {
    PlacePicture(Layers::BackgroundUpper);
    PlacePicture(Layers::BackgroundUpper);
    StartAt("ぼかし", "背景上");
    Effects::BlurEffect* blur = TheBlur();
    ASSERT_NE(blur, nullptr);
    ASSERT_EQ(blur->m_copies.size(), 16u);
    Frames(25);
    for (Drawing::TextureBoard* copy : blur->m_copies) EXPECT_EQ(copy->m_pVertex->m_alpha, 25);
}

// Nothing to blur, nothing to stop, or no such layer: the effect goes at once, and only the unknown
// layer is worth a log line.
TEST_F(Blur, RequestsWithNothingToDoEndAtOnce) {
    struct Case {
        const char* position;
        const char* argument;
        bool logged;
    };
    for (const Case& c : {Case{"背景上", "", false}, Case{"背景上", "off", false},
                          Case{"どこにもない", "", true}, Case{"", "off", true}}) {
        SCOPED_TRACE(std::string(c.position) + "/" + c.argument);
        TestSupport::LogCapture log;
        StartAt("ぼかし", c.position, c.argument);
        Frame();
        EXPECT_EQ(Running("ぼかし"), nullptr);
        EXPECT_EQ(log.Contains("ぼかし"), c.logged);
    }
    // The untextured background of layer 0 has no picture to copy.
    StartAt("ぼかし", "背景下");
    Frame();
    EXPECT_EQ(Running("ぼかし"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The copies share the picture, so the picture going first leaves them showing it.
TEST_F(Blur, APictureDeletedUnderTheBlurLeavesTheCopiesWhole) {
    Objects::BoardObject* picture = PlacePicture(Layers::BackgroundUpper);
    StartAt("ぼかし", "背景上");
    Frames(45);
    m_scene->m_objectManager.Remove(picture, Layers::BackgroundUpper);
    delete picture;
    Frame();
    const Platform::Image shown = Picture();
    EXPECT_TRUE(
        RgbNear(shown.Pixel(40, 60), Grey(Layered(0, {255, 255, 255, 255, 255, 255, 255, 255}, 40)), 4));
}

}  // namespace
