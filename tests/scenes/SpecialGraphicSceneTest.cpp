// The CG gallery and its viewer: pages of thumbnails from special_eventgraphic, what opens an item and
// what a click on it writes, the two completion rewards, and the viewer's displays, arrows and click
// mode with its speaking regions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/screens/EventGraphicItem.h"
#include "engine/screens/SpecialEventGraphicViewScene.h"
#include "engine/screens/SpecialGraphicScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::EventGraphicItem;
using Scenes::SpecialEventGraphicViewScene;
using Scenes::SpecialGraphicScene;

// Builds a small gallery from layouts, pictures and voices. A test fills the tables with Rows and
// only then calls Open, because the scene reads them when it builds its page.
class Gallery : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Register<SpecialGraphicScene>("SpecialGraphicScene");
        Register<SpecialEventGraphicViewScene>("SpecialEventGraphicViewScene");
        std::vector<std::string> gallery = {
            Button("save_load_left", 0, 440),  Button("save_load_down", 600, 440),
            Button("sp_gallery_01", 100, 440), Button("sp_gallery_02", 150, 440),
            Button("!_back", 550, 400),        Board("sp_gallery_txt", 0, 0)};
        // Ten places in two rows of five. Place 7, for example, gets x = 10 + 6 % 5 * 120 = 130
        // and y = 40 + 6 / 5 * 100 = 140. The boards are 1 by 1 because they only give a position;
        // an item's clickable area comes from the 100 by 60 base of its own layout.
        for (int k = 1; k <= 10; ++k)
            gallery.push_back(Board(Numbered("sp_gallery_item%02d", k), 10 + (k - 1) % 5 * 120,
                                    40 + (k - 1) / 5 * 100, 1, 1));
        PutLayout("SP_Graphic", gallery);
        PutLayout("SP_Graphic_CG", {Board("base", 0, 0, 100, 60), Board("thumbnail", 5, 5, 40, 20),
                                    Board("new", 80, 0, 20, 10), Board("cg_no100", 0, 50, 16, 10),
                                    Board("cg_no10", 16, 50, 16, 10), Board("cg_no1", 32, 50, 16, 10)});
        PutLayout("SP_Illust", {Button("Illust_back", 0, 200), Button("Illust_next", 600, 200),
                                Button("!_cgclick", 300, 440), Button("!_back", 550, 400)});
        Put("Texture\\Event\\thumbnail\\a.png",
            TestSupport::MakeImage(40, 20, [](int, int) { return TestSupport::kRed; }).EncodePng());
        for (const char* picture : {"a.png", "a2.png", "a3.png"})
            Put(std::string("Texture\\Event\\") + picture,
                TestSupport::MakeImage(64, 48, [](int, int) { return TestSupport::kBlue; }).EncodePng());
        PutSound(Audio::SoundKindVoice, "Fenna_001");
        PutSound(Audio::SoundKindVoice, "Fenna_002");
    }
    static std::string Numbered(const char* pattern, int number) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, number);
        return name;
    }
    // The gallery's rows in order and the system variables with their values.
    void Rows(const std::vector<std::string>& names, const std::vector<std::pair<std::string, int>>& values,
              const std::string& more = "") {
        // Both tables are emptied first, so a test can call this once per case. The click tables
        // are not touched here.
        std::string sql = "DELETE FROM special_eventgraphic; DELETE FROM systemvariable;";
        // Orders start at 1, which leaves 0 free for a row passed in the extra SQL that must sort
        // before the others.
        int order = 0;
        for (const std::string& name : names)
            sql += "INSERT INTO special_eventgraphic (event_name, is_movie, \"order\") VALUES ('" + name +
                   "', 0, " + std::to_string(++order) + ");";
        for (const auto& [name, value] : values)
            sql += "INSERT INTO systemvariable (name, value) VALUES ('" + name + "', " +
                   std::to_string(value) + ");";
        // The extra SQL runs last, after the deletes, so its rows survive them.
        ExecuteOnGameDataBase(sql + more);
        // The manager is rebuilt to start from the rows just written, with no value left over from
        // an earlier case. The old one is dropped before its successor is made, so the two never
        // overlap.
        m_save->systemVariables.reset();
        m_save->systemVariables = std::make_unique<Variable::SystemVariableManager>();
        m_save->systemVariables->Initialize(m_save->databases->gameDataBase);
    }
    SpecialGraphicScene* Open() {
        auto* gallery = dynamic_cast<SpecialGraphicScene*>(Start("SpecialGraphicScene"));
        Frame();
        return gallery;
    }
    int Value(const std::string& name) const { return m_save->systemVariables->GetValue(name); }
    static std::vector<std::string> Names(const SpecialGraphicScene* gallery) {
        std::vector<std::string> names;
        for (const EventGraphicItem* item : gallery->items) names.push_back(item->m_eventName);
        return names;
    }
    // Searches only the items of the page being shown; the result is null for a row on another
    // page or without a place.
    static EventGraphicItem* Item(const SpecialGraphicScene* gallery, const std::string& name) {
        for (EventGraphicItem* item : gallery->items)
            if (item->m_eventName == name) return item;
        return nullptr;
    }
    // Both ends are included, and a range such as 1 to 0 gives an empty list, which the page count
    // test uses for a gallery without rows.
    static std::vector<std::string> Sequence(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i) names.push_back("cg" + std::to_string(i));
        return names;
    }
};

TEST_F(Gallery, PagesOfTenInTheirOrder) {
    // Pages are rounded up to tens with a minimum of one: 10 rows fit on one page, 11 need a
    // second, and an empty table still has a page.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}};
    for (const auto& [rows, pages] : cases) {
        SCOPED_TRACE(rows);
        Rows(Sequence(1, rows), {});
        EXPECT_EQ(SpecialGraphicScene::CountPages(), pages);
    }
    // An unreadable table must be told apart from an empty one: it counts 0 pages where an empty
    // one counts 1.
    ExecuteOnGameDataBase("DROP TABLE special_eventgraphic;");
    TestSupport::LogCapture log;
    SpecialGraphicScene* gallery = Open();
    EXPECT_EQ(gallery->pageCount, 0) << "a table that cannot be read has no pages";
    EXPECT_TRUE(gallery->items.empty());
    EXPECT_TRUE(log.Contains("special_eventgraphic"));
}

TEST_F(Gallery, StepsBetweenPagesWithoutWrapping) {
    // Twelve rows make a full page of ten and a second page with the remaining two.
    Rows(Sequence(1, 12), {});
    SpecialGraphicScene* gallery = Open();
    ASSERT_EQ(gallery->pageCount, 2);
    EXPECT_EQ(Names(gallery), Sequence(1, 10));
    auto* first = dynamic_cast<Controls::Button*>(gallery->m_layout.FindPart("sp_gallery_01"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_selected, 1);

    // The item pointers are compared rather than the names, since a rebuilt page would show the
    // same names on new objects.
    const std::vector<EventGraphicItem*> before = gallery->items;
    ClickPart(gallery->m_layout, "save_load_left");
    ClickPart(gallery->m_layout, "sp_gallery_01");
    EXPECT_EQ(gallery->items, before) << "no step before the first page, nor to the page shown";

    ClickPart(gallery->m_layout, "save_load_down");
    EXPECT_EQ(gallery->currentPage, 1);
    EXPECT_EQ(Names(gallery), Sequence(11, 12));
    // The selection follows the page, so the first page's button loses it on the second page.
    EXPECT_EQ(first->m_selected, 0);
    ClickPart(gallery->m_layout, "save_load_down");
    EXPECT_EQ(gallery->currentPage, 1) << "nor past the last";
    ClickPart(gallery->m_layout, "sp_gallery_01");
    EXPECT_EQ(gallery->currentPage, 0);
}

TEST_F(Gallery, AnOpenItemOpensTheViewerAndIsNoLongerNew) {
    // The variable's value is the item's state: 0 is closed, 1 is open and new, 2 is open and
    // already viewed. Here "a" is new and "b" is closed.
    Rows(
        {"a", "b"}, {{"a", 1}, {"b", 0}},
        "INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order) VALUES ('a', 'a.png', 0);");
    SpecialGraphicScene* gallery = Open();
    EventGraphicItem* open = Item(gallery, "a");
    EventGraphicItem* closed = Item(gallery, "b");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(open->m_layout.FindPart("new")->m_visible, 1);
    EXPECT_EQ(open->m_layout.FindPart("thumbnail")->m_visible, 1);
    EXPECT_EQ(closed->m_layout.FindPart("thumbnail")->m_visible, 0);
    EXPECT_EQ(closed->m_layout.FindPart("new")->m_visible, 0);

    // The middle of the 100 by 60 base, so the click misses for no other reason than the item
    // being closed.
    Click(static_cast<int>(closed->m_x) + 50, static_cast<int>(closed->m_y) + 30);
    EXPECT_EQ(Current(), gallery) << "a closed item is not hit";
    EXPECT_EQ(Value("b"), 0);

    // The last pixel inside the base: offsets 99 and 59 still hit an area of 100 by 60.
    Click(static_cast<int>(open->m_x) + 99, static_cast<int>(open->m_y) + 59);
    auto* viewer = dynamic_cast<SpecialEventGraphicViewScene*>(Current());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->m_pParent, gallery);
    EXPECT_EQ(Value("a"), 2);
    // The item pointer is still good here because the gallery stays alive as the viewer's parent,
    // and the mark is cleared on that same object.
    EXPECT_EQ(open->m_layout.FindPart("new")->m_visible, 0);

    Click(977, 490);  // the viewer's back is hit by its slanted corner polygon
    EXPECT_EQ(Current(), gallery);
    Click(static_cast<int>(open->m_x) + 5, static_cast<int>(open->m_y) + 5);
    EXPECT_EQ(Value("a"), 2) << "never back to new";
}

// The two rewards are earned one visit apart. With "a" at 1 and "b" at 2, the first visit raises
// "complete" from 0 to 1 and leaves the bonus at 0; the second finds "complete" already set and
// raises the bonus. The rewards' own zeros do not count as unseen pictures. The last case shows
// that an earned "complete" is not enough for the bonus while a picture is unseen.
TEST_F(Gallery, BothRewardsCanBeEarned) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> values;
        int complete;  // after the visit that builds the page
        int bonus;     // after one more visit
    };
    const Case cases[] = {
        {"every picture seen", {{"a", 1}, {"b", 2}, {"complete", 0}, {"FF_00_02", 0}}, 1, 1},
        {"one picture unseen", {{"a", 1}, {"b", 0}, {"complete", 0}, {"FF_00_02", 0}}, 0, 0},
        {"complete stays once earned", {{"a", 1}, {"b", 0}, {"complete", 1}, {"FF_00_02", 0}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows({"a", "b", "complete", "FF_00_02"}, c.values);
        SpecialGraphicScene* first = Open();
        EXPECT_EQ(Item(first, "complete")->m_isOpen, c.complete);
        EXPECT_EQ(Value("complete"), c.complete);
        EXPECT_EQ(Value("FF_00_02"), 0) << "the bonus needs complete as it was when the visit began";
        // Nothing of the first visit is used after this; the second visit has to build its page
        // from the variables that the first one left.
        m_scenes->QueueForDeletion(first);
        SpecialGraphicScene* second = Open();
        EXPECT_EQ(Value("FF_00_02"), c.bonus);
        EXPECT_EQ(Item(second, "FF_00_02")->m_isOpen, c.bonus);
        m_scenes->QueueForDeletion(second);
        // Lets the queued deletion happen before the next case replaces the tables and the
        // variable manager.
        Frame();
    }
}

TEST_F(Gallery, TheMoviesHaveTheirOwnPlacesOnTheFirstPage) {
    PutLayout("sp_graphic_op", {Board("base", 0, 0, 100, 60), Board("thumbnail", 5, 5, 40, 20)});
    // Replaces the fixture's gallery layout with one that has a place for the first movie only,
    // and no page buttons, so the scene also has to open without them.
    PutLayout("SP_Graphic",
              {Board("sp_gallery_movie01", 10, 300, 1, 1), Board("sp_gallery_item01", 10, 40, 1, 1),
               Board("sp_gallery_item02", 130, 40, 1, 1)});
    // The movie's row has order 0 and sorts before the picture "a" with order 1. If movies used up
    // picture places, "a" would be pushed to the second one.
    Rows({"a"}, {{"a", 1}, {"FF_OP", 2}, {"FF_ED", 1}},
         "INSERT INTO special_eventgraphic (event_name, is_movie, \"order\") VALUES ('FF_OP', 1, 0);");
    SpecialGraphicScene* gallery = Open();
    // The opening in its place (the ending has none in this layout), then the pictures: the movie's own
    // row takes no picture place.
    EXPECT_EQ(Names(gallery), (std::vector<std::string>{"FF_OP", "a"}));
    EventGraphicItem* opening = Item(gallery, "FF_OP");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->m_isMovie, 1);
    EXPECT_EQ(opening->m_y, 300.0f);
    // 10 is the x of the first picture place; 130 would mean that the movie's row had taken it.
    EXPECT_EQ(Item(gallery, "a")->m_x, 10.0f);
    // The movie's base is 100 by 60 at (10, 300), so this point lies 5 pixels inside its corner.
    EXPECT_TRUE(opening->HitBase({15, 305}));
}

// Adds opening the viewer directly on a named event, which need not have a row in the gallery.
class Viewer : public Gallery {
protected:
    // The viewer opened over a gallery as the gallery opens it.
    SpecialEventGraphicViewScene* View(const std::string& event) {
        SpecialGraphicScene* gallery = Open();
        auto* viewer = dynamic_cast<SpecialEventGraphicViewScene*>(
            m_scenes->CreateScene("SpecialEventGraphicViewScene"));
        // The event is set before the call, so the viewer already knows what to load when it
        // starts.
        viewer->SetEvent(event);
        m_scenes->CallScene(viewer, gallery);
        Frames(2);
        return viewer;
    }
    // The part must exist in the viewer's layout, as the result of the search is used without a
    // check.
    int Visible(SpecialEventGraphicViewScene* viewer, const char* part) {
        return viewer->m_layout.FindPart(part)->m_visible;
    }
};

TEST_F(Viewer, ArrowsStepThroughTheDisplays) {
    // Four rows of "a" make three displays, because two of them share display order 2 and are
    // shown together. Event "one" has a single display for the check without arrows.
    Rows({"a"}, {{"a", 2}},
         "INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order) VALUES"
         " ('a', 'a.png', 0), ('a', 'a2.png', 1), ('a', 'a3.png', 2), ('a', 'a2.png', 2), ('one', 'a.png', "
         "0);");
    SpecialEventGraphicViewScene* viewer = View("a");
    EXPECT_EQ(viewer->displayCount, 3);
    EXPECT_EQ(viewer->pictureBoards.size(), 1u);
    EXPECT_EQ(Visible(viewer, "Illust_back"), 0);
    EXPECT_EQ(Visible(viewer, "Illust_next"), 1);
    ClickPart(viewer->m_layout, "Illust_next");
    ClickPart(viewer->m_layout, "Illust_next");
    EXPECT_EQ(viewer->currentDisplay, 2);
    EXPECT_EQ(viewer->pictureBoards.size(), 2u) << "both pictures of the display";
    EXPECT_EQ(Visible(viewer, "Illust_next"), 0);
    // The arrow is hidden on the last display, so the handler is called directly to reach the
    // limit itself.
    viewer->OnNext(nullptr);
    EXPECT_EQ(viewer->currentDisplay, 2) << "nothing past the last";
    ClickPart(viewer->m_layout, "Illust_back");
    EXPECT_EQ(viewer->currentDisplay, 1);
    EXPECT_EQ(Visible(viewer, "Illust_back"), 1);

    // The first viewer is left before another is opened, since View starts a fresh gallery of its
    // own.
    m_scenes->ReturnToParent(viewer);
    Frame();
    SpecialEventGraphicViewScene* one = View("one");
    EXPECT_EQ(Visible(one, "Illust_back"), 0);
    EXPECT_EQ(Visible(one, "Illust_next"), 0) << "one display: no arrows";
}

TEST_F(Viewer, AnEventWithoutPicturesStillOpensAndCloses) {
    Rows({"a"}, {{"a", 2}});
    TestSupport::LogCapture log;
    SpecialEventGraphicViewScene* viewer = View("a");
    EXPECT_EQ(Current(), viewer);
    EXPECT_TRUE(viewer->pictureBoards.empty());
    EXPECT_TRUE(log.Contains("no pictures"));
    // With no displays at all, next leaves the viewer, unlike on the last display of a normal
    // event, where it does nothing.
    viewer->OnNext(nullptr);
    Frames(2);
    EXPECT_NE(dynamic_cast<SpecialGraphicScene*>(Current()), nullptr) << "next goes back to the gallery";
}

TEST_F(Viewer, ClickModeSpeaksTheRegionsAndBackLeavesItFirst) {
    // The first region covers 100 to 149 on both axes and the second 120 to 219, so they overlap
    // from 120 to 149.
    Rows({"a"}, {{"a", 2}},
         "INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order) VALUES ('a', 'a.png', 0);"
         "INSERT INTO eventgraphicclick_rect (event_name, x, y, width, height, voice, display_order) VALUES"
         " ('a', 100, 100, 50, 50, 'Fenna_001', 0), ('a', 120, 120, 100, 100, 'Fenna_002', 0);");
    // The music must be playing before the viewer opens, so that entering click mode has something
    // to silence and leaving it something to bring back.
    Audio::BgmManager bgm;
    PutSound(Audio::SoundKindBgm, "bgm01");
    bgm.Request("bgm01");
    SpecialEventGraphicViewScene* viewer = View("a");
    ASSERT_EQ(viewer->voiceRects.size(), 2u);
    // (130, 130) lies in both regions and the earlier row wins. At x = 150 the first region has
    // ended, since 100 + 50 is exclusive, and only the second answers.
    EXPECT_EQ(viewer->HitVoiceRect({130, 130})->voice, "Fenna_001") << "the first of two overlapping regions";
    EXPECT_EQ(viewer->HitVoiceRect({150, 130})->voice, "Fenna_002") << "the right edge is outside the first";
    EXPECT_EQ(viewer->HitVoiceRect({99, 100}), nullptr);
    EXPECT_EQ(viewer->HitVoiceRect({220, 150}), nullptr);

    // This point lies inside the first region, so the silence comes from the mode being off and
    // not from a miss.
    Click(110, 110);
    EXPECT_FALSE(IsPlaying("Fenna_001")) << "regions speak only in click mode";

    // Clicks where the layout places the button; the viewer hits it elsewhere, at the point used
    // next.
    ClickPart(viewer->m_layout, "!_cgclick");
    EXPECT_EQ(viewer->clickMode, 0) << "the click button's own rectangle no longer hits";
    Click(930, 536);
    EXPECT_EQ(viewer->clickMode, 1);
    auto* click = dynamic_cast<Controls::Button*>(viewer->m_layout.FindPart("!_cgclick"));
    // The button is disabled while the mode is on, so the way out is the back button.
    EXPECT_EQ(click->m_enabled, 0);
    EXPECT_FALSE(IsPlaying("bgm01"));
    Click(110, 110, 1);
    EXPECT_TRUE(IsPlaying("Fenna_001"));
    // Only the second region covers this point; starting its voice must cut off the first.
    Click(200, 200, 1);
    EXPECT_TRUE(IsPlaying("Fenna_002"));
    EXPECT_FALSE(IsPlaying("Fenna_001")) << "one voice at a time";

    // The same click means two things in turn: the first press ends the mode, re-enables the click
    // button and resumes the music; the next one returns to the gallery.
    Click(977, 490);
    EXPECT_EQ(Current(), viewer) << "back first leaves click mode";
    EXPECT_EQ(viewer->clickMode, 0);
    EXPECT_EQ(click->m_enabled, 1);
    EXPECT_TRUE(IsPlaying("bgm01"));
    Click(977, 490);
    EXPECT_NE(dynamic_cast<SpecialGraphicScene*>(Current()), nullptr);
}

}  // namespace
