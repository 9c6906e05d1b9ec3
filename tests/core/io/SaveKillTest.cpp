// Saves interrupted by killing the process: whatever instant the kill lands on, the save database
// stays sound and every slot holds one whole generation of rows, with its picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using TestSupport::QueryInt;
using TestSupport::QueryText;

constexpr int kSlots = 3;

// Every row a generation writes carries its number, so a slot mixing two generations shows.
// Before and after each save the child writes a mark to `marks`, so that the parent knows whether its
// kill fell inside a save.
[[noreturn]] void SaveForever(TestSupport::SaveWorld& world, int firstGeneration, int marks) {
    world.databases->OpenSaveDataBase();
    Objects::Object* first = world.story.Place(0, "obj", IO::SavedObjectKind::Background);
    Objects::Object* second = world.story.Place(8, "obj", IO::SavedObjectKind::Character);
    std::string picture;
    world.story.thumbnail = [&picture] { return std::vector<unsigned char>(picture.begin(), picture.end()); };
    for (int generation = firstGeneration;; ++generation) {
        const std::string tag = std::to_string(generation);
        world.playData->scriptLine = generation;
        for (const auto& [name, value] : world.variables->Variables().Values())
            world.variables->SetValue(name, generation);
        world.story.waitingCommands.assign(static_cast<size_t>(generation % 5 + 1), "cmd" + tag);
        world.story.sounds = {"bgm" + tag};
        first->m_name = second->m_name = "obj" + tag;
        picture = "pic" + tag;
        world.saves->CaptureThumbnail();
        if (write(marks, "b", 1) != 1) _exit(2);
        world.saves->Save(generation % kSlots, nullptr);
        if (write(marks, "e", 1) != 1) _exit(2);
    }
}

// Checks one slot; gives the generation it holds (0 when never saved).
long long ExpectWholeSlot(SQLite::Connection& save, TestSupport::SaveWorld& world, int slot) {
    const std::string where = " WHERE playdata_id = " + std::to_string(slot);
    const long long generation =
        QueryInt(save, "SELECT scriptline FROM playdata WHERE id = " + std::to_string(slot));
    if (generation < 0) {  // never saved: nothing of it may exist
        for (const char* table :
             {"playvariable", "objectdata", "animationdata", "sounddata", "waitingcommand"})
            EXPECT_EQ(QueryInt(save, std::string("SELECT count(*) FROM ") + table + where), 0) << table;
        return 0;
    }
    const std::string tag = std::to_string(generation);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM playvariable" + where), 6);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM playvariable" + where + " AND value = " + tag), 6);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM waitingcommand" + where), generation % 5 + 1);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM waitingcommand" + where + " AND name = 'cmd" + tag + "'"),
              generation % 5 + 1);
    EXPECT_EQ(QueryText(save, "SELECT group_concat(filename) FROM sounddata" + where), "bgm" + tag);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM objectdata" + where + " AND name = 'obj" + tag + "'"), 2);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM objectdata" + where), 2);
    EXPECT_EQ(QueryInt(save, "SELECT count(*) FROM animationdata" + where), 1);
    // A saved slot always has its picture, and after the save screen's check it is exactly the picture
    // of the save whose rows landed: one staged by a save cut off after its commit is moved in, one
    // staged by a save cut off before its commit never is.
    EXPECT_TRUE(world.saves->CheckSlot(slot, save)) << "slot " << slot;
    EXPECT_EQ(TestSupport::ReadFile(world.saves->GetThumbnailPath(slot)), "pic" + tag) << "slot " << slot;
    return generation;
}

TEST(SaveKill, InterruptedSavesNeverLeaveAHalfWrittenSlot) {
    TestSupport::SaveWorld world(6, false, false);
    world.databases->OpenGameDataBase();
    world.variables->Initialize(world.databases->gameDataBase);
    world.databases->CloseAll();  // the child opens its own connection

    std::mt19937 random(20140309);
    std::uniform_int_distribution<int> delay(5, 60);
    int killedWhileSaving = 0;
    long long latest = 0;
    for (int round = 0; round < 16; ++round) {
        int marks[2];
        ASSERT_EQ(pipe(marks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Generations keep rising from round to round, so a later save is always a higher number.
        if (child == 0) {
            close(marks[0]);
            SaveForever(world, 1 + round * 10000, marks[1]);
        }
        close(marks[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string written;
        char buffer[4096];
        for (ssize_t got; (got = read(marks[0], buffer, sizeof buffer)) > 0;)
            written.append(buffer, static_cast<size_t>(got));
        close(marks[0]);
        if (!written.empty() && written.back() == 'b') ++killedWhileSaving;

        SQLite::Connection save;
        const std::string path = Platform::FileSystem::NativePath(world.databases->GetSaveDataBasePath());
        ASSERT_EQ(save.OpenExisting(path.c_str(), false), 1);
        ASSERT_EQ(QueryText(save, "PRAGMA integrity_check"), "ok") << "round " << round;
        for (int slot = 0; slot < kSlots; ++slot)
            latest = std::max(latest, ExpectWholeSlot(save, world, slot));
    }
    // The child got far enough to save, and some kills fell inside a save; otherwise the rounds above
    // would have checked nothing.
    EXPECT_GT(latest, 0);
    EXPECT_GT(killedWhileSaving, 0);
    std::printf("latest generation %lld, kills inside a save %d\n", latest, killedWhileSaving);
}

}  // namespace
