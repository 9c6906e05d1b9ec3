// The slot boxes of the save and load screen and of the quick-load list: the cells their digits,
// blank digits and route plates show (told apart by their u), the badge and thumbnail, where a click
// counts, and when a click sounds.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/screens/PlayDataParts.h"
#include "engine/screens/QuickLoadPlayData.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

// u of the cells: number digits 200 + 10 d, date digits 100 + 10 d, the blank 990, route plates
// 300 + 10 r (three plates).
constexpr int kBlankU = 990;
// The ranges do not overlap: dates take 100 to 190, numbers 200 to 290, plates 300 to 320. A cell
// from the wrong set therefore shows up as a wrong u, even for the right digit.
int NumberU(int digit) {
    return 200 + 10 * digit;
}
int DateU(int digit) {
    return 100 + 10 * digit;
}
// The row counts from 0, so the second plate is 310.
int PlateU(int row) {
    return 300 + 10 * row;
}

// Ordered from the thousands of the year to the ones of the minute. DateCells keeps this order,
// and the digit lists in the tests have to follow it.
const char* const kSaveDateParts[12] = {"save_box01_y1000", "save_box01_year100", "save_box01_year10",
                                        "save_box01_year1", "save_box01_month10", "save_box01_month1",
                                        "save_box01_day10", "save_box01_day1",    "save_box01_hour10",
                                        "save_box01_hour1", "save_box01_min10",   "save_box01_min1"};
const char* const kQuickDateParts[12] = {"qload_box_year1000", "qload_box_year100", "qload_box_year10",
                                         "qload_box_year1",    "qload_box_mon10",   "qload_box_mon1",
                                         "qload_box_day10",    "qload_box_day1",    "qload_box_hour10",
                                         "qload_box_hour1",    "qload_box_min10",   "qload_box_min1"};

// One board record of a layout file. The cell starts at u 0, a value that none of the digit, blank
// or plate cells uses. The name goes into the JSON unescaped, so it must hold no quotes or
// backslashes.
std::string Board(const std::string& name, int x, int y, int width = 4, int height = 4) {
    return R"({"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "type": "board", "name": ")" + name + R"(", "image": "digits.png", "cell": [0, 0, )" +
           std::to_string(width) + ", " + std::to_string(height) + "]}";
}

// The comma goes before each record but the first, so an empty list still gives valid JSON.
std::string Layout(const std::vector<std::string>& records) {
    std::string json = R"({"records": [)";
    for (size_t i = 0; i < records.size(); ++i) json += (i > 0 ? "," : "") + records[i];
    return TestSupport::LayoutFileBytes(json + "]}");
}

using TestSupport::LocalTime;

class SlotBoxes : public TestSupport::StoryWorld {
public:
    // The cell rows, layouts and sound setting are all in place before the two boxes are
    // initialised at the end.
    void SetUp() override {
        StoryWorld::SetUp();
        TestSupport::OpenWithSchema(m_databases.gameDataBase, "gamedata");
        // The type column is 0 for number digits, 1 for date digits, 2 for the blank and 3 for
        // route plates. The order column is bracketed because its name is an SQL keyword.
        std::string rows = "insert into saveload_uv (is_quick_load, type, [order], u, v) values ";
        for (int quick = 0; quick < 2; ++quick) {
            for (int d = 0; d < 10; ++d) {
                // Stored out of order: the list follows [order].
                rows += "(" + std::to_string(quick) + ", 0, " + std::to_string(9 - d) + ", " +
                        std::to_string(NumberU(9 - d)) + ", 1),";
                rows += "(" + std::to_string(quick) + ", 1, " + std::to_string(d) + ", " +
                        std::to_string(DateU(d)) + ", 2),";
            }
            rows += "(" + std::to_string(quick) + ", 2, 0, " + std::to_string(kBlankU) + ", 3),";
        }
        // Plates are stored only for the save and load screen, as the quick-load layout below has
        // no plate part.
        for (int r = 0; r < 3; ++r)
            rows += "(0, 3, " + std::to_string(r) + ", " + std::to_string(PlateU(r)) + ", 4),";
        // Every row above ends in a comma, so the last one is turned into the end of the
        // statement.
        rows.back() = ';';
        TestSupport::ExecuteScript(m_databases.gameDataBase, rows);

        PutPicture("UI\\digits.png", 1024, 16, TestSupport::kWhite);
        std::vector<std::string> save, quick;
        for (const char* part : kSaveDateParts) save.push_back(Board(part, 0, 0));
        for (const char* part : {"save_box01_no100", "save_box01_no10", "save_box01_no1", "save_box01_new",
                                 "save_box01_thumb02", "save_box01_root"})
            save.push_back(Board(part, 0, 0));
        // The part whose size bounds a click on the save box. Its offset of (30, 30) is there to
        // show that the save box does not count it.
        save.push_back(Board("save_box01", 30, 30, 20, 10));
        for (const char* part : kQuickDateParts) quick.push_back(Board(part, 0, 0));
        for (const char* part : {"qload_box_no100", "qload_box_no10", "qload_box_no1", "save_box01_new"})
            quick.push_back(Board(part, 0, 0));
        // The quick box's click area, with the same place and size, but here the offset does
        // count.
        quick.push_back(Board("collision_dammy", 30, 30, 20, 10));
        m_tree->Put("Layout\\Save_Box.qmlay", Layout(save));
        m_tree->Put("Layout\\ADV_qload_Box.qmlay", Layout(quick));
        PutSound(Audio::SoundKindSe, "se_saveload", 4410);
        m_settings.System.SaveLoadSe = "se_saveload";

        m_save.Initialize();
        // Both boxes report to the same counter, so a test that clicks on both has to reset it in
        // between.
        m_save.AddHandler(Controls::Decided,
                          new Utility::Delegate<SlotBoxes, Controls::Control>(this, &SlotBoxes::OnDecided));
        m_quick.Initialize();
        m_quick.AddHandler(Controls::Decided,
                           new Utility::Delegate<SlotBoxes, Controls::Control>(this, &SlotBoxes::OnDecided));
    }

    void TearDown() override {
        m_save.Finalize();
        m_quick.Finalize();
        StoryWorld::TearDown();
    }

    void OnDecided(Controls::Control*) { ++m_decided; }
    // A part that is missing or is no board gives -1, which equals no expected u, so the test
    // fails instead of reading through a null pointer.
    static int U(Objects::LayoutObject& layout, const char* part) {
        auto* board = dynamic_cast<Objects::BoardObject*>(layout.FindPart(part));
        return board != nullptr ? board->m_board.m_u : -1;
    }
    // The array is taken by reference with its length, so a list of other than 12 parts does not
    // compile.
    std::vector<int> DateCells(Objects::LayoutObject& layout, const char* const (&parts)[12]) {
        std::vector<int> cells;
        for (const char* part : parts) cells.push_back(U(layout, part));
        return cells;
    }

    // Declared before the boxes and therefore destroyed after them.
    IO::DataBaseManager m_databases;
    Scenes::PlayDataParts m_save;
    Scenes::QuickLoadPlayData m_quick;
    int m_decided = 0;
};

// Turns digits into the u values expected on screen, a negative digit meaning blank. {2, 0}
// becomes {120, 100}.
std::vector<int> DateCellsOf(const std::vector<int>& digits) {
    std::vector<int> cells;
    for (int digit : digits) cells.push_back(digit < 0 ? kBlankU : DateU(digit));
    return cells;
}

TEST_F(SlotBoxes, ASavedSlotShowsItsDateNumberBadgeAndRoutePlate) {
    // The slot number counts from 0 but is shown from 1, so 36 appears as 037, with the cells 200,
    // 230 and 270.
    m_save.m_slotNumber = 36;
    m_save.m_saveTime = LocalTime(2013, 1, 5, 9, 7);
    m_save.m_isNew = 1;
    m_save.m_route = 2;
    m_save.Refresh();
    // Single-digit months, days, hours and minutes keep their leading zero: 2013, 01, 05, 09, 07.
    EXPECT_EQ(DateCells(m_save.m_layout, kSaveDateParts), DateCellsOf({2, 0, 1, 3, 0, 1, 0, 5, 0, 9, 0, 7}));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no100"), NumberU(0));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no10"), NumberU(3));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no1"), NumberU(7));
    EXPECT_EQ(m_save.m_layout.FindPart("save_box01_new")->m_visible, 1);
    EXPECT_EQ(m_save.m_layout.FindPart("save_box01_new")->m_alpha, 255);
    EXPECT_EQ(U(m_save.m_layout, "save_box01_root"), PlateU(1));

    m_quick.m_index = 4;
    m_quick.m_saveTime = LocalTime(2013, 1, 5, 9, 7);
    m_quick.m_isNew = 1;
    m_quick.Refresh();
    EXPECT_EQ(DateCells(m_quick.m_layout, kQuickDateParts),
              DateCellsOf({2, 0, 1, 3, 0, 1, 0, 5, 0, 9, 0, 7}));
    // The list's place from 000, not the slot's number from 001.
    EXPECT_EQ(U(m_quick.m_layout, "qload_box_no1"), NumberU(4));
    EXPECT_EQ(U(m_quick.m_layout, "qload_box_no10"), NumberU(0));
    EXPECT_EQ(m_quick.m_layout.FindPart("save_box01_new")->m_visible, 1);
}

TEST_F(SlotBoxes, AnEmptySlotShowsBlankDigitsTheLastPlateAndNoBadgeOrThumbnail) {
    // The save time is left unset, which makes the slot empty. Its number is still shown, as 001.
    m_save.m_slotNumber = 0;
    m_save.m_route = 1;  // an empty slot shows the last plate whatever its route
    m_save.Refresh();
    EXPECT_EQ(DateCells(m_save.m_layout, kSaveDateParts), std::vector<int>(12, kBlankU));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no100"), NumberU(0));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no10"), NumberU(0));
    EXPECT_EQ(U(m_save.m_layout, "save_box01_no1"), NumberU(1));
    EXPECT_EQ(m_save.m_layout.FindPart("save_box01_new")->m_visible, 0);
    EXPECT_EQ(m_save.m_layout.FindPart("save_box01_thumb02")->m_visible, 0);
    EXPECT_EQ(U(m_save.m_layout, "save_box01_root"), PlateU(2));
    m_quick.Refresh();
    EXPECT_EQ(DateCells(m_quick.m_layout, kQuickDateParts), std::vector<int>(12, kBlankU));
    EXPECT_EQ(U(m_quick.m_layout, "qload_box_no1"), NumberU(0));
}

TEST_F(SlotBoxes, TheRoutePlateFallsBackToTheLastForRoutesOutsideTheList) {
    // Routes 1 to 3 take the row one below their number. Others, such as 0, 4 and -1, take row 2,
    // the last.
    const struct { int route, row; } cases[] = {{0, 2}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {-1, 2}};
    m_save.m_saveTime = LocalTime(2020, 6, 1, 12, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        m_save.m_route = c.route;
        m_save.Refresh();
        EXPECT_EQ(U(m_save.m_layout, "save_box01_root"), PlateU(c.row));
    }
}

TEST_F(SlotBoxes, ASavedSlotsThumbnailIsReadFromTheDisk) {
    // The thumbnail is given as a file path on disk, unlike the pictures put into the resource
    // tree by name.
    const std::string path = m_tree->Dir().Folder() + "thumb.png";
    TestSupport::MakeImage(8, 8, [](int, int) { return TestSupport::kRed; }).SavePng(path);
    m_save.m_saveTime = LocalTime(2020, 6, 1, 12, 0);
    m_save.m_thumbnailPath = path;
    m_save.Refresh();
    auto* thumbnail = dynamic_cast<Objects::BoardObject*>(m_save.m_layout.FindPart("save_box01_thumb02"));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->m_visible, 1);
    // Being visible does not prove that the file was read, so the loaded board is checked as well.
    EXPECT_NE(thumbnail->m_pBoard, nullptr);
}

TEST_F(SlotBoxes, EveryClickDecidesAndOnlyAnEmptySlotOnTheLoadScreenIsSilent) {
    const struct {
        const char* what;
        int loadMode;
        bool filled;
        bool sound;
    } cases[] = {{"save, empty", 0, false, true},
                 {"save, filled", 0, true, true},
                 {"load, filled", 1, true, true},
                 {"load, empty", 1, false, false}};
    m_save.m_x = 100;
    m_save.m_y = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A sound left from the round before would be found again and hide a silent click.
        m_sound->ReleaseAll();
        m_decided = 0;
        m_save.m_loadMode = c.loadMode;
        // A save time of 0 marks the slot as empty.
        m_save.m_saveTime = c.filled ? LocalTime(2020, 6, 1, 12, 0) : 0;
        m_save.OnLeftButtonUp({105, 55});
        EXPECT_EQ(m_decided, 1);
        EXPECT_EQ(m_sound->FindSound("se_saveload") != nullptr, c.sound);
    }
}

TEST_F(SlotBoxes, TheSaveBoxCountsClicksFromItsOwnPlaceAndTheQuickBoxFromItsClickArea) {
    m_save.m_x = m_quick.m_x = 100;
    m_save.m_y = m_quick.m_y = 50;
    // The click area lies at (30, 30) inside the box, 20 x 10.
    m_save.OnLeftButtonUp({135, 85});
    EXPECT_EQ(m_decided, 0);
    // Relative to the box at (100, 50) this is (19, 9), the last point inside 20 x 10. The click
    // before was at (35, 35), inside the part's drawn place but outside the area counted from the
    // box's corner.
    m_save.OnLeftButtonUp({119, 59});
    EXPECT_EQ(m_decided, 1);
    m_decided = 0;
    // The quick box's area runs from (130, 80) to (150, 90) on the screen. This point misses it,
    // though it lies near the box's own corner, and (135, 85) hits it.
    m_quick.OnLeftButtonUp({105, 55});
    EXPECT_EQ(m_decided, 0);
    m_quick.OnLeftButtonUp({135, 85});
    EXPECT_EQ(m_decided, 1);
    // Hovering uses the same area as clicking, and moving out of it clears the flag.
    m_quick.OnMouseMove({135, 85});
    EXPECT_EQ(m_quick.m_hovered, 1);
    m_quick.OnMouseMove({10, 10});
    EXPECT_EQ(m_quick.m_hovered, 0);
}

}  // namespace
