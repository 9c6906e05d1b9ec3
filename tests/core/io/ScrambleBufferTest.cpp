#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/ScrambleBuffer.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/TempDir.h"

namespace {

std::string Pattern(size_t length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(i * 37 + 11);
    return bytes;
}

TEST(ScrambleBuffer, ShortBuffersStayAndLongerOnesChangeEveryByte) {
    for (size_t length : {0u, 1u, 5u, 7u, 8u, 9u, 13u, 16u, 1000u}) {
        const std::string plain = Pattern(length);
        std::string bytes = plain;
        IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        if (length < 8) {
            EXPECT_EQ(bytes, plain) << length;
        } else {
            for (size_t i = 0; i < length; ++i)  // the whole words and the tail alike
                EXPECT_EQ(static_cast<unsigned char>(bytes[i]),
                          static_cast<unsigned char>(plain[i]) ^ IO::kScrambleMask)
                    << length << " at " << i;
        }
        IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        EXPECT_EQ(bytes, plain) << "twice gives the bytes back, length " << length;
    }
}

class RestoreScrambledCopy : public ::testing::Test {
protected:
    TestSupport::TempDir m_dir;
    std::string m_plain = m_dir.Folder() + "QmeX.tmp";
};

TEST_F(RestoreScrambledCopy, WritesThePlainFileAndDeletesTheCopy) {
    const std::string xml = "<?xml version=\"1.0\"?><boost_serialization>表</boost_serialization>";
    m_dir.Write("QmeX.tmp", "");  // the empty temporary file is replaced
    m_dir.Write("QmeX.tmp.cpt", TestSupport::Scrambled(xml));
    IO::RestoreScrambledCopy(m_plain);
    EXPECT_EQ(TestSupport::ReadFile(m_plain), xml);
    EXPECT_FALSE(std::filesystem::exists(m_plain + ".cpt"));
    EXPECT_EQ(std::filesystem::status(m_plain).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RestoreScrambledCopy, WithoutACopyNothingHappens) {
    IO::RestoreScrambledCopy(m_plain);
    EXPECT_FALSE(std::filesystem::exists(m_plain));
    m_dir.Write("QmeX.tmp", "keep");
    IO::RestoreScrambledCopy(m_plain);
    EXPECT_EQ(TestSupport::ReadFile(m_plain), "keep");
}

TEST_F(RestoreScrambledCopy, AnUnwritableTargetLosesTheData) {
    // A folder stands where the plain file should go: the copy is consumed, nothing is written.
    const std::string target = m_dir.Folder() + "gd.dat";
    std::filesystem::create_directories(target);
    m_dir.Write("gd.dat.cpt", TestSupport::Scrambled("database bytes"));
    IO::RestoreScrambledCopy(target);
    EXPECT_FALSE(std::filesystem::exists(target + ".cpt"));
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(RestoreScrambledCopy, DoesNotWriteThroughASymbolicLink) {
    const std::string victim = m_dir.Write("victim", "untouched").string();
    std::filesystem::create_symlink(victim, m_plain);
    m_dir.Write("QmeX.tmp.cpt", TestSupport::Scrambled("restored bytes"));
    IO::RestoreScrambledCopy(m_plain);
    EXPECT_EQ(TestSupport::ReadFile(victim), "untouched");
}

}  // namespace
