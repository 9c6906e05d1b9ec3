// The voice gallery told of a voice's end from another thread, as the sound manager's timer may tell
// it: the picture is changed only by the gallery's own next update, never by the thread that told.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/objects/Character.h"
#include "tests/support/VoiceGalleryWorld.h"

namespace {

class VoiceGalleryEndNotice : public TestSupport::VoiceGalleryWorld {};

TEST_F(VoiceGalleryEndNotice, FromAnotherThreadWaitsForTheNextUpdate) {
    ClickPart(m_gallery->m_layout, "sp_voice_titlebase1");
    ASSERT_EQ(m_gallery->m_pictureChanges.size(), 2u);
    Objects::Character* before = m_gallery->m_pPicture;
    ASSERT_NE(before, nullptr);

    std::thread timer([gallery = m_gallery] { gallery->OnGain(0, -1); });
    timer.join();
    EXPECT_EQ(m_gallery->m_pPicture, before) << "nothing changed on the telling thread";
    EXPECT_EQ(m_gallery->m_pictureChanges.size(), 2u);

    Frame();
    EXPECT_TRUE(m_gallery->m_pictureChanges.empty());
    ASSERT_NE(m_gallery->m_pPicture, nullptr);
    EXPECT_EQ(m_gallery->m_pPicture->m_name, "cb");
    EXPECT_EQ(m_gallery->m_pPicture->m_faceIndex, 0);
}

TEST_F(VoiceGalleryEndNotice, WhileTheMainThreadUpdatesAndDrawsThePicture) {
    // Under ThreadSanitizer: the telling thread and the frames share nothing but the gallery's flags.
    for (int round = 0; round < 5; ++round) {
        ClickPart(m_gallery->m_layout, "sp_voice_titlebase1");
        std::atomic<bool> told{false};
        std::thread timer([&] {
            for (int i = 0; i < 50; ++i) m_gallery->OnGain(static_cast<uint16_t>(i), i == 49 ? -1 : i);
            told = true;
        });
        while (!told) Frame();
        timer.join();
        Frame();
        EXPECT_TRUE(m_gallery->m_pictureChanges.empty()) << round;
    }
}

}  // namespace
