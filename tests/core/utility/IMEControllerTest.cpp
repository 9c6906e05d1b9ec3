// The composition picture: letters with real coverage on a transparent ground, the target clause
// underlined in red right under the text, and the limits of what is drawn and handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/IMEController.h"
#include "engine/platform/TextMessages.h"

namespace {

using Utility::IMEController;

constexpr uint32_t kRed = 0xFFFF0000u;

Platform::TextComposition Composing(const std::string& text, size_t targetStart, size_t targetEnd) {
    Platform::TextComposition state;
    state.composing = true;
    state.composition = text;
    state.attributes.assign(text.size(), 0);
    for (size_t i = targetStart; i < targetEnd && i < text.size(); ++i) state.attributes[i] = 1;
    return state;
}

// The columns of red underline pixels, and the row they are on (-1 for none).
std::vector<int> UnderlineColumns(const IMEController& ime, int* row) {
    std::vector<int> columns;
    *row = -1;
    for (int y = 0; y < IMEController::kHeight; ++y)
        for (int x = 0; x < IMEController::kWidth; ++x)
            if (ime.PixelAt(x, y) == kRed) {
                columns.push_back(x);
                *row = y;
            }
    return columns;
}

class Composition : public ::testing::Test {
protected:
    void SetUp() override {
        m_ime.StartInput();
        m_ime.m_textColor = 0xFFFFFFFFu;
    }
    IMEController m_ime;
};

TEST_F(Composition, TheLettersHaveRealCoverageOnATransparentGround) {
    m_ime.RenderComposition(Composing("かな", 0, 0));
    int opaque = 0;
    int partial = 0;
    for (int y = 0; y < IMEController::kHeight; ++y)
        for (int x = 0; x < IMEController::kWidth; ++x) {
            const uint32_t alpha = m_ime.PixelAt(x, y) >> 24;
            opaque += alpha == 255 ? 1 : 0;
            partial += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(partial, 5) << "anti-aliased edges keep their coverage";
    EXPECT_EQ(m_ime.PixelAt(200, 50), 0u);
    int row = 0;
    EXPECT_TRUE(UnderlineColumns(m_ime, &row).empty()) << "no target clause, no underline";
    EXPECT_EQ(m_ime.m_compositionText, "かな");
}

TEST_F(Composition, OnlyTheTargetClauseIsUnderlinedJustBelowTheText) {
    // Two clauses, "かん" and "じ" (two bytes each letter); the target is the second.
    m_ime.RenderComposition(Composing("かんじ", 4, 6));
    int row = 0;
    const std::vector<int> second = UnderlineColumns(m_ime, &row);
    ASSERT_FALSE(second.empty());
    const int lettersBottom = [&] {
        int bottom = -1;
        for (int y = 0; y < IMEController::kHeight; ++y)
            for (int x = 0; x < IMEController::kWidth; ++x)
                if ((m_ime.PixelAt(x, y) >> 24) != 0 && m_ime.PixelAt(x, y) != kRed) bottom = y;
        return bottom;
    }();
    EXPECT_GT(row, lettersBottom - 4) << "right under the text";
    EXPECT_LT(row, IMEController::kHeight);

    m_ime.RenderComposition(Composing("かんじ", 0, 4));
    int firstRow = 0;
    const std::vector<int> first = UnderlineColumns(m_ime, &firstRow);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(firstRow, row);
    EXPECT_LT(first.back(), second.front()) << "the clauses do not overlap";
    EXPECT_GT(first.size(), second.size()) << "two letters against one";
}

TEST_F(Composition, ALongCompositionIsCutAtACharacterBoundary) {
    std::string text;
    for (int i = 0; i < 130; ++i) text += "あ";  // 260 bytes
    m_ime.RenderComposition(Composing(text, 0, 0));
    EXPECT_EQ(m_ime.m_compositionText.size(), 258u);
    text = "a" + text;  // 261 bytes; a cut at 259 would keep a lone lead byte
    m_ime.RenderComposition(Composing(text, 0, 0));
    EXPECT_EQ(m_ime.m_compositionText.size(), 259u);
    EXPECT_EQ(m_ime.m_compositionText.back(), text[258]);
}

TEST_F(Composition, OnlyACommitLeavesAResultAndTheLastCompositionStays) {
    m_ime.RenderComposition(Composing("か", 0, 2));
    Platform::TextComposition ended;
    ended.result = "蚊";
    m_ime.RenderComposition(ended);  // no composition: the result is drawn
    EXPECT_EQ(m_ime.m_compositionText, "か");
    int drawn = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y) drawn += (m_ime.PixelAt(x, y) >> 24) != 0 ? 1 : 0;
    EXPECT_GT(drawn, 10);

    m_ime.NoteComposition(0);  // the composition emptied without a commit
    EXPECT_EQ(m_ime.TakeResult(), "");
}

TEST_F(Composition, EndInputDropsThePictureAndADrawAfterItDoesNothing) {
    m_ime.EndInput();
    EXPECT_FALSE(m_ime.IsStarted());
    m_ime.RenderComposition(Composing("か", 0, 2));
    EXPECT_EQ(m_ime.PixelAt(5, 5), 0u);
    m_ime.EndInput();
}

}  // namespace
