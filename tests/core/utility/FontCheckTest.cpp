#include <gtest/gtest.h>

#include "engine/core/utility/FontCheck.h"

namespace {

// The setup script installs the IPA Gothic font, whose family has an English and a Japanese name.
TEST(FontCheckTest, FindsInstalledFamiliesByAnyPartOfTheirNames) {
    EXPECT_EQ(Utility::IsFontInstalled("IPAGothic"), 1);
    EXPECT_EQ(Utility::IsFontInstalled("IPAゴシック"), 1);
    EXPECT_EQ(Utility::IsFontInstalled("ゴシック"), 1);
    EXPECT_EQ(Utility::IsFontInstalled("Gothic"), 1);
}

TEST(FontCheckTest, MissingFamilyIsNotInstalled) {
    EXPECT_EQ(Utility::IsFontInstalled("存在しない書体QZX"), 0);
    EXPECT_EQ(Utility::IsFontInstalled("IPAGothicQZX"), 0);
}

}  // namespace
