// The per-frame paths allocate nothing once the first frame has grown their buffers: drawing the same
// scene, and the sound manager's tick and followers' gain round while a voice plays.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/variable/Preference.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/GraphicsDevice.h"
#include "tests/media/audio/SoundManagerFixture.h"
#include "tests/support/DrawingFixture.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

namespace {

void* Counted(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedOrThrow(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Counts the allocations made while g_counting is on; every form passes to malloc and free, so that
// memory allocated by one form and freed by another (as libraries do) still matches.
void* operator new(std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

class SteadyFrame : public TestSupport::DrawingFixture {};

TEST_F(SteadyFrame, RepeatedFramesAllocateNothing) {
    std::vector<Drawing::TextureBoard*> boards;
    for (int i = 0; i < 46; ++i) {
        Drawing::TextureBoard* board = m_manager->CreateBoard(8 + i % 5, 8, i % 3 == 0 ? 1 : 0);
        ASSERT_NE(board, nullptr);
        board->m_x = (i * 13) % 150;
        board->m_y = (i * 7) % 110;
        board->m_blendMode = i % 4;
        board->m_rotationZ = 0.1f * static_cast<float>(i % 3);
        boards.push_back(board);
    }
    auto frame = [&] {
        m_graphics->m_pScreen->BeginRender(Device());
        m_camera.Apply(Device());
        for (Drawing::TextureBoard* board : boards) board->Draw();
        m_graphics->m_pScreen->EndRender(Device());
        Device()->Flush();
    };
    frame();
    frame();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

// Counts the rounds without growing anything itself.
class CountingGainListener : public Audio::SoundManager::IGainListener {
public:
    int OnGain(uint16_t level, int32_t positionMs) override {
        ++calls;
        if (level > 0) ++heard;
        lastPosition = positionMs;
        return 0;
    }
    int calls = 0;
    int heard = 0;
    int32_t lastPosition = -1;
};

class SteadySoundTick : public AudioTest::SoundManagerFixture {};

TEST_F(SteadySoundTick, AGainRoundAndATickWithAPlayingVoiceAllocateNothing) {
    // Names past the short-string size, one naming two voices, so that copying them would allocate.
    Variable::Preference preference;
    preference.outsideStory = 0;
    preference.characterVoices.push_back(
        new Variable::Preference::CharacterVoice{"Fennawilhelmina & Mirabelcordelia", 1});
    preference.characterVoices.push_back(new Variable::Preference::CharacterVoice{"Other", 0});
    m_manager.SetBgmFadeWhenPlayVoice(1);
    Add(Audio::SoundKindBgm, "bgm", 44100 * 4, false);
    Add(Audio::SoundKindVoice, "Mirabelcordelia_voice01", 44100 * 4, false);
    CountingGainListener follower;
    m_manager.AddGainListener("Mirabelcordelia_voice01", &follower);
    m_manager.Play("bgm", 1);
    m_manager.Play("Mirabelcordelia_voice01", 0);
    std::vector<int16_t> out(512 * 2);
    auto frame = [&] {
        m_manager.Mixer()->Mix(out.data(), 512);
        m_manager.NotifyGainListeners();
        m_manager.TimerProc();
    };
    for (int i = 0; i < 3; ++i) frame();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 20; ++i) frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // The round really ran: the voice is heard, followed, and the BGM went down under it.
    EXPECT_TRUE(m_manager.IsVoiceEnabled("Mirabelcordelia_voice01"));
    EXPECT_EQ(follower.calls, 23);
    EXPECT_GT(follower.heard, 0);
    EXPECT_GT(follower.lastPosition, 0);
    EXPECT_TRUE(m_manager.IsBgmLowered());
}

}  // namespace
