// The effect table's fuzz target, run on a real game database, cut-off copies of it and noise: it
// must read what it can and never fail.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/effect_table_fuzz.cpp"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

namespace {

TEST(EffectTableFuzzTarget, TakesWholeCutAndNoisyDatabases) {
    TestSupport::TempDir dir;
    const std::string path = dir.Folder() + "gamedata.qmed";
    {
        SQLite::Connection gameDataBase;
        TestSupport::OpenWithSchema(gameDataBase, "gamedata", path);
        TestSupport::ExecuteScript(gameDataBase, "INSERT INTO effect VALUES ('fade', 1, 1, 1);");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 1024u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    for (size_t size : {image.size(), image.size() / 2, size_t{100}, size_t{0}})
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes, size), 0) << size;
    std::string noisy = image;
    for (size_t i = 100; i < noisy.size(); i += 97) noisy[i] = static_cast<char>(noisy[i] ^ 0x5A);
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(noisy.data()), noisy.size()), 0);

    // The whole image is read as the manager reads the real file.
    SQLite::Connection reopened;
    ASSERT_NE(reopened.OpenFromImage(bytes, image.size()), 0);
    Effects::EffectManager effects;
    effects.LoadEffectTable(reopened);
    EXPECT_EQ(effects.m_exchangeNames, (std::vector<std::string>{"fade"}));
}

}  // namespace
