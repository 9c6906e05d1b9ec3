#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/io/PackedFileManager.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TempDir.h"

namespace {

// Archive reads position each read themselves and the loose lookup guards its listing cache, so
// threads that load resources side by side (a sound decoding while the main thread reads a picture)
// get whole, correct data.
TEST(FileReadsThreaded, ArchiveAndLooseLookupsFromSeveralThreads) {
    TestSupport::TempDir dir;
    TestSupport::ArchiveBuilder archive;
    std::vector<std::string> contents;
    for (int i = 0; i < 16; ++i) {
        contents.push_back(std::string(1000 + i * 97, static_cast<char>('a' + i)));
        archive.Add("sound/se/s" + std::to_string(i) + ".ogg", contents.back());
        dir.Write("Resource/Texture/Pic" + std::to_string(i) + ".png", contents.back());
    }
    dir.Write("Resource/sound.zfa", archive.Bytes());
    IO::PackedFileManager manager;
    manager.Initialize(dir.Folder() + "Resource/");

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                const int i = (t * 7 + round) % 16;
                std::vector<unsigned char> data;
                if (!manager.Read("Sound\\SE\\s" + std::to_string(i) + ".ogg", data) ||
                    std::string(data.begin(), data.end()) != contents[i])
                    ++failures;
                const std::string found = Platform::FileSystem::ResolveLoose(
                    dir.Folder() + "resource/texture/PIC" + std::to_string(i) + ".PNG");
                if (found != dir.Folder() + "Resource/Texture/Pic" + std::to_string(i) + ".png") ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
