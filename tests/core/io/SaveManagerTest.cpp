/*
 * Runs the save manager on its save and history databases and on the slots' picture files. A save
 * writes rows in one transaction and stages its picture under a token; the token is committed with
 * the rows, and only then does the picture move into place. CheckSlot, the next save and the
 * clean-up at start use that token to settle what a cut-off save left behind. Many tests therefore
 * fake a crash by renaming or adding files, or make one SQL step fail with a trigger, and then
 * compare rows, pictures and bookkeeping. History snapshots go through the same world but to their
 * own database, from id 500 up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/io/SaveManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using IO::SavedObjectKind;
using TestSupport::DumpSlot;
using TestSupport::ExecuteScript;
using TestSupport::QueryInt;
using TestSupport::ReadFile;

// Gives each test a new world with a filled scene, plus helpers that look at the databases and the
// picture files directly rather than through the manager under test.
class Slots : public ::testing::Test {
protected:
    // Later tests count on this scene. Of the seven objects, five become objectdata rows:
    // floating_board is dropped, being of kind Other on layer 2, and rain goes to effectdata. With
    // two commands, two sounds and one animation, each table that a save clears has at least one
    // row, which the delete cases of FailingStep need. Changing the scene means changing the
    // expected counts.
    void SetUp() override {
        world.story.Place(0, "bg_room", SavedObjectKind::Background);
        world.story.Place(1, "layer_board", SavedObjectKind::Other);
        world.story.Place(2, "floating_board", SavedObjectKind::Other);
        world.story.Place(8, "fenna", SavedObjectKind::Character);
        world.story.Place(9, "lantern", SavedObjectKind::Accessory);
        world.story.Place(12, "ev_01", SavedObjectKind::EventImage);
        world.story.Place(2, "rain", SavedObjectKind::Effect);
        world.story.waitingCommands = {"se", "quake"};
        world.story.sounds = {"bgm01", "se_wind"};
        world.playData->scriptFile = "chapter01";
        world.playData->scriptLine = 40;
    }

    SQLite::Connection& Save() { return world.databases->saveDataBase; }
    SQLite::Connection& History() { return world.databases->historyDataBase; }
    std::string Thumbnail(int slot) { return world.saves->GetThumbnailPath(slot); }
    // Path of a picture that waits for its save to commit. Slot 8 with token T gives 08.qmei.T.new
    // beside the final 08.qmei.
    std::string Staged(int slot, const std::string& token) { return Thumbnail(slot) + "." + token + ".new"; }
    // Token in the database, which is that of the last save that committed: a failed save leaves
    // the former one in place.
    std::string StageToken(int slot) {
        return TestSupport::QueryText(
            Save(), "SELECT token FROM thumbnailstage WHERE slot = " + std::to_string(slot));
    }
    // Every picture of the slot left staged, under any token.
    std::vector<std::string> AllStaged(int slot) {
        // The prefix ends in a dot, so for slot 8 it is "08.qmei.". The finished picture 08.qmei
        // does not match it, while 08.qmei.new, the name without a token, does.
        const std::string prefix = std::filesystem::path(Thumbnail(slot)).filename().string() + ".";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(world.SaveFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    // Pictures are told apart by their bytes; the saves only copy the capture.
    void Capture(const std::string& picture) {
        // The picture is captured by value because the function is kept in world.story and can be
        // called after this helper has returned.
        world.story.thumbnail = [picture] {
            return std::vector<unsigned char>(picture.begin(), picture.end());
        };
        world.saves->CaptureThumbnail();
    }

    TestSupport::SaveWorld world;
};

TEST_F(Slots, ThumbnailNamesAreTheSlotInLowerCaseHex) {
    const std::string folder = world.SaveFolder();
    EXPECT_EQ(world.saves->GetThumbnailPath(7), folder + "07.qmei");
    // 100 is 6 * 16 + 4, hence 64, and 200 is 12 * 16 + 8, hence c8. Numbers below 16 are padded
    // to two digits. The file 64.qmei thus belongs to slot 100, not to slot 64, whose picture is
    // 40.qmei.
    EXPECT_EQ(world.saves->GetThumbnailPath(100), folder + "64.qmei");
    EXPECT_EQ(world.saves->GetThumbnailPath(200), folder + "c8.qmei");
    EXPECT_EQ(world.saves->GetThumbnailPath(12), folder + "0c.qmei");
}

TEST_F(Slots, SaveWritesEveryTableAndAThumbnail) {
    ASSERT_EQ(world.saves->Save(12, nullptr), 1);
    EXPECT_EQ(QueryInt(Save(), "SELECT scriptline FROM playdata WHERE id = 12"), 40);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM playvariable WHERE playdata_id = 12"), 4);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM waitingcommand WHERE playdata_id = 12"), 2);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM sounddata WHERE playdata_id = 12"), 2);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM effectdata WHERE playdata_id = 12"), 1);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM animationdata WHERE playdata_id = 12"), 1);
    // Other objects are kept on the background layers only, stored as backgrounds.
    EXPECT_EQ(TestSupport::QueryText(Save(),
                                     "SELECT group_concat(name) FROM (SELECT name FROM objectdata "
                                     "WHERE playdata_id = 12 ORDER BY id)"),
              "bg_room,layer_board,fenna,lantern,ev_01");
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM objectdata WHERE type = 'background'"), 2);
    // No capture was taken: the slot still gets a (blank) picture, so the screens keep it.
    EXPECT_TRUE(std::filesystem::exists(Thumbnail(12)));
    // A PNG file begins with the byte 0x89 and then the letters PNG, so the letters are read from
    // position 1.
    EXPECT_EQ(ReadFile(Thumbnail(12)).substr(1, 3), "PNG");
    EXPECT_TRUE(world.saves->CheckSlot(12, Save()));
}

TEST_F(Slots, SavingAgainReplacesTheSlot) {
    ASSERT_EQ(world.saves->Save(3, nullptr), 1);
    world.story.waitingCommands = {"only"};
    world.playData->scriptLine = 41;
    ASSERT_EQ(world.saves->Save(3, nullptr), 1);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM playdata WHERE id = 3"), 1);
    // The first save wrote two commands and the second one. Finding 1 rather than 3 shows that the
    // old rows were removed and not added to.
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM waitingcommand WHERE playdata_id = 3"), 1);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM objectdata WHERE playdata_id = 3"), 5);
}

struct BookCase {
    const char* label;
    int slot;
    int lastsaveid;
    // Despite the name this is the slot that the next quick save takes, not the one just written:
    // after a save to 100 it is 101.
    int lastquicksaveid;
};

void PrintTo(const BookCase& c, std::ostream* os) {
    *os << c.label;
}

class Bookkeeping : public Slots, public ::testing::WithParamInterface<BookCase> {};

// Both preferences start from known values, 5 and 0, so each case also shows the one that must not
// move. A manual save changes lastsaveid only and a quick save lastquicksaveid only. Slot 200
// counts as a quick slot here although the ring ends at 199, and it sends the next quick save back
// to 100.
TEST_P(Bookkeeping, SlotNumbersMoveThePreferences) {
    world.preference->lastsaveid = 5;
    world.preference->lastquicksaveid = 0;
    ASSERT_EQ(world.saves->Save(GetParam().slot, nullptr), 1);
    EXPECT_EQ(world.preference->lastsaveid, GetParam().lastsaveid);
    EXPECT_EQ(world.preference->lastquicksaveid, GetParam().lastquicksaveid);
}

INSTANTIATE_TEST_SUITE_P(Table, Bookkeeping,
                         ::testing::Values(BookCase{"Manual", 12, 12, 0}, BookCase{"FirstQuick", 100, 5, 101},
                                           BookCase{"MiddleQuick", 150, 5, 151},
                                           BookCase{"RingWrapsAt199", 199, 5, 100},
                                           BookCase{"OldLastQuickSlot", 200, 5, 100}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each save moves the preference that picks the next slot, so 102 rounds give 100 to 199 and then
// 100 and 101 again. The last two saves overwrite their slots, which is why 100 records remain and
// not 102.
TEST_F(Slots, QuickSavesRunRoundTheRing) {
    EXPECT_EQ(IO::SaveManager::QuickSaveSlot(0), 100);
    world.preference->lastquicksaveid = 0;
    std::vector<int> slots;
    for (int i = 0; i < 102; ++i) {
        const int slot = IO::SaveManager::QuickSaveSlot(world.preference->lastquicksaveid);
        slots.push_back(slot);
        ASSERT_EQ(world.saves->Save(slot, nullptr), 1);
    }
    EXPECT_EQ(slots.front(), 100);
    EXPECT_EQ(slots[99], 199);
    EXPECT_EQ(slots[100], 100);
    EXPECT_EQ(slots[101], 101);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(id) FROM playdata WHERE id >= 100 and id < 200"), 100);
}

TEST_F(Slots, FailedSaveKeepsTheOldResultAndBookkeeping) {
    ASSERT_EQ(world.saves->Save(7, nullptr), 1);
    // The successful save above set this to 7. With another value here, a failed save that still
    // did its bookkeeping would show.
    world.preference->lastsaveid = 1;
    ExecuteScript(Save(),
                  "CREATE TRIGGER refuse BEFORE INSERT ON sounddata BEGIN SELECT RAISE(ABORT, 'no'); END;");
    TestSupport::LogCapture log;
    EXPECT_EQ(world.saves->Save(7, nullptr), 0);
    EXPECT_EQ(world.preference->lastsaveid, 1);
    EXPECT_TRUE(log.Contains("save error(7)"));
}

TEST_F(Slots, LoadRestoresEveryPartInOrder) {
    world.playData->givenName = "ソ";
    world.variables->SetValue("変数2", 77);
    ASSERT_EQ(world.saves->Save(21, nullptr), 1);
    // Leaves a snapshot with id 500 and the counter at 501. Without it the last two checks would
    // pass even if Load wiped nothing.
    ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
    world.playData->givenName = "changed";
    world.variables->SetValue("変数2", 0);
    // Saving may have left steps of its own in the list; cleared here, it holds only what Load
    // does. The order matters to the check: old sounds and objects go before the saved ones come,
    // and "resume" is last, when everything is in place.
    world.story.steps.clear();

    ASSERT_EQ(world.saves->Load(21, nullptr), 1);
    EXPECT_EQ(world.playData->givenName, "ソ");
    int value = 0;
    world.variables->Variables().GetValue("変数2", value);
    EXPECT_EQ(value, 77);
    const std::vector<std::string> steps = {"release sounds", "clear backlog", "reset",  "delete objects",
                                            "commands",       "unload sounds", "sounds", "objects",
                                            "effects",        "resume"};
    EXPECT_EQ(world.story.steps, steps);
    const std::vector<std::string> objects = {"background bg_room", "background layer_board",
                                              "character fenna", "accessory lantern", "eventimage ev_01"};
    EXPECT_EQ(world.story.loadedObjects, objects);
    EXPECT_EQ(world.story.loadedCommands, (std::vector<std::string>{"se", "quake"}));
    EXPECT_EQ(world.story.loadedSounds, (std::vector<std::string>{"bgm01", "se_wind"}));
    // Loading wipes the snapshots and starts their numbering again.
    EXPECT_EQ(QueryInt(History(), "SELECT count(*) FROM playdata WHERE id >= 500"), 0);
    EXPECT_EQ(world.saves->nextHistoryId, 500);
}

// Load must find the record before it touches the running story: no step is taken and the script
// stays where it was, so a wrong slot number costs the player nothing.
TEST_F(Slots, LoadOfAnEmptySlotChangesNothing) {
    world.story.steps.clear();
    TestSupport::LogCapture log;
    EXPECT_EQ(world.saves->Load(33, nullptr), 0);
    EXPECT_TRUE(world.story.steps.empty());
    EXPECT_EQ(world.playData->scriptFile, "chapter01");
    EXPECT_TRUE(log.Contains("no playdata(33)"));
}

TEST_F(Slots, UnknownAndUnsafeObjectRowsAreSkippedOnLoading) {
    ASSERT_EQ(world.saves->Save(4, nullptr), 1);
    // Adds a row of unknown type, one whose name climbs out of its folder and one with an absolute
    // path. The slot then has 5 + 3 = 8 object rows. Load passes over the three and still answers
    // 1, so one bad row does not make a slot unloadable.
    ExecuteScript(Save(),
                  "INSERT INTO objectdata (playdata_id, type, name) VALUES (4, 'spaceship', 'x'), "
                  "(4, 'background', '../../etc/passwd'), (4, 'background', '/abs');");
    ASSERT_EQ(world.saves->Load(4, nullptr), 1);
    EXPECT_EQ(world.story.loadedObjects.size(), 5u);
}

// A snapshot is a save without the side effects of a slot: it writes no picture, leaves lastsaveid
// alone and puts nothing in the save database. The counter holds the id for the next snapshot, so
// two of them write 500 and 501 and leave it at 502.
TEST_F(Slots, SnapshotsGoToTheHistoryDataBaseOnly) {
    world.preference->lastsaveid = 9;
    ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
    ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
    EXPECT_EQ(world.saves->nextHistoryId, 502);
    EXPECT_EQ(TestSupport::QueryText(History(),
                                     "SELECT group_concat(id) FROM (SELECT id FROM playdata ORDER BY id)"),
              "500,501");
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM playdata"), 0);
    EXPECT_FALSE(std::filesystem::exists(Thumbnail(500)));
    EXPECT_EQ(world.preference->lastsaveid, 9);

    // A counter of 0 also means 500: that row is written over and the counter goes to 501.
    world.saves->nextHistoryId = 0;
    ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
    EXPECT_EQ(world.saves->nextHistoryId, 501);
}

// A counter below 500 (as a backlog left it) starts the snapshots at 500 again; it never writes a
// manual or quick slot's number, and the quick-save slot stays where it was.
TEST_F(Slots, SnapshotsBelowTheirRangeStartAgainAtFiveHundred) {
    for (const int counter : {1, 99, 150, 499}) {
        SCOPED_TRACE(counter);
        // Rows 500 and 501 from the round before would satisfy the check below even if this round
        // wrote nothing, so they go first.
        EXPECT_TRUE(world.saves->serializer.DeleteHistorySlots(History()));
        world.preference->lastsaveid = 7;
        world.preference->lastquicksaveid = 120;
        world.saves->nextHistoryId = counter;
        ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
        EXPECT_EQ(world.saves->nextHistoryId, 501);
        // The second snapshot shows that the counter runs on from 501 and is not put back to 500
        // each time.
        ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
        EXPECT_EQ(world.saves->nextHistoryId, 502);
        EXPECT_EQ(TestSupport::QueryText(
                      History(), "SELECT group_concat(id) FROM (SELECT id FROM playdata ORDER BY id)"),
                  "500,501");
        EXPECT_EQ(world.preference->lastsaveid, 7);
        EXPECT_EQ(world.preference->lastquicksaveid, 120);
    }
}

TEST_F(Slots, HistoryDataBaseStartsAsACopyOfTheSaveDataBase) {
    ASSERT_EQ(world.saves->Save(2, nullptr), 1);
    // The history was opened before slot 2 was saved. Only opening it again makes a new copy of
    // the save database, so it has to be closed first.
    world.databases->historyDataBase.Close();
    world.databases->OpenHistoryDataBase();
    EXPECT_EQ(DumpSlot(History(), 2), DumpSlot(Save(), 2));
    EXPECT_EQ(QueryInt(History(), "SELECT count(*) FROM systemdata"), 1);
}

// The slots sit on both sides of each limit. Quick slots are 100 to 200 with both ends included,
// so 99 and 201 must stay; snapshots start at 500, so 499 must stay, and 900 shows that the delete
// reaches well past the first ids.
TEST_F(Slots, RangeDeletesRemoveExactlyTheirRange) {
    for (int slot : {99, 100, 150, 200, 201, 499}) ASSERT_EQ(world.saves->Save(slot, nullptr), 1);
    // The history starts as a copy of those slots; the snapshots come on top.
    world.databases->historyDataBase.Close();
    world.databases->OpenHistoryDataBase();
    for (int slot : {500, 900}) {
        world.saves->nextHistoryId = slot;
        ASSERT_EQ(world.saves->SaveHistory(nullptr), 1);
    }
    EXPECT_TRUE(world.saves->serializer.DeleteQuickSlots(Save()));
    for (const char* table : {"waitingcommand", "sounddata", "objectdata", "playvariable", "effectdata"}) {
        EXPECT_EQ(TestSupport::QueryText(Save(),
                                         std::string("SELECT group_concat(playdata_id) FROM (SELECT DISTINCT "
                                                     "playdata_id FROM ") +
                                             table + " ORDER BY playdata_id)"),
                  "99,201,499")
            << table;
    }
    // This database was copied before the quick slots were deleted from the other one, so 100, 150
    // and 200 are still here; only 500 and 900 go.
    EXPECT_TRUE(world.saves->serializer.DeleteHistorySlots(History()));
    EXPECT_EQ(TestSupport::QueryText(History(),
                                     "SELECT group_concat(id) FROM (SELECT id FROM playdata ORDER BY id)"),
              "99,100,150,200,201,499");
    EXPECT_EQ(QueryInt(History(), "SELECT count(*) FROM animationdata WHERE playdata_id >= 500"), 0);

    EXPECT_TRUE(world.saves->serializer.DeleteSlot(Save(), 99));
    // Slot 12345 was never saved, so its dump shows what a slot without any rows looks like. An
    // equal dump means that nothing of slot 99 is left in the tables the dump covers.
    EXPECT_EQ(DumpSlot(Save(), 99), DumpSlot(Save(), 12345));
    EXPECT_FALSE(world.saves->serializer.ExistsSlot(Save(), 99));
    EXPECT_TRUE(world.saves->serializer.ExistsSlot(Save(), 201));
}

TEST_F(Slots, DeleteWithAMissingTableReportsAndGoesOn) {
    ASSERT_EQ(world.saves->Save(5, nullptr), 1);
    ExecuteScript(Save(), "DROP TABLE effectdata;");
    TestSupport::LogCapture log;
    // The missing table makes the result false, but the remaining deletes still run: the commands
    // are gone afterwards. Stopping at the first error would leave more orphaned rows behind.
    EXPECT_FALSE(world.saves->serializer.DeleteSlot(Save(), 5));
    EXPECT_TRUE(log.Contains("delete playdata error(delete from effectdata where playdata_id = ?)"));
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM waitingcommand"), 0);
}

// A manual slot needs both its record and its picture; when one is missing, CheckSlot removes the
// other and answers false. A quick slot is accepted on its record alone, and a slot without a
// record, such as 121, is refused.
TEST_F(Slots, CheckSlotRepairsOnlyHalfWrittenManualSlots) {
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    ASSERT_EQ(world.saves->Save(120, nullptr), 1);
    std::filesystem::remove(Thumbnail(120));
    EXPECT_TRUE(world.saves->CheckSlot(8, Save()));
    EXPECT_TRUE(world.saves->CheckSlot(120, Save())) << "a quick slot needs no picture";
    EXPECT_FALSE(world.saves->CheckSlot(121, Save()));

    std::filesystem::remove(Thumbnail(8));
    EXPECT_FALSE(world.saves->CheckSlot(8, Save()));
    EXPECT_FALSE(world.saves->serializer.ExistsSlot(Save(), 8));
    // Only the play record goes; the other rows wait for the slot's next save.
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM playvariable WHERE playdata_id = 8"), 4);

    ASSERT_EQ(world.saves->Save(9, nullptr), 1);
    ExecuteScript(Save(), "DELETE FROM playdata WHERE id = 9;");
    EXPECT_FALSE(world.saves->CheckSlot(9, Save()));
    EXPECT_FALSE(std::filesystem::exists(Thumbnail(9)));
}

TEST_F(Slots, CheckSlotMovesInAPictureLeftStagedByACutOffSave) {
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    const std::string token = StageToken(8);
    // A token becomes part of a file name, so its form is fixed: 16 lower-case hex digits.
    ASSERT_EQ(token.size(), 16u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    EXPECT_TRUE(AllStaged(8).empty());
    // As after a kill between the commit and the picture's move: the rows are in, the picture staged.
    std::filesystem::rename(Thumbnail(8), Staged(8, token));
    EXPECT_TRUE(world.saves->CheckSlot(8, Save()));
    EXPECT_EQ(ReadFile(Thumbnail(8)).substr(1, 3), "PNG");
    EXPECT_TRUE(AllStaged(8).empty());

    // A picture staged for a slot whose save never landed is thrown away.
    std::ofstream(Staged(9, "00000000000000a9")) << "staged";
    // This name carries no token, so no committed save can claim it. It must be cleared with the
    // others, and AllStaged sees it because it shares the prefix.
    std::ofstream(Thumbnail(9) + ".new") << "staged under the old single name";
    EXPECT_FALSE(world.saves->CheckSlot(9, Save()));
    EXPECT_TRUE(AllStaged(9).empty());
    EXPECT_FALSE(std::filesystem::exists(Thumbnail(9)));
}

// A save killed between its commit and its picture's move, then a later save of the same slot
// killed before its commit: the slot shows the committed save's picture, never the older one nor
// the uncommitted one.
TEST_F(Slots, CheckSlotShowsThePictureOfTheCommittedSaveAfterALaterCutOffSave) {
    std::string token;
    // The function refers to the local variable, so giving token a new value sets the token of the
    // next save. Known tokens let the test build the staged file names itself.
    world.saves->stageToken = [&token] { return token; };
    token = "00000000000000a1";
    Capture("picA");
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    ASSERT_EQ(ReadFile(Thumbnail(8)), "picA");

    token = "00000000000000b2";
    Capture("picB");
    world.playData->scriptLine = 41;
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    EXPECT_EQ(StageToken(8), "00000000000000b2");
    // Undo the move, as if the process died right after the commit.
    std::filesystem::rename(Thumbnail(8), Staged(8, "00000000000000b2"));
    std::ofstream(Thumbnail(8), std::ios::binary) << "picA";
    // The later save got as far as staging its picture.
    std::ofstream(Staged(8, "00000000000000c3"), std::ios::binary) << "picC";

    // Three pictures compete at this point: picA in place, picB staged as b2 and picC staged as
    // c3. The database holds the token b2, so picB replaces picA and picC is deleted. Neither the
    // presence of a finished picture nor the newest file may decide, since both would show the
    // wrong save.
    EXPECT_TRUE(world.saves->CheckSlot(8, Save()));
    EXPECT_EQ(ReadFile(Thumbnail(8)), "picB");
    EXPECT_EQ(QueryInt(Save(), "SELECT scriptline FROM playdata WHERE id = 8"), 41);
    EXPECT_TRUE(AllStaged(8).empty());

    // The same for a slot that had no picture before: the uncommitted save's picture never moves in.
    token = "00000000000000d4";
    Capture("picD");
    ASSERT_EQ(world.saves->Save(9, nullptr), 1);
    std::filesystem::rename(Thumbnail(9), Staged(9, "00000000000000d4"));
    std::ofstream(Staged(9, "00000000000000e5"), std::ios::binary) << "picE";
    EXPECT_TRUE(world.saves->CheckSlot(9, Save()));
    EXPECT_EQ(ReadFile(Thumbnail(9)), "picD");
    EXPECT_TRUE(AllStaged(9).empty());
}

// A new save settles what a cut-off save left before staging its own picture; when that later save
// then fails, the slot keeps the committed save's picture.
TEST_F(Slots, ASaveSettlesAPictureLeftStagedBeforeItsOwnAndAFailedSaveKeepsIt) {
    std::string token = "00000000000000a1";
    world.saves->stageToken = [&token] { return token; };
    Capture("picA");
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    // The rename leaves slot 8 without a finished picture. As the save below fails, picA can be
    // back in place afterwards only because that save settled the old staging first.
    std::filesystem::rename(Thumbnail(8), Staged(8, token));
    std::ofstream(Staged(8, "00000000000000c3"), std::ios::binary) << "picC";

    token = "00000000000000b2";
    Capture("picB");
    ExecuteScript(Save(),
                  "CREATE TRIGGER refuse BEFORE INSERT ON playdata BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // By the end both strays are gone: picC, whose token was never committed, and the failing
    // save's own picture under b2. The token row still says a1, matching the rows and the picture
    // that stayed.
    EXPECT_EQ(world.saves->Save(8, nullptr), 0);
    EXPECT_EQ(ReadFile(Thumbnail(8)), "picA");
    EXPECT_EQ(StageToken(8), "00000000000000a1");
    EXPECT_TRUE(AllStaged(8).empty());

    // With the trigger gone the same save goes through, so the failure left nothing behind that
    // blocks the slot. Picture and token change together.
    ExecuteScript(Save(), "DROP TRIGGER refuse;");
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    EXPECT_EQ(ReadFile(Thumbnail(8)), "picB");
    EXPECT_EQ(StageToken(8), "00000000000000b2");
    EXPECT_TRUE(AllStaged(8).empty());
}

// Save databases made before the token table still check and save; the first save adds the table.
TEST_F(Slots, SaveDataBaseWithoutTheTokenTableStillChecksAndSaves) {
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    ExecuteScript(Save(), "DROP TABLE thumbnailstage;");
    // With its picture in place the slot passes, since the token is needed only to judge staged
    // pictures.
    EXPECT_TRUE(world.saves->CheckSlot(8, Save()));
    std::filesystem::remove(Thumbnail(8));
    std::ofstream(Staged(8, "00000000000000a1")) << "never committed";
    EXPECT_FALSE(world.saves->CheckSlot(8, Save())) << "no token: nothing staged belongs to the rows";
    EXPECT_TRUE(AllStaged(8).empty());

    Capture("picN");
    // The last check dropped the record of slot 8, so this is a full new save. It creates the
    // token table again and fills in a generated token.
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    EXPECT_EQ(ReadFile(Thumbnail(8)), "picN");
    EXPECT_EQ(StageToken(8).size(), 16u);
}

// At start every staged picture is settled, whichever slot it belongs to: the committed save's
// picture moves into place, the others go, and files that are no slot's picture stay.
TEST_F(Slots, TheStartSettlesEveryPictureLeftStaged) {
    std::string token = "00000000000000a1";
    world.saves->stageToken = [&token] { return token; };
    Capture("picA");
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    std::filesystem::rename(Thumbnail(8), Staged(8, token));
    std::ofstream(Staged(8, "00000000000000c3")) << "picC";
    std::ofstream(Staged(9, "00000000000000d4")) << "never committed";
    // 0xaf is slot 175, whose file name starts with "af". It shows that slot numbers with hex
    // letters are recognized when the folder is searched.
    std::ofstream(Staged(0xaf, "00000000000000e5")) << "never committed";
    const std::string folder = world.SaveFolder();
    std::ofstream(folder + "/thumbnail.qme") << "capture";
    // This name ends like a staged picture, but "x8" is not a hex number, so it belongs to no slot
    // and must stay.
    std::ofstream(folder + "/x8.qmei.00000000000000c3.new") << "no slot's";

    // Works from the files in the folder, so it reaches slots 9 and 175 too, which have no record
    // at all. For slot 8 it compares tokens: a1 is committed and moves in, c3 goes.
    world.saves->ClearStagedThumbnails(Save());
    EXPECT_EQ(ReadFile(Thumbnail(8)), "picA");
    EXPECT_TRUE(AllStaged(8).empty());
    EXPECT_TRUE(AllStaged(9).empty());
    EXPECT_TRUE(AllStaged(0xaf).empty());
    EXPECT_FALSE(std::filesystem::exists(Thumbnail(9)));
    EXPECT_TRUE(std::filesystem::exists(folder + "/thumbnail.qme"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/x8.qmei.00000000000000c3.new"));
}

TEST_F(Slots, DeletingTheQuickSavesTakesTheirPicturesAndStagingRows) {
    for (const int slot : {8, 100, 199}) ASSERT_EQ(world.saves->Save(slot, nullptr), 1);
    // Slot 150 has a staged picture but was never saved. The delete must therefore cover the
    // pictures of the whole quick range and not only those of slots with a record.
    std::ofstream(Staged(150, "00000000000000c3")) << "staged";
    EXPECT_TRUE(world.saves->DeleteQuickSaves(Save()));
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM playdata WHERE id >= 100"), 0);
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM thumbnailstage WHERE slot >= 100"), 0);
    for (const int slot : {100, 150, 199}) {
        EXPECT_FALSE(std::filesystem::exists(Thumbnail(slot))) << slot;
        EXPECT_TRUE(AllStaged(slot).empty()) << slot;
    }
    EXPECT_TRUE(std::filesystem::exists(Thumbnail(8)));
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM thumbnailstage WHERE slot = 8"), 1);
}

TEST_F(Slots, DroppingASlotForgetsItsTokenAndStagedPictures) {
    ASSERT_EQ(world.saves->Save(8, nullptr), 1);
    ASSERT_EQ(QueryInt(Save(), "SELECT count(*) FROM thumbnailstage WHERE slot = 8"), 1);
    std::filesystem::remove(Thumbnail(8));
    // The staged picture does not carry the slot's committed token, so it cannot stand in for the
    // missing one. CheckSlot drops the slot, and the token row goes too; left behind, it would
    // name a save that no longer has a record.
    std::ofstream(Staged(8, "00000000000000c3")) << "uncommitted";
    EXPECT_FALSE(world.saves->CheckSlot(8, Save()));
    EXPECT_EQ(QueryInt(Save(), "SELECT count(*) FROM thumbnailstage WHERE slot = 8"), 0);
    EXPECT_TRUE(AllStaged(8).empty());
}

TEST_F(Slots, CaptureIsCopiedToTheSlotAndAFailedCaptureLeavesNoStalePicture) {
    std::vector<unsigned char> picture = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Captures by reference, so clearing the vector further down makes the next capture come back
    // empty.
    world.story.thumbnail = [&] { return picture; };
    world.saves->CaptureThumbnail();
    ASSERT_EQ(world.saves->Save(14, nullptr), 1);
    EXPECT_EQ(ReadFile(Thumbnail(14)), std::string(picture.begin(), picture.end()));

    picture.clear();  // the next capture finds no picture
    world.saves->CaptureThumbnail();
    // The failed capture must delete the earlier file. Were it still there, slot 15 would get the
    // picture of slot 14 instead of a blank one.
    EXPECT_FALSE(std::filesystem::exists(world.SaveFolder() + "thumbnail.qme"));
    ASSERT_EQ(world.saves->Save(15, nullptr), 1);
    EXPECT_EQ(ReadFile(Thumbnail(15)).substr(1, 3), "PNG");
    EXPECT_NE(ReadFile(Thumbnail(15)), ReadFile(Thumbnail(14)));
}

// A save that fails at any one step leaves the slot exactly as it was, still loadable.
struct FaultCase {
    const char* label;
    const char* fault;  // SQL that makes one step fail; empty for the thumbnail
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.label;
}

class FailingStep : public Slots, public ::testing::WithParamInterface<FaultCase> {};

// Every part of the new state differs from the saved one: name, line, commands, objects and
// picture. Any part of the failed save that slipped through would therefore change the dump or the
// picture file, and the final Load proves that the old slot can still be used.
TEST_P(FailingStep, OldSlotStaysWholeAndLoadable) {
    world.playData->givenName = "old";
    ASSERT_EQ(world.saves->Save(6, nullptr), 1);
    const std::string picture = ReadFile(Thumbnail(6));

    world.playData->givenName = "new";
    world.playData->scriptLine = 99;
    world.story.waitingCommands.push_back("extra");
    world.story.Place(10, "second", SavedObjectKind::Character);
    // A new picture is taken, so that the old one must be seen to stay.
    world.story.thumbnail = [] { return std::vector<unsigned char>{0x89, 'P', 'N', 'G', 'n', 'e', 'w'}; };
    world.saves->CaptureThumbnail();
    const bool pictureFault = std::string(GetParam().fault).empty();
    // A fixed token makes the staged file's path known in advance, so that the picture case can
    // block exactly that path.
    world.saves->stageToken = [] { return std::string("00000000000000f6"); };
    // A folder with something in it stands where the staged file should go. It cannot be opened
    // for writing as a file, and a plain remove fails because it is not empty.
    if (pictureFault)  // the picture cannot be written, nor its place cleared
        std::filesystem::create_directories(Staged(6, "00000000000000f6") + "/full");
    else
        ExecuteScript(Save(), GetParam().fault);
    // Taken once the fault is in place, because some faults change the schema and the two dumps
    // must be made under the same one.
    const std::string before = DumpSlot(Save(), 6);

    EXPECT_EQ(world.saves->Save(6, nullptr), 0);
    EXPECT_EQ(DumpSlot(Save(), 6), before);
    EXPECT_EQ(ReadFile(Thumbnail(6)), picture);
    // In the picture case the blocking folder itself bears a staged name, so the list cannot be
    // empty there.
    if (!pictureFault) {
        EXPECT_TRUE(AllStaged(6).empty());
    }
    // The failed save must also leave the connection ready for use: no transaction open and no
    // failure remembered, or later saves on it would go wrong.
    EXPECT_FALSE(Save().TransactionLost());
    EXPECT_EQ(TestSupport::QueryText(Save(), "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(Save().TransactionFailed());
    EXPECT_EQ(Save().TransactionDepth(), 0);

    ASSERT_EQ(world.saves->Load(6, nullptr), 1);
    EXPECT_EQ(world.playData->givenName, "old");
}

// ABORT undoes only the statement that fired the trigger and leaves the transaction open, so Save
// has to roll back the steps before it. Both arguments must be string literals, since they are
// joined with the text around them.
#define REFUSE(when, table) \
    "CREATE TRIGGER refuse " when " ON " table " BEGIN SELECT RAISE(ABORT, 'no'); END;"
// The library itself ends the whole open transaction, as after a hard failure: the writers that
// follow must not run their statements on their own.
#define END_TRANSACTION(when, table) \
    "CREATE TRIGGER refuse " when " ON " table " BEGIN SELECT RAISE(ROLLBACK, 'no'); END;"
// Every row lands but the commit is refused: a deferred reference left dangling.
#define REFUSE_COMMIT                                                                         \
    "PRAGMA foreign_keys = ON; CREATE TABLE keeper (id INTEGER PRIMARY KEY);"                 \
    "CREATE TABLE dangling (k INTEGER REFERENCES keeper (id) DEFERRABLE INITIALLY DEFERRED);" \
    "CREATE TRIGGER refuse AFTER INSERT ON playdata BEGIN INSERT INTO dangling VALUES (1); END;"

// The triggers fire once per row, so a Delete case fails only if slot 6 already has a row in that
// table, which the first save in the test sees to. The Ended cases take the transaction away in
// the middle, where a writer that carried on would commit its rows one by one. In the Commit case
// foreign keys are on and the reference is deferred, so the bad row is accepted at first and the
// error comes only with the commit, when the new rows are already written.
INSTANTIATE_TEST_SUITE_P(
    EachStep, FailingStep,
    ::testing::Values(FaultCase{"DeletePlayData", REFUSE("BEFORE DELETE", "playdata")},
                      FaultCase{"DeleteVariables", REFUSE("BEFORE DELETE", "playvariable")},
                      FaultCase{"DeleteObjects", REFUSE("BEFORE DELETE", "objectdata")},
                      FaultCase{"DeleteAnimations", REFUSE("BEFORE DELETE", "animationdata")},
                      FaultCase{"DeleteSounds", REFUSE("BEFORE DELETE", "sounddata")},
                      FaultCase{"DeleteEffects", REFUSE("BEFORE DELETE", "effectdata")},
                      FaultCase{"DeleteCommands", REFUSE("BEFORE DELETE", "waitingcommand")},
                      FaultCase{"WaitingCommands", REFUSE("BEFORE INSERT", "waitingcommand")},
                      FaultCase{"PlayRecord", REFUSE("BEFORE INSERT", "playdata")},
                      FaultCase{"PlayVariables", REFUSE("BEFORE INSERT", "playvariable")},
                      FaultCase{"Sounds", REFUSE("BEFORE INSERT", "sounddata")},
                      FaultCase{"Objects", REFUSE("BEFORE INSERT", "objectdata")},
                      FaultCase{"Animations", REFUSE("BEFORE INSERT", "animationdata")},
                      FaultCase{"Effects", REFUSE("BEFORE INSERT", "effectdata")},
                      FaultCase{"MissingTable", "DROP TABLE accessorydata;"}, FaultCase{"Thumbnail", ""},
                      FaultCase{"EndedAtPlayRecord", END_TRANSACTION("BEFORE INSERT", "playdata")},
                      FaultCase{"EndedAtVariables", END_TRANSACTION("BEFORE INSERT", "playvariable")},
                      FaultCase{"EndedAtSounds", END_TRANSACTION("BEFORE INSERT", "sounddata")},
                      FaultCase{"EndedAtObjects", END_TRANSACTION("BEFORE INSERT", "objectdata")},
                      FaultCase{"Commit", REFUSE_COMMIT}),
    [](const auto& info) { return std::string(info.param.label); });

// A full disk makes the library roll back the whole save; nothing of the slot may go with it.
TEST_F(Slots, FullDiskLeavesTheOldSlotWholeAndLoadable) {
    world.playData->givenName = "old";
    ASSERT_EQ(world.saves->Save(6, nullptr), 1);
    const std::string picture = ReadFile(Thumbnail(6));
    const std::string before = DumpSlot(Save(), 6);
    // SQLite does not set this limit below the pages already in use, so 1 means the present size
    // of the file.
    ExecuteScript(Save(), "PRAGMA max_page_count = 1;");  // the file may not grow any more
    // 300000 characters need far more pages than the deleted old rows give back, so the write runs
    // into the limit.
    world.playData->givenName = std::string(300000, 'n');

    TestSupport::LogCapture log;
    EXPECT_EQ(world.saves->Save(6, nullptr), 0);
    EXPECT_TRUE(log.Contains("save error(6)"));
    EXPECT_EQ(Save().TransactionDepth(), 0);
    EXPECT_FALSE(Save().TransactionLost());
    // The old rows had already been deleted inside the failed transaction, so an equal dump shows
    // that the rollback brought them back.
    EXPECT_EQ(DumpSlot(Save(), 6), before);
    EXPECT_EQ(ReadFile(Thumbnail(6)), picture);
    EXPECT_TRUE(AllStaged(6).empty());
    EXPECT_EQ(TestSupport::QueryText(Save(), "PRAGMA integrity_check"), "ok");
    ASSERT_EQ(world.saves->Load(6, nullptr), 1);
    EXPECT_EQ(world.playData->givenName, "old");
}

}  // namespace
