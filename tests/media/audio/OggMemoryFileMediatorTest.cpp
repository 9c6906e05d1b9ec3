/*
 * Checks an in-memory byte source that is used through callbacks in the style of the C file
 * functions: read, seek, tell and close. Most tests use ten digits as data, so the bytes read show
 * the position directly. A read moves the position and a successful seek sets it, while a refused
 * seek leaves it alone. Null and empty sources have their own results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/media/audio/OggMemoryFileMediator.h"

namespace {

using Audio::OggMemoryFileMediator;

OggMemoryFileMediator Digits() {
    return OggMemoryFileMediator(
        std::vector<unsigned char>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
}

TEST(OggMemoryFileMediatorTest, ReadCopiesWhatIsLeftAndZeroFillsTheRest) {
    OggMemoryFileMediator mediator = Digits();
    char out[8];
    // The result counts bytes, not items: two items of two bytes return 4.
    EXPECT_EQ(OggMemoryFileMediator::Read(out, 2, 2, &mediator), 4u);
    EXPECT_EQ(std::string(out, 4), "0123");
    EXPECT_EQ(OggMemoryFileMediator::Tell(&mediator), 4);
    // Filling the buffer with 'x' first makes the zero fill visible: six bytes are left, so the
    // last two of the eight must turn from 'x' into zero.
    std::fill(std::begin(out), std::end(out), 'x');
    EXPECT_EQ(OggMemoryFileMediator::Read(out, 1, 8, &mediator), 6u);
    EXPECT_EQ(std::string(out, 8), std::string("456789") + std::string(2, '\0'));
    EXPECT_EQ(OggMemoryFileMediator::Read(out, 1, 8, &mediator), 0u);
    EXPECT_EQ(OggMemoryFileMediator::Tell(&mediator), 10);
}

// One seek: the test first goes to start, then applies offset and origin. On failure position
// equals start, as with 4 and an offset of -5 from the current position, which returns -1 and
// stays at 4.
struct SeekCase {
    const char* name;
    uint32_t start;
    long long offset;
    int origin;
    int result;
    uint32_t position;  // afterwards
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.name;
}

class OggMemoryFileMediatorSeekTest : public testing::TestWithParam<SeekCase> {};

TEST_P(OggMemoryFileMediatorSeekTest, SeeksInsideTheDataOnly) {
    const SeekCase& c = GetParam();
    OggMemoryFileMediator mediator = Digits();
    ASSERT_EQ(OggMemoryFileMediator::Seek(&mediator, c.start, SEEK_SET), 0);
    EXPECT_EQ(OggMemoryFileMediator::Seek(&mediator, c.offset, c.origin), c.result) << c.name;
    EXPECT_EQ(mediator.Position(), c.position) << c.name;
}

// Position 10, the end itself, can be reached although no byte is left there. The case lowBitsOnly
// passes 2^32 + 5 and lands on 5, because the upper half of the offset is dropped before the range
// check.
INSTANTIATE_TEST_SUITE_P(Origins, OggMemoryFileMediatorSeekTest,
                         testing::Values(SeekCase{"setInside", 0, 7, SEEK_SET, 0, 7},
                                         SeekCase{"setToTheEnd", 0, 10, SEEK_SET, 0, 10},
                                         SeekCase{"setPastTheEnd", 3, 11, SEEK_SET, -1, 3},
                                         SeekCase{"setBeforeTheStart", 3, -1, SEEK_SET, -1, 3},
                                         SeekCase{"currentForward", 4, 3, SEEK_CUR, 0, 7},
                                         SeekCase{"currentBack", 4, -4, SEEK_CUR, 0, 0},
                                         SeekCase{"currentBeforeTheStart", 4, -5, SEEK_CUR, -1, 4},
                                         SeekCase{"endBack", 0, -3, SEEK_END, 0, 7},
                                         SeekCase{"endItself", 0, 0, SEEK_END, 0, 10},
                                         SeekCase{"endForwardFails", 2, 1, SEEK_END, -1, 2},
                                         SeekCase{"lowBitsOnly", 0, (1LL << 32) + 5, SEEK_SET, 0, 5},
                                         SeekCase{"unknownOrigin", 2, 0, 7, -1, 2}),
                         [](const testing::TestParamInfo<SeekCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OggMemoryFileMediatorTest, MissingSourceOrDataGivesNothing) {
    char out[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(OggMemoryFileMediator::Read(out, 1, 4, nullptr), 0u);
    EXPECT_EQ(OggMemoryFileMediator::Seek(nullptr, 0, SEEK_SET), 0);
    EXPECT_EQ(OggMemoryFileMediator::Tell(nullptr), 0);
    OggMemoryFileMediator empty{std::vector<unsigned char>{}};
    EXPECT_EQ(OggMemoryFileMediator::Read(out, 1, 4, &empty), 0u);
    // A null source and an empty one differ in Tell but not in Seek: Seek returns 0 for both,
    // while Tell gives 0 for null and -1 for empty.
    EXPECT_EQ(OggMemoryFileMediator::Seek(&empty, 0, SEEK_SET), 0);
    EXPECT_EQ(OggMemoryFileMediator::Tell(&empty), -1);
}

TEST(OggMemoryFileMediatorTest, CloseDeletesTheMediator) {
    // LeakSanitizer reports the data if Close leaves it.
    auto* mediator = new OggMemoryFileMediator(std::vector<unsigned char>(1000, 7));
    EXPECT_EQ(OggMemoryFileMediator::Close(mediator), 0);
}

}  // namespace
