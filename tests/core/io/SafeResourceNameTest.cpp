/*
 * Runs a table of resource names through IsSafeResourceName and checks both its answer and its
 * logging: names that climb to a parent, start at a root or carry a drive are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/io/SafeResourceName.h"
#include "tests/support/LogCapture.h"

namespace {

struct NameCase {
    const char* what;
    const char* name;
    bool safe;
};

TEST(SafeResourceName, KeepsNamesInsideTheirFolder) {
    const NameCase cases[] = {
        {"plain name", "dotM20", true},
        {"sub folder", "BGM\\dotM20.ogg", true},
        {"slash sub folder", "UI/button.png", true},
        {"dots inside a name", "a..b\\..c\\d..", true},
        {"current folder", ".\\a", true},
        {"empty", "", true},
        {"trail byte 0x5C", "表\\ソ.png", true},
        // "表.." is 0x95 0x5C '.' '.': read byte by byte it would hold the component "..".
        {"trail byte before dots", "表..\\a", true},
        {"parent first", "..\\Module\\pf.dat", false},
        {"parent in the middle", "BGM\\..\\..\\x", false},
        {"parent with slashes", "a/../../b", false},
        {"parent at the end", "a\\..", false},
        {"parent alone", "..", false},
        {"leading backslash", "\\etc\\passwd", false},
        {"leading slash", "/etc/passwd", false},
        {"drive", "C:\\Windows", false},
        {"drive relative", "d:x", false},
    };
    for (const NameCase& c : cases) {
        // A fresh capture for each name, so the line count below belongs to this name alone.
        TestSupport::LogCapture log;
        // The empty name is part of any text, so Contains alone cannot tell whether something was
        // logged for it; the check on Lines() does.
        EXPECT_EQ(IO::IsSafeResourceName(c.name), c.safe) << c.what;
        // A rejection is logged with the name, an accepted name logs nothing.
        EXPECT_EQ(log.Contains(c.name) && !log.Lines().empty(), !c.safe) << c.what;
        EXPECT_EQ(log.Lines().size(), c.safe ? 0u : 1u) << c.what;
    }
}

}  // namespace
