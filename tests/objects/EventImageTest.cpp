/*
 * Checks that marking an event picture as seen switches on the system variable of its group and
 * leaves the other groups at 0. The fixture opens a database with the gamedata schema, inserts a
 * zero row per group and initializes the variable manager from it, so results are read through
 * that manager. A second test asks the picture-to-group lookup directly and needs no database.
 */
#include <gtest/gtest.h>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/EventImage.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// The first and last names share their beginning, so a lookup that matched by prefix would switch
// on both.
const char* const kGroups[] = {"イベグラ１", "イベグラ２", "イベグラ３", "イベグラ１０"};

class MarkSeen : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(game, "gamedata");
        for (const char* group : kGroups) {
            auto insert = SQLite::Prepare("INSERT INTO systemvariable (name, value) VALUES (?, 0)", game);
            ASSERT_TRUE(insert);
            insert->BindText(1, group);
            ASSERT_TRUE(insert->Execute());
        }
        variables.Initialize(game);
    }

    SQLite::Connection game;
    Variable::SystemVariableManager variables;
};

TEST_F(MarkSeen, AListedPictureUnlocksItsGroupAndNothingElse) {
    struct Case {
        const char* picture;
        const char* group;  // null: nothing changes
    };
    const Case cases[] = {
        {"pro04_2.png", "イベグラ３"},
        {"pro02_1.png", "イベグラ１"},
        {"pro03.png", "イベグラ２"},
        {"pro11.png", "イベグラ１０"},
        {"pro04", nullptr},
        {"PRO04_2.png", nullptr},  // exact comparison
        {"pro04_2.png ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from zero again, because a group unlocked by an earlier picture would
        // stay at 1.
        for (const char* group : kGroups) variables.SetValue(group, 0);
        Objects::EventImage::MarkSeen(c.picture);
        for (const char* group : kGroups) {
            const bool unlocked = c.group != nullptr && std::string(c.group) == group;
            EXPECT_EQ(variables.GetValue(group), unlocked ? 1 : 0) << c.picture << " / " << group;
        }
    }
}

TEST(EventImageSeenTable, EveryGroupHasItsPictures) {
    EXPECT_STREQ(Objects::EventImage::SeenGroupOf("pro06_3.png"), "イベグラ５");
    EXPECT_STREQ(Objects::EventImage::SeenGroupOf("pro10_2.png"), "イベグラ９");
    EXPECT_EQ(Objects::EventImage::SeenGroupOf("pro12.png"), nullptr);
}

}  // namespace
