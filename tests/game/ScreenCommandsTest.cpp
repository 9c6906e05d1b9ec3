// The game's commands that call screens over the story (character select, staff roll, message board)
// and show event pictures, run through the conductor: the screen asked for by its registered name,
// the display mode and text box left as the story needs them, and the event pictures, seen flags and
// gallery bonus.
#include <gtest/gtest.h>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/objects/AchievementManager.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/MarkCommands.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

using namespace Objects::Layers;
using Scenario::StatePlaying;
using Scenario::StateSceneWait;

// A reference to the shared journal of the mark commands. A script's <testmark value="after"> adds
// "after" here once it is reached, which shows how far the script has run.
std::vector<std::string>& g_reached = TestSupport::MarkJournal();

// Test command that switches on the select-item flag of the conductor and lets the script go on. A
// command written behind it on the same line therefore runs as if it stood inside a choice block.
struct EnterBlock : Scenario::ScriptCommand {
    int Execute(Scenes::Scene* scene, Scenario::Element*) override {
        if (auto* story = dynamic_cast<Scenes::ScenarioScene*>(scene)) story->m_conductor.inSelectItem = true;
        return StatePlaying;
    }
};
// Constructing this object makes the tag <testscreenblock> known to the script commands.
const Scenario::CommandRegistration<EnterBlock> kEnterBlock("testscreenblock");

// What stands in for a called screen: it only returns to its parent when told.
class StandInScreen : public Scenes::Scene {};

// Story world in which the three screen names lead to StandInScreen. The tests see which name was
// asked for and end the screen themselves, without the real screens and their data.
class ScreenCommands : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        // The journal is shared by all tests, so marks of an earlier one must go first.
        g_reached.clear();
        for (const char* name : {"CharacterSelectScene", "EndingScene", "MessageBoardScene"})
            m_scenes->m_sceneFactories[name] = []() -> Scenes::Scene* { return new StandInScreen(); };
    }

    // Gives the story one choice item, so a test can see whether a command deletes it or keeps it.
    void AddChoiceItem() { Story().m_caseItems.push_back(new Scenes::ScenarioScene::CaseItem()); }
    Scenes::Scene* Current() const { return m_scenes->m_pCurrentScene; }
};

// Each round starts a command with a mark behind it. While the screen is open the mark must not be
// reached; once the screen returns, the script has to go on and reach it.
TEST_F(ScreenCommands, CharacterSelectEndingAndMessageBoardCallTheirScreenAndTheStoryWaitsForIt) {
    struct Case {
        const char* line;
        const char* screen;
        bool clearsPlayRecord;  // the select-item flag and the page
    };
    const Case cases[] = {
        {"<characterselect>", "CharacterSelectScene", true},
        {"<ending>", "EndingScene", false},
        {"<messageboard image=\"letter\" se=\"paper\">", "MessageBoardScene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AddChoiceItem();
        // Set to 1 beforehand, so that a 0 afterwards shows the command cleared it. Only
        // <characterselect> does so.
        m_play.selectItem = 1;
        EXPECT_EQ(Run(std::string(c.line) + "\n<testmark value=\"after\">\n"), StateSceneWait);
        Scenes::Scene* screen = Current();
        ASSERT_NE(dynamic_cast<StandInScreen*>(screen), nullptr);
        EXPECT_EQ(screen->m_pParent, &Story());
        EXPECT_EQ(m_play.selectItem, c.clearsPlayRecord ? 0 : 1);
        EXPECT_EQ(Story().m_conductor.clearPagePending, c.clearsPlayRecord);
        // The message board keeps the choice items; the other two delete them.
        EXPECT_EQ(Story().m_caseItems.empty(), std::string(c.screen) != "MessageBoardScene");
        // Removes the item the message board leaves standing, so that no round passes its items on
        // to another.
        Story().ClearCaseItems();
        EXPECT_TRUE(g_reached.empty());

        m_scenes->ReturnToParent(screen);
        Frames(2);
        EXPECT_EQ(Current(), &Story());
        EXPECT_EQ(g_reached, std::vector<std::string>{"after"});
        g_reached.clear();
    }
}

// The command still answers StateSceneWait when no screen could be made. The story stays the
// current scene, so the wait must end by itself, or the script would hang there for good.
TEST_F(ScreenCommands, AScreenThatIsNotRegisteredIsLoggedAndTheWaitEndsAtTheNextUpdate) {
    m_scenes->m_sceneFactories.clear();
    for (const char* line : {"<characterselect>", "<ending>", "<messageboard image=\"letter\">"}) {
        SCOPED_TRACE(line);
        m_log.Clear();
        EXPECT_EQ(Run(std::string(line) + "\n<testmark value=\"after\">\n"), StateSceneWait);
        EXPECT_EQ(Current(), &Story());
        EXPECT_TRUE(m_log.Contains("no screen is registered as"));
        Frames(2);
        EXPECT_EQ(g_reached, std::vector<std::string>{"after"});
        g_reached.clear();
    }
}

// Runs every command with every case, twelve rounds in all. Jump mode ends whatever the preference
// says; auto and skip mode end only when selectstop is 1.
TEST_F(ScreenCommands, CallingAScreenLeavesJumpModeAndStopsAtChoicesAsThePreferenceSays) {
    struct Case {
        const char* what;
        int mode;
        int selectStop;
        int modeAfter;
    };
    const Case cases[] = {
        {"jump mode ends even with stop-at-choices off", Scenario::DisplayJump, 0, Scenario::DisplayNormal},
        {"auto mode stays with stop-at-choices off", Scenario::DisplayAuto, 0, Scenario::DisplayAuto},
        {"auto mode ends with stop-at-choices on", Scenario::DisplayAuto, 1, Scenario::DisplayNormal},
        {"skipping ends with stop-at-choices on", Scenario::DisplaySkipAll, 1, Scenario::DisplayNormal},
    };
    for (const char* line : {"<characterselect>", "<ending>", "<messageboard image=\"letter\">"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(line) + ": " + c.what);
            m_preference.selectstop = c.selectStop;
            // Reset in each round, because a round in jump mode leaves it at 1 and the other modes
            // are expected to leave it at 0.
            m_play.jumpLock = 0;
            // The box starts out shown under the current name, so that a hidden box afterwards is
            // the work of the command.
            m_box->m_transitionState = Objects::TextBox::kShown;
            Story().m_currentTextBoxName = "dialogue";
            Story().m_conductor.displayMode = c.mode;
            EXPECT_EQ(Run(line), StateSceneWait);
            EXPECT_EQ(Story().m_conductor.displayMode, c.modeAfter);
            EXPECT_FALSE(Story().m_conductor.inSelectItem);
            EXPECT_EQ(m_play.jumpLock, c.mode == Scenario::DisplayJump ? 1 : 0);
            // Only the message board hides the box, and only when the mode ends up normal. With
            // auto mode and selectstop 0 the mode stays auto and the box stays shown; with
            // selectstop 1 it becomes normal and the box is kept hidden.
            const bool hidden = std::string(line).find("messageboard") != std::string::npos &&
                                c.modeAfter == Scenario::DisplayNormal;
            EXPECT_EQ(m_box->m_transitionState,
                      hidden ? Objects::TextBox::kKeptHidden : Objects::TextBox::kShown);
            m_scenes->ReturnToParent(Current());
            Frames(2);
        }
    }
    m_log.Clear();
    // Without an image the message board is not called at all: the error is logged and the script
    // plays on instead of waiting.
    EXPECT_EQ(Run("<messageboard se=\"paper\">"), StatePlaying);
    EXPECT_TRUE(m_log.Contains("<messageboard>：imageを指定してください。"));
    EXPECT_EQ(Current(), &Story());
}

// Adds the event picture tables, the picture files and the banner list to the story world. The
// display attribute counts from 1 and display_order from 0, so display 1 of ev01 is a.png with
// order 0.
class EventGraphics : public ScreenCommands {
public:
    void SetUp() override {
        ScreenCommands::SetUp();
        m_databases = std::make_unique<IO::DataBaseManager>();
        TestSupport::OpenWithSchema(m_databases->gameDataBase, "gamedata");
        TestSupport::ExecuteScript(m_databases->gameDataBase, R"(
            INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order) VALUES
                ('ev01', 'a.png', 0), ('ev01', 'b.png', 1), ('ev01', 'c.png', 2), ('ev02', 'pro03.png', 0),
                ('ev01', 'missing.png', 5);
            INSERT INTO eventgraphicclick_rect (event_name, display_order, x, y, width, height) VALUES
                ('ev01', 0, 0, 0, 10, 10);
            INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES
                ('ev01', 0, 1), ('FF_00_02', 0, 2), ('ev02', 0, 3);
            INSERT INTO systemvariable (name, value) VALUES ('イベグラ２', 0);
        )");
        // Comes after the inserts, so that the variables are set up from a filled table.
        m_systemVariables.Initialize(m_databases->gameDataBase);
        // The picture missing.png is in the table with order 5 but gets no file, which makes
        // display 6 the case of a picture that cannot be loaded.
        for (const char* name : {"a.png", "b.png", "c.png", "pro03.png"})
            PutPicture(std::string("Event\\") + name, 320, 180, TestSupport::kBlue);
        // The bonus banner: with its picture it stays on screen for a while.
        PutPicture("Adv\\イラスト追加.png", 40, 10, TestSupport::kWhite);
    }
    void TearDown() override {
        // The story world is taken down first, while the databases still exist. Releasing them
        // earlier would pull them away from objects still being torn down.
        ScreenCommands::TearDown();
        m_databases.reset();
    }
    // Gives null when the layer is empty or its first object is no EventImage.
    Objects::EventImage* Picture(int layer) const { return dynamic_cast<Objects::EventImage*>(First(layer)); }
    // Needs a picture in the layer, since the result of Picture is used without a check.
    int Alpha(int layer) const { return Picture(layer)->m_pBoard->m_pVertex->m_alpha; }

    std::unique_ptr<IO::DataBaseManager> m_databases;
    GameData::AchievementManager m_banners;
};

TEST_F(EventGraphics, TheDisplayNumberPicksThePictureWhichFadesInOverTheOldOne) {
    EXPECT_EQ(Run("<eventgraphic name=\"ev01\" display=\"1\">"), StatePlaying);
    ASSERT_NE(Picture(EventUpper), nullptr);
    EXPECT_EQ(Picture(EventUpper)->m_name, "a.png");
    EXPECT_EQ(m_play.eventGraphicName, "ev01");
    // The seen flag is a system variable that bears the name of the event.
    EXPECT_EQ(m_systemVariables.GetValue("ev01"), 1);
    // The fade is over after 16 frames, so 20 make sure that picture A is fully opaque before B
    // arrives.
    Frames(20);
    EXPECT_EQ(Alpha(EventUpper), 255);

    // B over A: A moves down unchanged, B fades in by 16 a frame.
    Objects::EventImage* a = Picture(EventUpper);
    Run("<eventgraphic name=\"ev01\" display=\"2\">");
    // The same object is expected and not a copy: A changes its layer and keeps its alpha of 255,
    // so the background never shines through while B fades in.
    EXPECT_EQ(Picture(EventLower), a);
    EXPECT_EQ(Alpha(EventLower), 255);
    EXPECT_EQ(Picture(EventUpper)->m_name, "b.png");
    std::vector<int> alphas;
    // The alpha is read before each frame, so the first value is 0 and the sixteenth 15 * 16 =
    // 240. The next step would give 256 and is held at 255.
    for (int frame = 0; frame < 17; ++frame) {
        alphas.push_back(Alpha(EventUpper));
        Frame();
    }
    EXPECT_EQ(alphas, (std::vector<int>{0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224,
                                        240, 255}));
    // C: A goes, B moves down.
    Run("<eventgraphic name=\"ev01\" display=\"3\">");
    EXPECT_EQ(LayerNames(EventLower), std::vector<std::string>{"b.png"});
    EXPECT_EQ(LayerNames(EventUpper), std::vector<std::string>{"c.png"});

    // A display without a picture: nothing is drawn and the old picture goes too.
    Run("<eventgraphic name=\"ev01\" display=\"6\">");
    EXPECT_TRUE(LayerNames(EventLower).empty());
    EXPECT_TRUE(LayerNames(EventUpper).empty());
    // The event name is recorded even though no picture could be drawn.
    EXPECT_EQ(m_play.eventGraphicName, "ev01");
}

TEST_F(EventGraphics, MissingOrBadAttributesAreReportedAndShowNothing) {
    // A missing, zero, negative or non-numeric display leads to the same message. An empty
    // expected text means that the log is not checked for that case.
    const std::pair<const char*, const char*> cases[] = {
        {"<eventgraphic display=\"1\">", "<eventgraphic>：nameの指定が必要です。"},
        {"<eventgraphic name=\"ev01\">", "<eventgraphic>：displayの指定は、0以上です。"},
        {"<eventgraphic name=\"ev01\" display=\"0\">", "<eventgraphic>：displayの指定は、0以上です。"},
        {"<eventgraphic name=\"ev01\" display=\"-4\">", "<eventgraphic>：displayの指定は、0以上です。"},
        {"<eventgraphic name=\"ev01\" display=\"one\">", "<eventgraphic>：displayの指定は、0以上です。"},
        {"<testscreenblock><eventgraphic name=\"ev01\" display=\"1\">",
         ""},  // not inside a select-item block
    };
    for (const auto& [line, logged] : cases) {
        SCOPED_TRACE(line);
        m_log.Clear();
        EXPECT_EQ(Run(line), StatePlaying);
        if (*logged != '\0') {
            EXPECT_TRUE(m_log.Contains(logged));
        }
        EXPECT_TRUE(LayerNames(EventUpper).empty());
        // An event whose picture was not shown must not count as seen, or it would help to
        // complete the gallery.
        EXPECT_EQ(m_systemVariables.GetValue("ev01"), 0);
    }
}

TEST_F(EventGraphics, TheClickButtonShowsUnlessTurnedOffExactlyAndOnlyWhereItHasARegion) {
    // The value "off" is compared with its case, so "OFF" leaves the button on. The region table
    // has only order 0 of ev01, so display 2 shows no button even without the attribute.
    const std::pair<const char*, int> cases[] = {
        {"<eventgraphic name=\"ev01\" display=\"1\">", 1},
        {"<eventgraphic name=\"ev01\" display=\"1\" button=\"off\">", 0},
        {"<eventgraphic name=\"ev01\" display=\"1\" button=\"OFF\">", 1},
        {"<eventgraphic name=\"ev01\" display=\"2\">", 0},  // no region for that display
    };
    for (const auto& [line, shown] : cases) {
        SCOPED_TRACE(line);
        Story().m_cgClickLayout.m_visible = 0;
        // Starts at -1, a value the command does not write when it shows the button. A 0
        // afterwards belongs to a shown button, and -1 means the field was left alone.
        m_play.eventGraphicButton = -1;
        Run(line);
        EXPECT_EQ(Story().m_cgClickLayout.m_visible, shown);
        EXPECT_EQ(m_play.eventGraphicButton, shown == 1 ? 0 : -1);
    }
}

// The gallery is the special_eventgraphic table, here with ev01, ev02 and FF_00_02. After the
// first event ev02 is still unseen, so there is neither a banner nor a bonus.
TEST_F(EventGraphics, SeeingTheWholeGalleryQueuesTheBannerOnceAndSetsTheBonusFlag) {
    Run("<eventgraphic name=\"ev01\" display=\"1\">");
    EXPECT_TRUE(m_banners.m_banners.empty());
    EXPECT_EQ(m_systemVariables.GetValue("FF_00_02"), 0);
    // This completes the gallery although FF_00_02 is still 0 at that moment. The row of the bonus
    // flag is not waited for, since the flag is only set by this very step.
    Run("<eventgraphic name=\"ev02\" display=\"1\">");
    EXPECT_EQ(m_banners.m_banners.size(), 1u);
    EXPECT_EQ(m_systemVariables.GetValue("FF_00_02"), 1);
    // An event named like a picture of the built-in table also marks that picture's group.
    EXPECT_EQ(m_systemVariables.GetValue("イベグラ２"), 0);
    // Seen already: no second banner.
    m_systemVariables.SetValue("ev02", 0);
    // With ev02 set back to 0 the event is seen anew and completes the gallery once more, but
    // FF_00_02 is already 1 and the list keeps its single banner.
    Run("<eventgraphic name=\"ev02\" display=\"1\">");
    EXPECT_EQ(m_banners.m_banners.size(), 1u);
}

}  // namespace
