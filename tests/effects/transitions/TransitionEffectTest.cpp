// The rule-image transition drawn for real: its argument checks, and every pixel of every frame against
// the picture the CPU calculator makes of the same picture and rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/effects/transitions/TransitionEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/drawing/TransitionCalculator.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/GraphicsDevice.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;

constexpr const char* kName = "トランジション";

// A picture whose colours and alphas vary in every pixel (transparent and opaque ones included), and a
// rule of every grey level, of sizes that leave part of the picture outside the rule.
Platform::Image MakePicture(int width, int height, bool opaque = false) {
    Platform::Image image(width, height);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 214013u + 2531011u;
            uint32_t alpha = (x + y) % 9 == 0 ? 0u : (x % 7 == 0 ? 255u : (seed >> 16) & 0xFF);
            if (opaque) alpha = 255;
            image.SetPixel(x, y, alpha << 24 | ((x * 5) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | 0x40u);
        }
    return image;
}

Platform::Image MakeRule(int width, int height) {
    Platform::Image image(width, height);
    uint32_t seed = 777;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 214013u + 2531011u;
            const uint32_t grey = (x * 2 + ((seed >> 16) & 0x1F)) & 0xFF;
            image.SetPixel(x, y, 0xFF000000u | grey << 16 | grey << 8 | grey);
        }
    return image;
}

class Transition : public TestSupport::EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        m_scene->SetBackground(kBlack);
        m_picture = MakePicture(150, 100);
        m_rule = MakeRule(120, 110);
        m_resources->Put("Texture\\Effect\\トランジション\\picture.png", m_picture.EncodePng());
        m_resources->Put("Texture\\Effect\\トランジション\\rule.png", m_rule.EncodePng());
        m_resources->Put("Texture\\Effect\\トランジション\\opaque.png",
                         MakePicture(150, 100, true).EncodePng());
    }

    Platform::Image m_picture;
    Platform::Image m_rule;
};

// Every frame shows what the calculator's alpha gives over the black background, to the pixel; the
// effect goes on the frame whose step changes nothing.
TEST_F(Transition, EveryFrameShowsTheCalculatorsPixels) {
    const Platform::Image opaque = MakePicture(150, 100, true);
    struct Case {
        const char* picture;
        const char* mode;
    };
    // Pictures of their own alphas, and opaque ones, which the drawing takes a shorter way for.
    for (const Case& c :
         {Case{"picture", "Show"}, Case{"picture", "Hide"}, Case{"opaque", "Show"}, Case{"opaque", "Hide"}}) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.mode);
        const std::string mode = c.mode;
        const Platform::Image& picture = std::string(c.picture) == "opaque" ? opaque : m_picture;
        auto reference = Device()->CreateTexture(picture.Width(), picture.Height(), picture.Data(), true);
        ASSERT_NE(reference, nullptr);
        Utility::TransitionCalculator calculator(Objects::TextureFolder());
        calculator.Setup(reference.get(), "Effect\\トランジション\\rule.png", 9, 40, mode == "Show");
        ASSERT_EQ(Start(kName, std::string(c.picture) + "; rule; 9; 40; " + mode), Result::Started);
        int frames = 0;
        for (;; ++frames) {
            ASSERT_LT(frames, 2000) << "never ends";
            const int changing = calculator.Step();
            Frame();
            if (changing == 0) break;
            ASSERT_NE(Running(kName), nullptr) << "frame " << frames;
            const Platform::Image shown = Picture();
            const uint8_t* alphas = reference->Lock();
            int wrong = 0;
            for (int y = 0; y < shown.Height(); ++y)
                for (int x = 0; x < shown.Width(); ++x) {
                    uint32_t expected = kBlack;
                    if (x < picture.Width() && y < picture.Height())
                        expected = TestSupport::OverBlack(picture.Pixel(x, y),
                                                          alphas[(y * picture.Width() + x) * 4 + 3]);
                    if (!TestSupport::RgbNear(shown.Pixel(x, y), expected, 1) && ++wrong <= 3)
                        ADD_FAILURE() << "frame " << frames << " at " << x << "," << y;
                }
            ASSERT_EQ(wrong, 0) << "frame " << frames;
        }
        EXPECT_GT(frames, 10);
        EXPECT_EQ(Running(kName), nullptr);
        EXPECT_EQ(Picture().Pixel(20, 20), kBlack);
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
    // The file's own texture was never written: a board of it shows the picture as it is.
    Drawing::TextureBoard* again =
        m_manager->CreateBoardFromImage(Objects::TextureFolder() + "Effect\\トランジション\\picture.png");
    ASSERT_NE(again, nullptr);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Device()->ReadPixels(*again->GetD3DTexture(), &pixels));
    EXPECT_EQ(pixels, std::vector<uint8_t>(m_picture.Data(), m_picture.Data() + m_picture.ByteSize()));
    m_manager->DestroyBoard(again);
}

// A rule that is all white gives the picture as it is at once, and the first step ends it.
TEST_F(Transition, ShowingThroughAWhiteRuleEndsOnTheFirstFrame) {
    m_resources->Put("Texture\\Effect\\トランジション\\white.png",
                     Platform::Image(160, 120, 0xFFFFFFFFu).EncodePng());
    ASSERT_EQ(Start(kName, "picture;white;1;1;Show"), Result::Started);
    Frame();
    EXPECT_EQ(Running(kName), nullptr);
}

// Bad arguments give their one message and end at once, before the picture is ever drawn; a missing
// picture ends at once without a message, a missing rule on the first frame.
TEST_F(Transition, BadArgumentsGiveOneMessageAndEndAtOnce) {
    struct Case {
        const char* argument;
        const char* message;  // null: accepted
    };
    const char* const count = "トランジション：引数の数が不正です";
    const char* const speed = "トランジション：速度は1～100の間で指定してください。";
    const char* const band = "トランジション：閾値は1～128の間で指定してください。";
    const char* const mode = "トランジション：モードの指定が不正です。";
    for (const Case& c :
         {Case{"picture;rule;100;128;Show", nullptr}, Case{" picture ; rule ; 1 ; 1 ; Hide ", nullptr},
          Case{"picture;rule;10;Show", count}, Case{"picture;rule;0;0;show;extra", count}, Case{"", count},
          // Empty fields are dropped before they are counted.
          Case{"picture;rule;;10;20;Show", nullptr}, Case{"picture;rule;0;20;Show", speed},
          Case{"picture;rule;101;20;Show", speed}, Case{"picture;rule;fast;20;Show", speed},
          Case{"picture;rule;-5;20;Show", speed}, Case{"picture;rule;99999999999999999999;20;Show", speed},
          Case{"picture;rule;10;129;Show", band}, Case{"picture;rule;10;0;Show", band},
          Case{"picture;rule;10;20;show", mode}, Case{"picture;rule;10;20;Appear", mode}}) {
        SCOPED_TRACE(c.argument);
        TestSupport::LogCapture log;
        ASSERT_EQ(Start(kName, c.argument), Result::Started);
        Frame();
        if (c.message == nullptr) {
            EXPECT_NE(Running(kName), nullptr);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(Running(kName), nullptr);
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.message});
            EXPECT_EQ(Picture().Pixel(10, 10), kBlack);
        }
        m_effects->RemoveAll();
    }
    for (const char* argument : {"nothing;rule;10;20;Show", "picture;nothing;10;20;Show"}) {
        SCOPED_TRACE(argument);
        ASSERT_EQ(Start(kName, argument), Result::Started);
        Frame();
        EXPECT_EQ(Running(kName), nullptr);
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The position is not read: the picture is at the top left whatever it names.
TEST_F(Transition, ThePictureIsAtTheTopLeftWhateverThePosition) {
    ASSERT_EQ(StartAt(kName, "立ち絵中", "picture;rule;100;128;Show"), Result::Started);
    Frame();
    const Platform::Image shown = Picture();
    // Outside the rule the picture keeps its own alpha from the start.
    EXPECT_TRUE(
        TestSupport::RgbNear(shown.Pixel(140, 1), TestSupport::OverBlack(m_picture.Pixel(140, 1), 255), 1));
    EXPECT_EQ(shown.Pixel(155, 50), kBlack);
}

}  // namespace
