/*
 * Checks the binary registration file (a record count, then length-prefixed names with a factory
 * index) and the registry that passes its entries through such a file. The first tests compare the
 * file with bytes built by hand, so writer and reader are not only checked against one another.
 * The registry tests follow names from Register into the file and out through TakeFactories, which
 * turns indexes back into factories and removes the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/utility/FactoryRegistry.h"
#include "engine/core/utility/RegistrationFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Builds the four bytes lowest first, whatever the host's byte order: 70000 (0x11170) becomes 70
// 11 01 00. The cast to unsigned comes before the shift, so -1 gives four FF bytes without
// shifting a negative number.
std::string Int32(int32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
}

// The length prefix counts bytes, not characters: "ソ" takes 2, so its record is 4 + 2 + 4 = 10
// bytes.
std::string Record(const std::string& name, int32_t factory) {
    return Int32(static_cast<int32_t>(name.size())) + name + Int32(factory);
}

TEST(RegistrationFile, RoundTripKeepsNamesByteForByteAndInOrder) {
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "kind.tmp").string();
    // "表" and "ソ" end in the trail byte 0x5C, which a byte-wise reader would take for a backslash.
    const std::vector<Utility::Registration> written = {
        {"TitleScene", 0},      {"表", 1}, {"ソ", 2}, {"トランジション", 3}, {"表示\\", 4}, {"", 5},
        {"cheekchange", 70000},
    };
    // These checks guard the test itself: were the literals compiled as UTF-8, "表" would be three
    // bytes with no 0x5C at the end, and the round trip would no longer cover that trail byte.
    ASSERT_EQ(std::string("表").size(), 2u);
    ASSERT_EQ(std::string("表")[1], '\x5C');
    ASSERT_EQ(std::string("ソ")[1], '\x5C');
    for (const auto& r : written) ASSERT_TRUE(Utility::AppendRegistration(path, r.name, r.factory)) << r.name;

    std::vector<Utility::Registration> read;
    TestSupport::LogCapture log;
    EXPECT_TRUE(Utility::ReadRegistrations(path, read));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name) << i;
        EXPECT_EQ(read[i].factory, written[i].factory) << i;
    }
}

TEST(RegistrationFile, WritesTheKnownLayout) {
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "kind.tmp").string();
    ASSERT_TRUE(Utility::AppendRegistration(path, "ソ", 7));
    ASSERT_TRUE(Utility::AppendRegistration(path, "ab", -1));
    // The leading count is 2 after the second append, so appending also has to update the head of
    // the file; a count left at 1 would hide the second record from the reader.
    EXPECT_EQ(TestSupport::ReadFile(path), Int32(2) + Record("ソ", 7) + Record("ab", -1));
}

TEST(RegistrationFile, AMissingFileIsCreatedOwnerOnly) {
    TestSupport::TempDir dir;
    const auto path = dir.Path() / "kind.tmp";
    ASSERT_TRUE(Utility::AppendRegistration(path.string(), "A", 0));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(TestSupport::ReadFile(path), Int32(1) + Record("A", 0));
}

TEST(RegistrationFile, AppendsToAnEmptyFileMadeAhead) {
    // The registrar makes the file empty first (unique creation), then appends to it.
    TestSupport::TempDir dir;
    // An empty file has no count to raise, so the first append must write one, giving the same
    // bytes as for a missing file.
    const auto path = dir.Write("empty.tmp", "");
    ASSERT_TRUE(Utility::AppendRegistration(path.string(), "A", 0));
    EXPECT_EQ(TestSupport::ReadFile(path), Int32(1) + Record("A", 0));
}

struct MalformedCase {
    const char* what;
    std::string bytes;
    size_t kept;  // records read before the fault
    // The return value expected of ReadRegistrations; true also means that nothing is logged.
    bool wellFormed;
};

TEST(RegistrationFile, MalformedFilesAreReportedAndKeepWhatCameBefore) {
    // A file too short for its four-byte count reads as zero records and is no fault. A record,
    // though, must fit the bytes left: in "length just past the end" the name claims 6 while 5
    // remain. The count decides where reading stops, so trailing bytes are ignored. Strings with
    // zero bytes are given an explicit length, or they would end at the first zero.
    const MalformedCase cases[] = {
        {"empty file", "", 0, true},
        {"count cut short", std::string("\x01\x00", 2), 0, true},
        {"count beyond the records", Int32(3) + Record("A", 0), 1, false},
        {"length cut short", Int32(2) + Record("A", 0) + std::string("\x02\x00", 2), 1, false},
        {"name cut short", Int32(1) + Int32(10) + "abc", 0, false},
        {"factory cut short", Int32(1) + Int32(1) + "A" + std::string("\x00\x00", 2), 0, false},
        {"negative length", Int32(2) + Record("A", 0) + Int32(-1) + Int32(0), 1, false},
        {"huge length", Int32(1) + Int32(0x7FFFFFFF) + "A" + Int32(0), 0, false},
        {"length just past the end", Int32(1) + Int32(6) + "A" + Int32(0), 0, false},
        {"negative count", Int32(-5) + Record("A", 0), 0, false},
        {"bytes after the last record", Int32(1) + Record("A", 0) + "junk", 1, true},
    };
    for (const MalformedCase& c : cases) {
        TestSupport::TempDir dir;
        const auto path = dir.Write("bad.tmp", c.bytes);
        std::vector<Utility::Registration> read;
        TestSupport::LogCapture log;
        EXPECT_EQ(Utility::ReadRegistrations(path.string(), read), c.wellFormed) << c.what;
        EXPECT_EQ(read.size(), c.kept) << c.what;
        if (!read.empty()) {
            EXPECT_EQ(read[0].name, "A") << c.what;
        }
        EXPECT_EQ(log.Lines().size(), c.wellFormed ? 0u : 1u) << c.what;
    }
}

TEST(RegistrationFile, NameEndsAtItsFirstZeroByte) {
    TestSupport::TempDir dir;
    // The stored length is 5 although the name ends after 2 bytes. Getting factory 3 back shows
    // that the reader moves on by the stored length; moving on by 2 would take the index from the
    // wrong bytes.
    const auto path = dir.Write("zero.tmp", Int32(1) + Record(std::string("ab\0cd", 5), 3));
    std::vector<Utility::Registration> read;
    ASSERT_TRUE(Utility::ReadRegistrations(path.string(), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "ab");
    EXPECT_EQ(read[0].factory, 3);
}

TEST(RegistrationFile, MissingFileIsReportedAsEmpty) {
    TestSupport::TempDir dir;
    std::vector<Utility::Registration> read;
    TestSupport::LogCapture log;
    // Unlike an empty file, which reads as true without a message, an absent one is a failure with
    // one log line.
    EXPECT_FALSE(Utility::ReadRegistrations((dir.Path() / "none.tmp").string(), read));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A product kind of our own, so these tests do not touch the program's scene, command and effect kinds.
struct Widget {
    explicit Widget(int id) : id(id) {}
    int id;
};
using WidgetRegistry = Utility::FactoryRegistry<Widget>;
// The three factories differ only in the id of their product, which lets a test tell which of them
// a registry handed out.
Widget* MakeFirst() {
    return new Widget(1);
}
Widget* MakeSecond() {
    return new Widget(2);
}
Widget* MakeThird() {
    return new Widget(3);
}

// The factory returns a raw pointer that the caller owns, so the unique_ptr frees the widget once
// its id has been read.
int MadeBy(WidgetRegistry::Factory factory) {
    std::unique_ptr<Widget> widget(factory());
    return widget->id;
}

TEST(FactoryRegistry, FirstRegistrationOfANameWinsAndTheFileGoes) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", dir.Folder());
    registry.Register("Same", MakeFirst);
    registry.Register("ソ", MakeThird);
    registry.Register("Same", MakeSecond);

    // The path is fetched before TakeFactories, after which FilePath returns an empty string.
    const std::filesystem::path file = registry.FilePath();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file.parent_path(), dir.Path());
    EXPECT_EQ(file.filename().string().substr(0, 3), "Qme");
    EXPECT_EQ(file.extension(), ".tmp");
    // Other users can neither read nor replace it.
    const auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    const auto factories = registry.TakeFactories();
    ASSERT_EQ(factories.size(), 2u);
    EXPECT_EQ(MadeBy(factories.at("Same")), 1);
    EXPECT_EQ(MadeBy(factories.at("ソ")), 3);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(registry.FilePath(), "");
    // The process's table still lists every registration, duplicates included.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Same", "ソ", "Same"}));
}

TEST(FactoryRegistry, IndexesThatDoNotMatchThisProgramAreSkipped) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", dir.Folder());
    registry.Register("A", MakeFirst);
    registry.Register("B", MakeSecond);
    const std::string path = registry.FilePath();
    // Records another process might have slipped in: an index past the table, a negative one, and a
    // real index under another name.
    ASSERT_TRUE(Utility::AppendRegistration(path, "Evil", 99));
    ASSERT_TRUE(Utility::AppendRegistration(path, "Negative", -1));
    // Index 0 exists but belongs to "A": a record is accepted only if its name matches the table
    // entry at its index.
    ASSERT_TRUE(Utility::AppendRegistration(path, "Alias", 0));

    TestSupport::LogCapture log;
    const auto factories = registry.TakeFactories();
    EXPECT_EQ(factories.size(), 2u);
    EXPECT_EQ(MadeBy(factories.at("A")), 1);
    EXPECT_EQ(MadeBy(factories.at("B")), 2);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Evil"));
    EXPECT_TRUE(log.Contains("Alias"));
}

TEST(FactoryRegistry, MalformedFileKeepsTheRecordsBeforeTheFault) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", dir.Folder());
    registry.Register("A", MakeFirst);
    registry.Register("B", MakeSecond);
    const std::string path = registry.FilePath();
    // Cut the last record in half.
    const std::string bytes = TestSupport::ReadFile(path);
    // Dropping 3 bytes leaves one of the four in B's index, while the count still says 2. The file
    // keeps its name so that the registry finds it.
    dir.Write(std::filesystem::path(path).filename().string(), bytes.substr(0, bytes.size() - 3));

    TestSupport::LogCapture log;
    const auto factories = registry.TakeFactories();
    EXPECT_EQ(factories.size(), 1u);
    EXPECT_EQ(factories.count("A"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FactoryRegistry, FileNeverOutlivesTheRegistry) {
    TestSupport::TempDir dir;
    std::string path;
    {
        // The inner scope destroys the registry without a TakeFactories call, so the removal falls
        // to its destructor. The folder lives on, so the check cannot pass merely because the
        // folder is gone.
        WidgetRegistry registry("widget", dir.Folder());
        registry.Register("A", MakeFirst);
        path = registry.FilePath();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FactoryRegistry, RegistrationAfterReadingStartsAFreshFile) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", dir.Folder());
    registry.Register("A", MakeFirst);
    EXPECT_EQ(registry.TakeFactories().size(), 1u);
    EXPECT_TRUE(registry.TakeFactories().empty());  // the file is gone, nothing is read twice

    // The table still holds A, but the new file records only B, so A is not handed out a second
    // time.
    registry.Register("B", MakeSecond);
    const auto factories = registry.TakeFactories();
    ASSERT_EQ(factories.size(), 1u);
    EXPECT_EQ(MadeBy(factories.at("B")), 2);
}

// Tests give every case a manager of its own: registering again, however often, hands the next one
// the same factories and leaves the table as it was (it neither grows nor changes who wins).
TEST(FactoryRegistry, RegisteringAgainWritesTheSameTableForTheNextManager) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", dir.Folder());
    registry.Register("Same", MakeFirst);
    registry.Register("B", MakeSecond);
    registry.Register("Same", MakeThird);
    const std::vector<std::string> names = registry.Names();
    // Even rounds call RegisterAgain twice. The second call must replace the waiting file: a
    // leftover would show up in the folder check at the end.
    for (int manager = 0; manager < 20; ++manager) {
        SCOPED_TRACE(manager);
        if (manager % 2 == 0) registry.RegisterAgain();  // also over a file nobody has taken yet
        registry.RegisterAgain();
        const auto factories = registry.TakeFactories();
        ASSERT_EQ(factories.size(), 2u);
        EXPECT_EQ(MadeBy(factories.at("Same")), 1);
        EXPECT_EQ(MadeBy(factories.at("B")), 2);
        EXPECT_EQ(registry.Names(), names);
        EXPECT_EQ(registry.FilePath(), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "every file was taken";
}

TEST(FactoryRegistry, UnwritableFolderIsReportedWhenRead) {
    TestSupport::TempDir dir;
    WidgetRegistry registry("widget", (dir.Path() / "missing").string() + "/");
    registry.Register("A", MakeFirst);
    // Capturing starts after Register, so the message has to come from TakeFactories, which gives
    // an empty map.
    TestSupport::LogCapture log;
    EXPECT_TRUE(registry.TakeFactories().empty());
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
