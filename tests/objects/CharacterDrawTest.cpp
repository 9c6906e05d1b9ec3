// Characters composed and drawn into the game picture and read back: the body with its eyes, mouth,
// cheeks and animations, a changed face, a blink by the update count, a mouth that opens with a playing
// voice and closes when it ends, and a picture composed again only when something changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Random.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/GpuTexture.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ResourceTree.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::RgbNear;

constexpr uint32_t kGrey = 0xFF808080u;       // body
constexpr uint32_t kMouthShut = 0xFF400000u;  // face 0 mouth: shut, half, open
constexpr uint32_t kMouthHalf = 0xFFFF8000u;
constexpr uint32_t kMouthOpen = 0xFFFFFF00u;
constexpr uint32_t kMouth1 = 0xFFFF00FFu;  // face 1 mouth, every cell
constexpr uint32_t kCheek = 0xFFFF80C0u;
constexpr uint32_t kFaceMark = 0xFF00FFFFu;   // face 1 overlay
constexpr uint32_t kSweatLeft = 0xFF008080u;  // the front animation's two halves
constexpr uint32_t kSweatRight = 0xFF0080FFu;

// The sheet: body 16x16 at (0,0); eyes of face 0 (white open, red half, blue closed) at (16,0) and of
// face 1 (green, every cell) at (24,0), 8x2 each; mouths 4x2 at (16,8) and (16,12); a cheek at (32,0);
// face overlays at (48,0) (transparent) and (52,0); a 20x4 front animation cell at (32,16).
uint32_t SheetPixel(int x, int y) {
    if (x < 16 && y < 16) return kGrey;
    if (x >= 16 && x < 24 && y < 6) return y < 2 ? kWhite : y < 4 ? kRed : kBlue;
    if (x >= 24 && x < 32 && y < 6) return kGreen;
    if (x >= 16 && x < 28 && y >= 8 && y < 10) return x < 20 ? kMouthShut : x < 24 ? kMouthHalf : kMouthOpen;
    if (x >= 16 && x < 28 && y >= 12 && y < 14) return kMouth1;
    if (x >= 32 && x < 34 && y < 2) return kCheek;
    if (x >= 52 && x < 54 && y < 2) return kFaceMark;
    if (x >= 32 && x < 52 && y >= 16 && y < 20) return x < 42 ? kSweatLeft : kSweatRight;
    return 0;
}

const char* const kHero = R"({
  "type": "character", "name": "hero", "image": "hero.png", "hotSpot": [0, 0], "body": [0, 0, 16, 16],
  "faces":  [{"name": "f0", "position": [0, 0], "cells": [[48, 0, 2, 2]]},
             {"name": "f1", "position": [0, 0], "cells": [[52, 0, 2, 2]]}],
  "eyes":   [{"name": "e0", "position": [4, 4], "cells": [[16, 0, 8, 2], [16, 2, 8, 2], [16, 4, 8, 2]]},
             {"name": "e1", "position": [4, 4], "cells": [[24, 0, 8, 2], [24, 2, 8, 2], [24, 4, 8, 2]]}],
  "cheeks": [{"name": "blush", "position": [2, 12], "cells": [[32, 0, 2, 2]]}],
  "mouths": [{"name": "m0", "position": [6, 10], "cells": [[16, 8, 4, 2], [20, 8, 4, 2], [24, 8, 4, 2]]},
             {"name": "m1", "position": [6, 10], "cells": [[16, 12, 4, 2], [20, 12, 4, 2], [24, 12, 4, 2]]}],
  "front":  [{"name": "sweat", "position": [-10, 5], "frames": [{"duration": 0, "cell": [32, 16, 20, 4]}]}]
})";

// The character stands at (60, 40) of the game picture.
constexpr int kLeft = 60;
constexpr int kTop = 40;

class CharacterFrames : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        m_tree.Put("Texture\\Character\\hero.png", TestSupport::MakeImage(64, 32, SheetPixel).EncodePng());
        m_tree.Put("Object\\Character\\hero.qmobj", TestSupport::ObjectFileBytes(kHero));
        m_settings.Voice.MouseThresholdLow = 1000;
        m_settings.Voice.MouseThresholdHigh = 8000;
        Objects::ObjectLoader loader;
        m_character = dynamic_cast<Objects::Character*>(
            loader.Load(m_tree.Files().GetPath(IO::FileManager::Object) + "Character\\hero.qmobj"));
        ASSERT_NE(m_character, nullptr);
        m_character->m_x = kLeft;
        m_character->m_y = kTop;
        m_character->m_alpha = 255;
        m_objects.Add(m_character, Objects::Layers::CharacterLeft);
    }

    void TearDown() override {
        m_objects.Terminate();
        DrawingFixture::TearDown();
    }

    Platform::Image Frame() {
        BeginFrame(kBlack);
        m_objects.Draw();
        return EndFrame();
    }

    // A pixel of the character picture, at (x, y) from its top-left corner.
    static uint32_t At(const Platform::Image& image, int x, int y) {
        return image.Pixel(kLeft + x, kTop + y);
    }

    Setting::SettingManager m_settings;
    TestSupport::ResourceTree m_tree{0};
    Objects::ObjectManager m_objects;
    Objects::Character* m_character = nullptr;
};

TEST_F(CharacterFrames, TheBodyIsComposedWithEyesMouthCheeksAndAnimationsInTheirPlaces) {
    m_character->SetCheek(0, 1);
    const Platform::Image image = Frame();
    EXPECT_TRUE(RgbNear(At(image, 1, 1), kGrey));
    EXPECT_TRUE(RgbNear(At(image, 5, 4), kWhite));  // eyes open
    EXPECT_TRUE(RgbNear(At(image, 7, 10), kMouthShut));
    EXPECT_TRUE(RgbNear(At(image, 2, 12), kCheek));
    EXPECT_TRUE(RgbNear(At(image, 0, 0), kGrey));  // face 0's overlay is transparent
    // The front animation reaches 10 pixels left of the body: that half on its own board, the other half
    // inside the picture too.
    EXPECT_TRUE(RgbNear(At(image, -10, 5), kSweatLeft));
    EXPECT_TRUE(RgbNear(At(image, -1, 8), kSweatLeft));
    EXPECT_TRUE(RgbNear(At(image, 0, 5), kSweatRight));
    EXPECT_TRUE(RgbNear(At(image, 9, 8), kSweatRight));
    EXPECT_TRUE(RgbNear(At(image, 10, 7), kGrey));
    EXPECT_TRUE(RgbNear(At(image, -11, 5), kBlack));
    EXPECT_TRUE(RgbNear(At(image, 16, 1), kBlack));

    m_character->SetCheek(0, 0);
    EXPECT_TRUE(RgbNear(At(Frame(), 2, 12), kGrey));
}

TEST_F(CharacterFrames, AnotherFaceChangesItsEyesMouthAndOverlay) {
    m_character->SetFace(1);
    const Platform::Image image = Frame();
    EXPECT_TRUE(RgbNear(At(image, 5, 4), kGreen));
    EXPECT_TRUE(RgbNear(At(image, 7, 10), kMouth1));
    EXPECT_TRUE(RgbNear(At(image, 0, 0), kFaceMark));
}

TEST_F(CharacterFrames, TheEyesBlinkWhenTheTimerRunsOutAndThePictureIsComposedOnlyThen) {
    Utility::Random::Seed(11);
    const int timer = Utility::Random::Next() % 600 + 15;
    Utility::Random::Seed(11);
    m_character->ResetState();
    Frame();
    Platform::GpuTexture* picture = m_character->m_pComposite->GetD3DTexture();
    const uint32_t composed = m_character->m_composeCount;
    const uint32_t uploads = picture->UploadCount();
    // Update 0 sets the timer; nothing changes on screen until four updates before it runs out.
    for (int k = 0; k < timer - 4; ++k) m_objects.Update();
    EXPECT_TRUE(RgbNear(At(Frame(), 5, 4), kWhite));
    EXPECT_EQ(m_character->m_composeCount, composed);
    EXPECT_EQ(picture->UploadCount(), uploads);
    const uint32_t expected[] = {kRed, kRed, kBlue, kBlue, kWhite};
    for (uint32_t colour : expected) {
        m_objects.Update();
        EXPECT_TRUE(RgbNear(At(Frame(), 5, 4), colour));
    }
    // Three changes of cell, three compositions.
    EXPECT_EQ(m_character->m_composeCount, composed + 3);
}

TEST_F(CharacterFrames, TheMouthOpensWithAPlayingVoiceAndClosesWhenItEnds) {
    Audio::SoundManager sound;
    sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
    TestSupport::OggTone tone;
    tone.frames = 22050;
    tone.frequency = 441.0;
    tone.amplitude = 0.9;
    m_tree.Put(Audio::SoundManager::VoiceFolder("a001") + "\\a001.ogg", TestSupport::EncodeOggTone(tone));
    ASSERT_TRUE(sound.Load("a001", Audio::SoundKindVoice, false, true));
    m_objects.AttachVoiceToLayer("立ち絵左", "a001");
    sound.Play("a001", 0);

    auto mix = [&](int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        for (int done = 0; done < frames; done += 441)
            sound.Mixer()->Mix(out.data() + static_cast<size_t>(done) * 2, std::min(441, frames - done));
    };
    // A tenth of a second in, the tone stands at 0.59 of its swing: well above the upper threshold.
    mix(4410);
    sound.NotifyGainListeners();
    EXPECT_EQ(m_character->m_mouth.m_cellIndex, 2);
    EXPECT_TRUE(RgbNear(At(Frame(), 7, 10), kMouthOpen));

    // Past its end the voice is released by the sound timer, and the end notice reaches the character
    // on this thread.
    mix(22050);
    sound.TimerProc();
    sound.NotifyGainListeners();
    EXPECT_EQ(m_character->m_mouth.m_cellIndex, 0);
    EXPECT_TRUE(RgbNear(At(Frame(), 7, 10), kMouthShut));
    sound.ReleaseAll();
}

TEST_F(CharacterFrames, AHeroineIsHiddenWhileHerFacesAreSwitchedOff) {
    Variable::Preference preference;
    struct Case {
        const char* name;
        int visible;
        bool drawn;
    };
    const Case cases[] = {
        {"フェンナ", 0, false},
        {"私服フェンナ", 0, false},
        {"フェンナ", 1, true},
        {"hero", 0, true},
        // The trail byte of "ャ" and "t" make the bytes of "フ": only a byte-wise search would match.
        {"ャtェンナ", 0, true},
    };
    for (const Case& c : cases) {
        m_character->m_name = c.name;
        preference.heroinefacevisible = c.visible;
        EXPECT_EQ(RgbNear(At(Frame(), 1, 1), kGrey), c.drawn) << c.visible;
    }
}

}  // namespace
