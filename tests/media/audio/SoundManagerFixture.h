#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/media/audio/SoundManager.h"
#include "tests/media/audio/SoundFixture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/TempDir.h"

namespace AudioTest {

// A game folder (Module/ and Resource/) in a temporary folder, the file manager over it and a sound
// manager on an offline mixer whose timer the test ticks by hand.
class SoundManagerFixture : public testing::Test {
protected:
    // With `startTimer` the manager's own timer thread runs; otherwise the test ticks it by hand.
    explicit SoundManagerFixture(bool startTimer = false)
        : m_files((m_dir.Path() / "Module" / "FennaFenna").string()) {
        m_manager.Initialize(std::make_unique<Platform::AudioMixer>(44100), startTimer);
    }

    static TestSupport::OggTone Tone(long frames, std::vector<std::string> comments = {}) {
        TestSupport::OggTone tone;
        tone.frames = frames;
        tone.comments = std::move(comments);
        return tone;
    }

    // Writes the sound where the manager looks for a sound of that kind and name.
    void WriteSound(int kind, const std::string& name, const TestSupport::OggTone& tone) {
        std::string folder = kind == Audio::SoundKindBgm ? "Resource/Sound/BGM/"
                             : kind == Audio::SoundKindSe
                                 ? "Resource/Sound/SE/"
                                 : "Resource/" + Audio::SoundManager::VoiceFolder(name) + "/";
        m_dir.Write(folder + name + ".ogg", TestSupport::EncodeOggTone(tone));
    }

    // Writes and loads a sound (released when stopped unless told otherwise).
    void Add(int kind, const std::string& name, long frames = 22050, bool release = true,
             std::vector<std::string> comments = {}) {
        WriteSound(kind, name, Tone(frames, std::move(comments)));
        ASSERT_TRUE(m_manager.Load(name, kind, false, release)) << name;
    }

    int Level(const std::string& name) {
        Audio::Sound* sound = m_manager.FindSound(name);
        return sound ? sound->GetVolume() : 1;
    }
    int State(const std::string& name) {
        Audio::Sound* sound = m_manager.FindSound(name);
        return sound ? sound->GetState() : -1;
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) m_manager.TimerProc();
    }

    void Mix(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        for (int done = 0; done < frames; done += 512)
            m_manager.Mixer()->Mix(out.data() + static_cast<size_t>(done) * 2, std::min(512, frames - done));
    }

    TestSupport::TempDir m_dir;
    IO::FileManager m_files;
    Audio::SoundManager m_manager;
};

// Records every OnGain call.
class RecordingGainListener : public Audio::SoundManager::IGainListener {
public:
    int OnGain(uint16_t level, int32_t positionMs) override {
        calls.emplace_back(level, positionMs);
        if (onCall) onCall();
        return 0;
    }
    std::vector<std::pair<uint16_t, int32_t>> calls;
    std::function<void()> onCall;
};

}  // namespace AudioTest
