// The place caption: a plate and the place's name fading in, held three seconds by the clock, fading out.
#include <gtest/gtest.h>

#include "game/objects/Place.h"
#include "tests/objects/TextDisplayFixture.h"

namespace {

// Drives a place caption from Show through its fades and back to idle, with a manual clock beside
// the per-frame updates. Fades count Update calls while the hold reads the clock, so the tests
// move the two separately. The fixture supplies a sheet and text settings before Initialize, then
// reads the plate's vertex alpha and the first letter's alpha.
constexpr uint32_t kPlateColor = 0xFF406080u;

class PlaceCaption : public ObjectsTest::TextDisplayFixture {
protected:
    void SetUp() override {
        TextDisplayFixture::SetUp();
        // Only the plate's cell at (244, 172) has the plate colour.
        PutImage("UI\\adv_00.png", TestSupport::MakeImage(600, 240, [](int x, int y) {
                     return x >= 244 && y >= 172 ? kPlateColor : 0xFFFF0000u;
                 }));
        Finish();
        m_settings.Place.Font = Font(20, 0xFFFFFFFFu);
        m_settings.Place.TextPosition = {30, 20};
        m_place.Initialize();
    }
    int PlateAlpha() const { return m_place.m_pPlateBoard->m_pVertex->m_alpha; }
    // Needs at least one letter, so call it only after Show with a non-empty name.
    int CaptionAlpha() const { return LetterAlphas(m_place.m_caption).front(); }

    Objects::Place m_place;
};

TEST_F(PlaceCaption, FadesInHoldsByTheClockAndFadesOut) {
    EXPECT_EQ(m_place.m_name, "__place__");
    m_place.Show("駅前");
    EXPECT_EQ(m_place.m_caption.m_x, 30.0f);
    EXPECT_EQ(CaptionAlpha(), 0);
    for (int i = 0; i < 50; ++i) m_place.Update();
    EXPECT_EQ(m_place.m_state, Objects::Place::kFadingIn);
    // Each update adds 5: 50 updates give 250, and the 51st reaches 255 and starts the hold.
    EXPECT_EQ(PlateAlpha(), 250);
    EXPECT_EQ(CaptionAlpha(), 250);
    m_place.Update();
    EXPECT_EQ(m_place.m_state, Objects::Place::kHolding);
    EXPECT_EQ(CaptionAlpha(), 255);

    // The caption's own fade does not run: it shows the plate's alpha.
    for (int i = 0; i < 500; ++i) m_place.Update();
    // The clock has not moved, so 500 updates alone cannot end the hold.
    EXPECT_EQ(m_place.m_state, Objects::Place::kHolding);
    m_clock.Advance(3000);
    m_place.Update();
    // Exactly 3000 ms still holds; the limit is passed only at 3001.
    EXPECT_EQ(m_place.m_state, Objects::Place::kHolding);
    m_clock.Advance(1);
    m_place.Update();
    EXPECT_EQ(m_place.m_state, Objects::Place::kFadingOut);
    EXPECT_EQ(CaptionAlpha(), 255);

    // Drawn before the first fade-out step, while alpha is still 255, so the colours compare
    // unblended.
    BeginFrame();
    m_place.Draw();
    const Platform::Image frame = EndFrame();
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(5, 5), kPlateColor));
    // Near the plate's far corner; a source rectangle starting too far left or up would bring in
    // red.
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(327, 59), kPlateColor));
    int ink = 0;
    for (int y = 20; y < 45; ++y)
        for (int x = 30; x < 80; ++x) ink += TestSupport::RgbNear(frame.Pixel(x, y), 0xFFFFFFFFu, 40);
    EXPECT_GT(ink, 30);

    for (int i = 0; i < 50; ++i) m_place.Update();
    // The update that left the hold lowered nothing, so 50 steps take 255 to 5 and one more ends
    // at 0.
    EXPECT_EQ(PlateAlpha(), 5);
    m_place.Update();
    EXPECT_EQ(m_place.m_state, Objects::Place::kIdle);
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(CaptionAlpha(), 0);
}

TEST_F(PlaceCaption, EmptyNameShowsNothingAndFinalizeGivesThePlateBack) {
    m_place.Show("");
    EXPECT_EQ(m_place.m_state, Objects::Place::kIdle);
    EXPECT_TRUE(m_place.m_caption.m_letters.empty());
    // Counted just before Finalize, so the difference is the plate's board alone.
    const size_t boards = m_manager->Boards().size();
    m_place.Finalize();
    EXPECT_EQ(m_place.m_pPlateBoard, nullptr);
    EXPECT_EQ(m_manager->Boards().size(), boards - 1);
}

}  // namespace
