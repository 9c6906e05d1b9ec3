// The event-graphic viewer: where a display's pan stops lie, the viewer opened from the story's click
// button speaking its regions, and view mode panning, stepping through the displays and returning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/variable/PlayData.h"
#include "engine/screens/EventGraphicScene.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::EventGraphicScene;
using Rects = std::vector<EventGraphicScene::Rect>;

// Each case gives picture rectangles in display coordinates and the three offsets expected for a
// 1024 by 576 screen. For two pictures side by side the right edge is 2048, so the far stop is
// 1024 - 2048 = -1024 and the middle one is half of that, -512.
TEST(EventGraphicPan, StopsAndAxisOfADisplay) {
    struct Case {
        const char* what;
        Rects pictures;
        // 0 means no pan, 1 a pan sideways and 2 a pan up and down; the viewer tests below use the
        // names NoPan, Horizontal and Vertical instead.
        int axis;
        // In stop order: index 0 shows the left or top end, 1 the middle, 2 the far end. The
        // offsets are added to picture positions, so they go negative as the view moves right or
        // down.
        std::vector<Input::Point> stops;
    };
    // An axis needs both more than one picture and an extent larger than the screen: the single
    // 2048 wide picture overhangs but stays at axis 0, and so do two pictures that together are
    // exactly 1024 wide. In the last case the right edge is 2147483647 + 100 = 2147483747, past
    // the int range, yet the far stop -(2147483747 - 1024) = -2147482723 fits again.
    const Case cases[] = {
        {"two side by side", {{0, 0, 1024, 576}, {1024, 0, 1024, 576}}, 1, {{0, 0}, {-512, 0}, {-1024, 0}}},
        {"two stacked", {{0, 0, 1024, 576}, {0, 576, 1024, 576}}, 2, {{0, 0}, {0, -288}, {0, -576}}},
        {"one wide picture never pans", {{0, 0, 2048, 576}}, 0, {{0, 0}, {0, 0}, {0, 0}}},
        {"two within the screen", {{0, 0, 512, 576}, {512, 0, 512, 576}}, 0, {{0, 0}, {0, 0}, {0, 0}}},
        // The middle stop truncates toward zero: (1500 - 1024 - (-101)) / -2 is -288.5.
        {"one left of the screen",
         {{-101, 0, 800, 576}, {700, 0, 800, 576}},
         1,
         {{-101, 0}, {-288, 0}, {-476, 0}}},
        // Sizes from a damaged database: the sums do not overflow.
        {"an edge past the int range",
         {{0, 0, 2147483647, 576}, {2147483647, 0, 100, 576}},
         1,
         {{0, 0}, {-1073741361, 0}, {-2147482723, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pan = EventGraphicScene::ComputePanStops(c.pictures, 1024, 576);
        // Fatal on failure, because the optional is dereferenced on the next lines.
        ASSERT_TRUE(pan.has_value());
        EXPECT_EQ(pan->axis, c.axis);
        // Copied into a vector so that one comparison covers the number of stops, their order and
        // their values.
        EXPECT_EQ(std::vector<Input::Point>(pan->stops.begin(), pan->stops.end()), c.stops);
    }
    // An empty list gives no result at all, which a caller can tell apart from a display with axis
    // 0 and three zero stops.
    EXPECT_FALSE(EventGraphicScene::ComputePanStops({}, 1024, 576).has_value())
        << "no picture changes nothing";
}

// A step off either end gives an empty optional instead of clamping to the end stop, so the caller
// can tell that there is nothing to pan to.
TEST(EventGraphicPan, StepsStayWithinTheThreeStopsAndRegionsMoveWithTheStop) {
    EXPECT_EQ(EventGraphicScene::StepStop(1, +1), 2);
    EXPECT_EQ(EventGraphicScene::StepStop(1, -1), 0);
    EXPECT_FALSE(EventGraphicScene::StepStop(2, +1).has_value());
    EXPECT_FALSE(EventGraphicScene::StepStop(0, -1).has_value());

    // The two regions share a corner and overlap, so the order of the list decides which one
    // answers where both hold the point.
    const std::vector<EventGraphicScene::ClickRect> regions = {{"ev", {600, 100, 50, 50}, "first"},
                                                               {"ev", {600, 100, 80, 80}, "second"}};
    const Input::Point middle{-512, 0};
    // Regions are stored in display coordinates and shift with the pan: at offset -512 the left
    // edge 600 lies at screen x 600 - 512 = 88, which belongs to the region.
    const auto* hit = EventGraphicScene::RegionAt(regions, {88, 120}, middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->voice, "first");  // the first region holding the point
    // Screen x 160 is display x 672: outside the first region, which ends before 650, but inside
    // the second, which ends before 680.
    EXPECT_EQ(EventGraphicScene::RegionAt(regions, {160, 170}, middle)->voice, "second");
    EXPECT_EQ(EventGraphicScene::RegionAt(regions, {600, 120}, middle), nullptr) << "unmoved";
    // One pixel left of the edge: 87 + 512 = 599.
    EXPECT_EQ(EventGraphicScene::RegionAt(regions, {87, 120}, middle), nullptr);
}

constexpr uint32_t kRed = TestSupport::kRed;
constexpr uint32_t kBlue = TestSupport::kBlue;
constexpr uint32_t kGreen = TestSupport::kGreen;

// Runs the viewer on top of a real story scene in a 640 by 480 window, with pictures, voices,
// layouts and database rows made here. Every picture is exactly one screen in size, so pan offsets
// come out as multiples of half a screen.
class EventGraphicViewer : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        m_save->settings->System.Window.Size = {640, 480};
        // Must match the name of the layout put below, which holds the button that the tests click
        // in the story.
        m_save->settings->System.CgClick = "cg_click";
        PutLayout("SP_Graphic_click",
                  {Button("sp_graphic_click_x", 590, 10), Button("sp_graphic_click_icon", 590, 40),
                   Button("sp_graphic_click_up", 300, 10), Button("sp_graphic_click_down", 300, 450),
                   Button("sp_graphic_click_left", 10, 230), Button("sp_graphic_click_right", 590, 230)});
        PutLayout("cg_click", {Button("cg_click", 590, 420)});
        PutPicture("red.png", 640, 480, kRed);
        PutPicture("blue.png", 640, 480, kBlue);
        PutPicture("green.png", 640, 480, kGreen);
        for (const char* voice : {"va", "vb", "vc"}) PutSound(Audio::SoundKindVoice, voice);
        // "story": three displays of one picture each, display 2 with two regions; "pan": display 0 two
        // pictures side by side, display 1 two stacked.
        ExecuteOnGameDataBase(
            "INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height) "
            "VALUES"
            " ('story', 'red.png', 0, 0, 0, 640, 480), ('story', 'blue.png', 1, 0, 0, 640, 480),"
            " ('story', 'green.png', 2, 0, 0, 640, 480),"
            " ('pan', 'blue.png', 0, 640, 0, 640, 480), ('pan', 'red.png', 0, 0, 0, 640, 480),"
            " ('pan', 'green.png', 1, 0, 0, 640, 480), ('pan', 'blue.png', 1, 0, 480, 640, 480);"
            "INSERT INTO eventgraphicclick_rect (event_name, x, y, width, height, voice, display_order) "
            "VALUES"
            " ('story', 100, 100, 100, 100, 'va', 2), ('story', 300, 100, 100, 100, 'vb', 2),"
            " ('pan', 700, 200, 50, 50, 'vc', 0);");
        // Scenes are created by name, so both must be registered before the story starts and
        // before a test asks for a viewer.
        Register<EventGraphicScene>("EventGraphicScene");
        Register<Scenes::ScenarioScene>("ScenarioScene");
        m_story = dynamic_cast<Scenes::ScenarioScene*>(Start("ScenarioScene"));
        ASSERT_NE(m_story, nullptr);
        Frame();
    }
    void PutPicture(const std::string& name, int width, int height, uint32_t argb) {
        Put("Texture\\Event\\" + name,
            TestSupport::MakeImage(width, height, [argb](int, int) { return argb; }).EncodePng());
    }
    // Null whenever another scene is current, for example after the viewer has returned to the
    // story.
    EventGraphicScene* Viewer() const { return dynamic_cast<EventGraphicScene*>(Current()); }
    // The story's click button, as the player clicks it, with the event and display on screen.
    void OpenFromStory(const std::string& event, int display) {
        // The event name reaches the viewer through the play data, while the display number is
        // handed over with the button.
        m_save->playData->eventGraphicName = event;
        m_story->ShowEventGraphicClickButton(display);
        Frame();
        ClickPart(m_story->m_cgClickLayout, "cg_click");
    }
    // Bypasses the story's button: the viewer is set up first and then called with the story as
    // its parent, which is the scene it goes back to on closing.
    EventGraphicScene* OpenInViewMode(const std::string& event) {
        auto* viewer = dynamic_cast<EventGraphicScene*>(m_scenes->CreateScene("EventGraphicScene"));
        viewer->Setup(event, 0);
        m_scenes->CallScene(viewer, m_story);
        Frames(2);
        return viewer;
    }
    uint32_t PixelAt(int x, int y) {
        Platform::Image image;
        EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
        return image.Pixel(x, y);
    }
    // The part must exist in the viewer's layout, since the result of the lookup is dereferenced.
    int Visible(EventGraphicScene* viewer, const char* part) const {
        return viewer->m_layout.FindPart(part)->m_visible;
    }

    Scenes::ScenarioScene* m_story = nullptr;
};

TEST_F(EventGraphicViewer, TheStorysClickButtonOpensItsDisplayInClickModeAndEachRegionSpeaks) {
    OpenFromStory("story", 2);
    EventGraphicScene* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->m_pParent, m_story);
    EXPECT_EQ(viewer->m_openedFromStory, 1);
    EXPECT_EQ(viewer->m_mode, EventGraphicScene::ClickMode);
    EXPECT_EQ(viewer->m_displayIndex, 2);
    // Counts displays, not pictures: "story" has rows for display orders 0, 1 and 2.
    EXPECT_EQ(viewer->m_displayCount, 3);
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(320, 300), kGreen));
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_x"), 1);
    for (const char* hidden : {"sp_graphic_click_icon", "sp_graphic_click_left", "sp_graphic_click_up"})
        EXPECT_EQ(Visible(viewer, hidden), 0) << hidden;

    // A single picture does not pan, so screen and display coordinates agree: (150, 150) lies in
    // the "va" region, which spans 100 to 199 both ways.
    Click(150, 150);
    EXPECT_TRUE(IsPlaying("va"));
    Click(350, 150);  // the second voice: the first is unloaded
    EXPECT_EQ(m_sound->FindSound("va"), nullptr);
    EXPECT_TRUE(IsPlaying("vb"));
    Click(250, 300);  // no region: nothing changes, the display stays
    EXPECT_TRUE(IsPlaying("vb"));
    EXPECT_EQ(viewer->m_displayIndex, 2);

    // A right click only reaches the layout; the x button closes the viewer and its pictures go.
    m_devices->buttons[1] = 0x80;
    // The button is held for one frame and then released. A viewer opened in view mode would leave
    // click mode here; this one came from the story in click mode and stays as it is.
    Frame();
    m_devices->buttons[1] = 0;
    Frames(2);
    EXPECT_EQ(Current(), viewer);
    ClickPart(viewer->m_layout, "sp_graphic_click_x", 30);
    EXPECT_EQ(Current(), m_story);
    // Only the story is left, so the viewer was removed and not just covered.
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);
    EXPECT_EQ(m_sound->FindSound("vb"), nullptr);

    // Opened and closed again, it leaves no picture behind.
    const size_t boards = m_manager->Boards().size();
    OpenFromStory("story", 1);
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->m_images.size(), 1u);
    ClickPart(Viewer()->m_layout, "sp_graphic_click_x", 30);
    EXPECT_EQ(Current(), m_story);
    EXPECT_EQ(m_manager->Boards().size(), boards);
}

TEST_F(EventGraphicViewer, ADisplayPastTheLastOpensEmptyAndTheXButtonClosesIt) {
    // The displays of "story" are numbered 0 to 2, so 3 is the first number past the end.
    OpenFromStory("story", 3);
    EventGraphicScene* viewer = Viewer();
    ASSERT_NE(viewer, nullptr) << "the opener is not its parent while it is set up";
    EXPECT_TRUE(viewer->m_images.empty());
    EXPECT_EQ(viewer->m_mode, EventGraphicScene::ClickMode);
    ClickPart(viewer->m_layout, "sp_graphic_click_x", 30);
    EXPECT_EQ(Current(), m_story);
}

TEST_F(EventGraphicViewer, WithoutAnEventOnScreenTheClickButtonOpensNothing) {
    m_story->ShowEventGraphicClickButton(0);  // the name was cleared: nothing to show
    Frame();
    ClickPart(m_story->m_cgClickLayout, "cg_click");
    EXPECT_EQ(Current(), m_story);
    EXPECT_EQ(m_scenes->m_scenes.size(), 1u);
}

TEST_F(EventGraphicViewer, ViewModePansBetweenTheStopsStepsThroughTheDisplaysAndReturnsAfterTheLast) {
    EventGraphicScene* viewer = OpenInViewMode("pan");
    ASSERT_EQ(viewer->m_mode, EventGraphicScene::ViewMode);
    EXPECT_EQ(viewer->m_panAxis, EventGraphicScene::Horizontal);
    // The viewer opens at the middle stop: two pictures span 1280, the far stop is 640 - 1280 =
    // -640, and half of that is -320.
    EXPECT_EQ(viewer->m_panOffset, (Input::Point{-320, 0}));
    // Screen x 100 is display x 420, in the red picture; screen x 400 is display x 720, in the
    // blue one, which starts at 640.
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(100, 300), kRed));  // the middle stop: half of each
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(400, 300), kBlue));
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_left"), 1);
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_right"), 1);
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_up"), 0);
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_icon"), 1) << "the display has a region";
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_x"), 0);

    // Right: the pan eases to the last stop; right again goes nowhere.
    ClickPart(viewer->m_layout, "sp_graphic_click_right", 16);
    // The pan is still under way here; the stop index and offset are checked only after the frames
    // below have let it finish.
    EXPECT_EQ(viewer->m_mode, EventGraphicScene::Panning);
    Frames(31);
    EXPECT_EQ(viewer->m_mode, EventGraphicScene::ViewMode);
    EXPECT_EQ(viewer->m_stopIndex, 2);
    EXPECT_EQ(viewer->m_panOffset, (Input::Point{-640, 0}));
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(100, 300), kBlue));
    ClickPart(viewer->m_layout, "sp_graphic_click_right", 40);
    EXPECT_EQ(viewer->m_stopIndex, 2);
    EXPECT_EQ(viewer->m_displayIndex, 0) << "a click on a button does not step on";

    // Click mode: the region at x 700 of the display lies at screen x 60 at this stop.
    ClickPart(viewer->m_layout, "sp_graphic_click_icon", 30);
    ASSERT_EQ(viewer->m_mode, EventGraphicScene::ClickMode);
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_right"), 0);
    // The region spans screen x 60 to 109 and y 200 to 249 at offset -640, so (70, 210) is just
    // inside its corner.
    Click(70, 210);
    EXPECT_TRUE(IsPlaying("vc"));
    // A right click leaves click mode (the voice stops with it).
    m_devices->buttons[1] = 0x80;
    Frame();
    m_devices->buttons[1] = 0;
    Frames(2);
    EXPECT_EQ(viewer->m_mode, EventGraphicScene::ViewMode);
    EXPECT_EQ(m_sound->FindSound("vc"), nullptr);

    // A click outside the buttons shows the next display, stacked; past the last the viewer returns.
    Click(320, 300);
    EXPECT_EQ(viewer->m_displayIndex, 1);
    EXPECT_EQ(viewer->m_panAxis, EventGraphicScene::Vertical);
    // Stacked pictures span 960 in height, so the far stop is 480 - 960 = -480 and the middle one
    // -240. Screen y 100 is then display y 340, in green, and y 300 is 540, in blue.
    EXPECT_EQ(viewer->m_panOffset, (Input::Point{0, -240}));
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(320, 100), kGreen));
    EXPECT_TRUE(TestSupport::RgbNear(PixelAt(320, 300), kBlue));
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_up"), 1);
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_left"), 0);
    // The only region of "pan" belongs to display 0, so display 1 offers no way into click mode.
    EXPECT_EQ(Visible(viewer, "sp_graphic_click_icon"), 0);
    Click(320, 300);
    EXPECT_EQ(Current(), m_story);
}

TEST_F(EventGraphicViewer, AMissingPictureIsLeftOutAndAnUnknownEventHasNoDisplay) {
    ExecuteOnGameDataBase(
        "INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height) VALUES"
        " ('gap', 'missing.png', 0, 0, 0, 640, 480), ('gap', 'red.png', 0, 640, 0, 640, 480);");
    EventGraphicScene* viewer = OpenInViewMode("gap");
    // The picture that remains sits at x 640, wholly beyond the first screen, and still gives no
    // pan because it is alone.
    ASSERT_EQ(viewer->m_images.size(), 1u);
    EXPECT_EQ(viewer->m_panAxis, EventGraphicScene::NoPan) << "a single picture left";
    // The display is the only one of its event, so the first click outside the buttons already
    // steps past the last.
    Click(320, 300);
    EXPECT_EQ(Current(), m_story);

    // An event without rows still opens a viewer, which stays current with no pictures; it does
    // not return by itself.
    viewer = OpenInViewMode("nothing");
    EXPECT_EQ(viewer->m_displayCount, 0);
    EXPECT_TRUE(viewer->m_images.empty());
    EXPECT_EQ(Current(), viewer);
}

}  // namespace
