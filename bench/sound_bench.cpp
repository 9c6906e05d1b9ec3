// The sound path's two costs: mixing 16 playing sounds for one second of output (the share of a core
// the audio thread takes), and opening a three-minute stereo Ogg, which decodes only its first second
// on the caller's thread before the sound can play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/media/audio/Sound.h"
#include "engine/platform/AudioMixer.h"
#include "tools/common/OggToneEncoder.h"

namespace {

constexpr int kOutputRate = 48000;

void MixSixteenSounds(benchmark::State& state) {
    Platform::AudioMixer mixer(kOutputRate);
    std::vector<std::unique_ptr<Platform::SoundBuffer>> buffers;
    // Two seconds each, at the two usual rates, so that half of them are resampled.
    for (int i = 0; i < 16; ++i) {
        const int rate = i % 2 ? 44100 : 48000;
        const int channels = i % 4 < 2 ? 2 : 1;
        std::vector<int16_t> pcm(static_cast<size_t>(rate) * 2 * channels);
        for (size_t s = 0; s < pcm.size(); ++s)
            pcm[s] = static_cast<int16_t>((s * 2654435761u >> 16) & 0x3fff);
        auto buffer = mixer.CreateBuffer({channels, rate}, static_cast<uint32_t>(pcm.size() * 2));
        buffer->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
        buffer->SetVolume(-100 * i);
        buffer->SetPan(i * 1000 - 8000);
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    constexpr int kPass = 1024;  // frames per device callback
    std::vector<int16_t> out(kPass * 2);
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kPass) mixer.Mix(out.data(), kPass);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("one second of output per iteration");
}
BENCHMARK(MixSixteenSounds)->Unit(benchmark::kMillisecond);

// The fixture lives in a folder of its own, removed with it when the program ends.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelmar-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const std::string& ThreeMinuteOgg() {
    static const BenchFolder folder;
    static const std::string path = [] {
        ToolSupport::OggTone tone;
        tone.channels = 2;
        tone.sampleRate = 44100;
        tone.frames = 44100L * 180;
        const std::string file = (folder.Path() / "3min.ogg").string();
        std::ofstream(file, std::ios::binary) << ToolSupport::EncodeOggTone(tone);
        return file;
    }();
    return path;
}

// Until Open returns: the first second decoded, the rest left to the worker.
void OpenThreeMinuteOgg(benchmark::State& state) {
    const std::string& path = ThreeMinuteOgg();
    Platform::AudioMixer mixer(kOutputRate);
    for (auto _ : state) {
        Audio::Sound sound(0);
        if (!sound.Open(&mixer, path, false)) state.SkipWithError("open failed");
        state.PauseTiming();
        sound.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenThreeMinuteOgg)->Unit(benchmark::kMillisecond);

// The whole stream, for comparison: what Open would cost if it decoded everything itself.
void DecodeThreeMinuteOggWhole(benchmark::State& state) {
    const std::string& path = ThreeMinuteOgg();
    Platform::AudioMixer mixer(kOutputRate);
    for (auto _ : state) {
        Audio::Sound sound(0);
        if (!sound.Open(&mixer, path, false)) state.SkipWithError("open failed");
        while (sound.IsDecoding()) std::this_thread::yield();
        sound.Close();
    }
}
BENCHMARK(DecodeThreeMinuteOggWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
