// Reading one resource from its archive against reading the loose file, through IO::FileLoader.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/io/FileLoader.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingManager.h"

namespace {

namespace fs = std::filesystem;

// A Resource folder with Texture/<size>.png loose and in texture.zfa, among some other entries.
class Fixture {
public:
    Fixture() {
        // mkdtemp overwrites the six X in place with a unique suffix, so the folder's real name is
        // known only after the call and m_root is taken from the changed string.
        std::string pattern = (fs::temp_directory_path() / "quelmar-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_root = pattern;
        fs::create_directories(m_root / "Resource" / "Texture");
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < 200; ++i)
            entries.emplace_back("texture/other" + std::to_string(i) + ".png", std::string(1024, 'o'));
        for (size_t size : kSizes) {
            const std::string name = std::to_string(size) + ".png";
            std::string data(size, '\0');
            // The product is cut to one byte. Because 131 is odd, the bytes run through all 256
            // values before repeating: 0, 131, 6 (262 - 256), and so on.
            for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 131);
            // The stream is a temporary, so the loose file is closed at the end of this statement.
            // It gets the plain bytes; WriteArchive scrambles the copies in entries later.
            std::ofstream(m_root / "Resource" / "Texture" / name, std::ios::binary) << data;
            entries.emplace_back("texture/" + name, data);
        }
        WriteArchive(entries, m_root / "Resource" / "texture.zfa");
        m_manager.Initialize(m_root.string() + "/Resource/");
    }
    ~Fixture() { fs::remove_all(m_root); }

    std::string Path(size_t size) const {
        return m_root.string() + "/Resource/Texture/" + std::to_string(size) + ".png";
    }

    static constexpr size_t kSizes[] = {4096, 262144, 4194304};

private:
    static void WriteArchive(std::vector<std::pair<std::string, std::string>>& entries,
                             const fs::path& path) {
        namespace LE = IO::LittleEndian;
        // The index starts with a 4-byte count. Each entry adds its name and 16 fixed bytes: name
        // length 4, data size 4, offset 8. "texture/4096.png" has 16 characters and so takes 32
        // bytes.
        size_t indexSize = 4;
        for (const auto& e : entries) indexSize += 16 + e.first.size();
        std::string index;
        LE::AppendU32(index, static_cast<uint32_t>(entries.size()));
        // Offsets count from the start of the archive, past the 4-byte head and the index. With
        // these 203 entries the index is 7195 bytes, so the first data starts at 7199 and the
        // second at 8223.
        uint64_t offset = 4 + indexSize;
        for (const auto& e : entries) {
            LE::AppendU32(index, static_cast<uint32_t>(e.first.size()));
            index += e.first;
            LE::AppendU32(index, static_cast<uint32_t>(e.second.size()));
            // The 64-bit offset is stored as two 32-bit halves, low half first.
            LE::AppendU32(index, static_cast<uint32_t>(offset));
            LE::AppendU32(index, static_cast<uint32_t>(offset >> 32));
            offset += e.second.size();
        }
        // The index is scrambled only once it is complete, in place and at the same length, so the
        // offsets still hold. The head stays plain.
        IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(index.data()), index.size());
        std::string head;
        LE::AppendU32(head, static_cast<uint32_t>(index.size()));
        std::ofstream out(path, std::ios::binary);
        out << head << index;
        for (auto& e : entries) {
            // Each entry is scrambled on its own, which changes the caller's strings; they are not
            // plain data after this call.
            IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(e.second.data()), e.second.size());
            out << e.second;
        }
    }

    fs::path m_root;
    IO::PackedFileManager m_manager;
};

Fixture& Files() {
    // Built at the first call, which ReadThroughLoader makes before its timed loop, and destroyed
    // at program exit, which removes the folder.
    static Fixture fixture;
    return fixture;
}

void ReadThroughLoader(benchmark::State& state, int pack) {
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string path = Files().Path(size);
    Setting::SettingManager settings;
    settings.System.Pack = pack;
    std::vector<unsigned char> buffer(size);
    for (auto _ : state) {
        // A new loader for each iteration, so opening and closing are timed along with the read.
        IO::FileLoader loader;
        if (loader.Open(path) != 1) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(loader.Read(buffer.data(), buffer.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_LooseFile(benchmark::State& state) {
    ReadThroughLoader(state, 0);
}
void BM_PackedEntry(benchmark::State& state) {
    ReadThroughLoader(state, 1);
}

// The arguments must be values from Fixture::kSizes, since files and entries are made for those
// sizes alone.
BENCHMARK(BM_LooseFile)->Arg(4096)->Arg(262144)->Arg(4194304);
BENCHMARK(BM_PackedEntry)->Arg(4096)->Arg(262144)->Arg(4194304);

}  // namespace

BENCHMARK_MAIN();
