#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/audio/Sound.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Text.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Clock.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceTree.h"

namespace ObjectsTest {

// What the story's text objects live among: the game picture, a resource tree read loose, the
// settings and preferences, an injected clock, a sound manager on an offline mixer and an input
// manager without devices. Tests put their files, then call Finish.
class TextDisplayFixture : public TestSupport::DrawingFixture {
protected:
    explicit TextDisplayFixture(int gameWidth = 400, int gameHeight = 300)
        : TestSupport::DrawingFixture(gameWidth, gameHeight) {}

    void SetUp() override {
        DrawingFixture::SetUp();
        m_sounds.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
    }

    void PutImage(const std::string& texturePath, const Platform::Image& image) {
        m_tree.Put("Texture\\" + texturePath, image.EncodePng());
    }
    void PutSoundEffect(const std::string& name) {
        TestSupport::OggTone tone;
        tone.frames = 22050;
        m_tree.Put("Sound\\SE\\" + name + ".ogg", TestSupport::EncodeOggTone(tone));
    }
    void Finish() { m_tree.Finish(); }

    bool IsPlaying(const std::string& name) const {
        const Audio::Sound* sound = m_sounds.FindSound(name);
        return sound != nullptr && sound->GetState() == Audio::Sound::Playing;
    }
    // The board alpha of every letter, in order.
    static std::vector<int> LetterAlphas(const Objects::Text& text) {
        std::vector<int> alphas;
        for (const auto& letter : text.m_letters)
            alphas.push_back(letter->m_pBoard != nullptr ? letter->m_pBoard->m_pVertex->m_alpha : -1);
        return alphas;
    }
    // A font with outline and shadow.
    static Setting::SettingFont Font(int size, uint32_t fore = 0xFFFFFFFFu) {
        Setting::SettingFont font;
        font.Name = "メイリオ";
        font.Size = size;
        font.ForeColor = fore;
        font.ShadowColor = 0xFF000000u;
        font.LineColor = 0xFF000000u;
        return font;
    }

    Setting::SettingManager m_settings;
    Variable::Preference m_preference;
    Platform::ManualClock m_clock{5000};
    TestSupport::ResourceTree m_tree{0};
    Audio::SoundManager m_sounds;
    Input::InputManager m_input;
};

}  // namespace ObjectsTest
