/*
 * Runs the main frame and its view over a temporary game tree and checks start-up, the frame tick
 * and the agreed close. SetUp only prepares a preference document in memory; a test writes it,
 * whole or broken off, or leaves the file missing, and then calls Start. Start hands the view a
 * recording scene manager through its factory before it creates the frame. The scene manager's
 * calls go to one journal and message boxes to a list, both owned by the fixture, so they outlive
 * the frame that each test keeps as a local.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/ChildView.h"
#include "engine/app/MainFrame.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureException.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/ParamNames.h"
#include "tests/support/PreferenceDocument.h"
#include "tests/support/TempDir.h"

namespace {

// Notes every step the view runs on it, and which engine services exist at that moment.
class RecordingSceneManager : public Scenes::SceneManager {
public:
    explicit RecordingSceneManager(std::vector<std::string>& journal) : m_journal(journal) {}
    // Journaled so that a test can tell the deletion from Terminate and see which came first.
    ~RecordingSceneManager() override { m_journal.push_back("deleted"); }

    // The services are looked up at the moment of the call; with all four alive the entry reads
    // "Initialize files settings graphics input", and a service not yet made would leave its word
    // out.
    void Initialize() override { m_journal.push_back("Initialize" + Services()); }
    void Terminate() override { m_journal.push_back("Terminate" + Services()); }
    // The entry is written before the hook runs, so a hook that throws still leaves "Update"
    // behind, and a missing "Draw" then shows where the frame broke off.
    void Update() override {
        m_journal.push_back("Update");
        if (onUpdate) onUpdate();
    }
    void Draw() override { m_journal.push_back("Draw"); }

    // Empty unless a test sets it; Update checks it first because calling an empty std::function
    // throws.
    std::function<void()> onUpdate;

private:
    // The words come in this fixed order whatever the order of starting, so an entry tells which
    // services exist, not which of them came first.
    static std::string Services() {
        std::string present;
        if (IO::FileManager::instance != nullptr) present += " files";
        if (Setting::SettingManager::instance != nullptr) present += " settings";
        if (Drawing::DirectXGraphics::instance != nullptr) present += " graphics";
        if (Input::InputManager::instance != nullptr) present += " input";
        return present;
    }

    std::vector<std::string>& m_journal;
};

struct MessageBoxRecord {
    Platform::MessageBoxIcon icon;
    std::string title;
    std::string text;
};

// A game tree of its own: <base>/Module/FennaFenna with the preference file beside it.
class EngineStart : public testing::Test {
protected:
    void SetUp() override {
        m_document = TestSupport::PreferenceDocument::Complete();
        m_document.Set("System/Window/Title", "テスト表示");
        m_document.Set("System/Window/Size/Width", "800");
        m_document.Set("System/Window/Size/Height", "600");
        m_document.Set("System/GameFps", "60");
        for (const char* zero :
             {"System/Pack", "System/DebugWindow", "System/SaveDataCrypt", "System/GameDataCrypt"})
            m_document.Set(zero, "0");
        // An empty file will do, since Start only passes its path as the program's own; the
        // preference file goes into the same folder.
        m_folder.Write("Module/FennaFenna", "");
        // The handler captures the fixture and is set for the whole process, so TearDown has to
        // clear it; left in place, it would write into a destroyed fixture in a later test.
        Platform::SetMessageBoxHandler(
            [this](Platform::MessageBoxIcon icon, const std::string& title, const std::string& text) {
                m_boxes.push_back({icon, title, text});
            });
    }
    void TearDown() override { Platform::SetMessageBoxHandler({}); }

    void WritePreference(const std::string& xml) { m_folder.Write("Module/Preference.xml", xml); }

    // Both members must be set before Create, which calls the factory. The factory writes to the
    // local `made` by reference, so it may run only while Start does. If it never runs, the result
    // is null, which is why tests that use the result check it first.
    RecordingSceneManager* Start(CMainFrame& frame) {
        frame.m_wndView.m_executablePath = (m_folder.Path() / "Module" / "FennaFenna").string();
        RecordingSceneManager* made = nullptr;
        frame.m_wndView.m_createSceneManager = [&] { return made = new RecordingSceneManager(m_journal); };
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return one.
        EXPECT_TRUE(frame.Create("FENNA=FENNA"));
        return made;
    }

    TestSupport::TempDir m_folder;
    TestSupport::PreferenceDocument m_document;
    std::vector<std::string> m_journal;
    std::vector<MessageBoxRecord> m_boxes;
};

TEST_F(EngineStart, StartsTheServicesInOrderAndStopsThemInReverse) {
    WritePreference(m_document.Xml());
    {
        // The inner block ends the frame's life, so the checks after it see the state once its
        // destructor has run.
        CMainFrame frame;
        Start(frame);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(frame.GetWindow().TitleUtf8(),
                  "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xE8\xA1\xA8\xE7\xA4\xBA");
        // The next lines read through this pointer, so a null must end the test here.
        ASSERT_NE(Drawing::DirectXGraphics::instance, nullptr);
        EXPECT_EQ(Drawing::DirectXGraphics::instance->m_gameWidth, 800);
        EXPECT_EQ(Drawing::DirectXGraphics::instance->m_gameHeight, 600);
        // The client area keeps its fixed size; the game size reaches the window at the first reset.
        int width = 0;
        int height = 0;
        frame.GetWindow().GetClientSize(&width, &height);
        EXPECT_EQ(width, 1024);
        EXPECT_EQ(height, 576);
        frame.DestroyWindow();
        EXPECT_FALSE(frame.IsOpen());
    }
    // Terminate still finds all four services, so the scene manager is shut down before any of
    // them goes, and it is deleted only after that.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Initialize files settings graphics input",
                                                   "Terminate files settings graphics input", "deleted"}));
    EXPECT_EQ(IO::FileManager::instance, nullptr);
    EXPECT_EQ(Setting::SettingManager::instance, nullptr);
    EXPECT_EQ(Drawing::DirectXGraphics::instance, nullptr);
    EXPECT_EQ(Input::InputManager::instance, nullptr);
    EXPECT_EQ(Scenes::SceneManager::instance, nullptr);
}

TEST_F(EngineStart, AMalformedPreferenceFileIsReportedAndStartUpGoesOn) {
    // The System record is complete; the file breaks off inside the next record.
    WritePreference(m_document.XmlEndingInside("Position"));
    CMainFrame frame;
    Start(frame);
    // ASSERT, because the lines below index the first box.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].icon, Platform::MessageBoxIcon::Error);
    // The box carries the name that Start passes to Create, not the title from the preference
    // file.
    EXPECT_EQ(m_boxes[0].title, "FENNA=FENNA");
    const std::string expectedStart =
        "設定ファイルが不正です。修正してから再度起動してください。\nError Message:";
    // Only the fixed beginning is compared; the error message that follows depends on the fault,
    // so the whole text is printed on failure.
    EXPECT_EQ(m_boxes[0].text.substr(0, expectedStart.size()), expectedStart) << m_boxes[0].text;
    EXPECT_NE(m_boxes[0].text.find("\nError Code:"), std::string::npos);
    // What was read before the fault is used.
    EXPECT_EQ(frame.GetWindow().TitleUtf8(), "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xE8\xA1\xA8\xE7\xA4\xBA");
    ASSERT_FALSE(m_journal.empty());
    EXPECT_EQ(m_journal[0], "Initialize files settings graphics input");
}

// Nothing calls WritePreference here, so the path beside the program leads to no file.
TEST_F(EngineStart, AMissingPreferenceFileIsReportedTheSameWay) {
    CMainFrame frame;
    Start(frame);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text.rfind("設定ファイルが不正です。", 0), 0u);
    // Every record keeps its defaults: no frame rate in the file runs at 60.
    EXPECT_FLOAT_EQ(frame.m_wndView.m_fpsManager.m_period, 1000.0f / 60.0f);
}

// The rate is text, as the preference document holds it; the period is in milliseconds.
struct FpsCase {
    const char* fps;
    float period;
};

void PrintTo(const FpsCase& c, std::ostream* os) {
    // "-1" reads "fps minus 1", apart from a case of 1.
    *os << "fps " << (c.fps[0] == '-' ? "minus " : "") << (c.fps[0] == '-' ? c.fps + 1 : c.fps);
}

class FrameRateSetting : public EngineStart, public testing::WithParamInterface<FpsCase> {};

TEST_P(FrameRateSetting, SetsThePeriod) {
    // The rate has to be changed before the document is written, since start-up reads the file and
    // not this object.
    m_document.Set("System/GameFps", GetParam().fps);
    WritePreference(m_document.Xml());
    CMainFrame frame;
    Start(frame);
    EXPECT_FLOAT_EQ(frame.m_wndView.m_fpsManager.m_period, GetParam().period);
}

// 30 gives about 33.33 ms and 60 about 16.67 ms; zero and a negative rate fall back to the period
// of 60 instead of giving an infinite or negative one.
INSTANTIATE_TEST_SUITE_P(Values, FrameRateSetting,
                         testing::Values(FpsCase{"60", 1000.0f / 60}, FpsCase{"30", 1000.0f / 30},
                                         FpsCase{"0", 1000.0f / 60}, FpsCase{"-1", 1000.0f / 60}),
                         TestSupport::PrintedName());

TEST_F(EngineStart, TheTickRunsAFrameOnlyWhenOneIsDueAndSurvivesAThrowingFrame) {
    WritePreference(m_document.Xml());
    // Made before the frame, so that the start-up already takes its time from it; the test then
    // moves time by exact steps.
    Platform::ManualClock clock(5000);
    CMainFrame frame;
    RecordingSceneManager* scenes = Start(frame);
    ASSERT_NE(scenes, nullptr);
    CChildView& view = frame.m_wndView;
    // Drops the entry from Initialize, so that the comparisons below hold only what the ticks add.
    m_journal.clear();

    // One period is 1000 / 60, about 16.67 ms: after 16 ms no frame is due and the wait is
    // reported as a whole millisecond; one more makes 17 and the frame runs.
    clock.Advance(16);
    view.Tick();
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(view.MillisecondsUntilNextFrame(), 1u);

    clock.Advance(1);
    view.Tick();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Update", "Draw"}));
    EXPECT_EQ(view.m_fpsManager.m_timekeeper.m_frameCount, 1);

    // A frame that throws skips its draw and is not counted, whatever it throws.
    const std::vector<std::function<void()>> throwers = {
        [] { throw std::runtime_error("malformed condition"); },
        [] { throw new Drawing::TextureException("texture", "a.png"); },
        [] { throw 7; },
    };
    // Each round advances 17 ms, more than a period, so a frame is due every time and a missing
    // "Draw" can only come from the throw.
    for (const auto& thrower : throwers) {
        m_journal.clear();
        scenes->onUpdate = thrower;
        clock.Advance(17);
        view.Tick();
        EXPECT_EQ(m_journal, (std::vector<std::string>{"Update"}));
        EXPECT_EQ(view.m_fpsManager.m_timekeeper.m_frameCount, 1);
    }

    // With the hook gone the next due frame runs whole and the count goes from 1 to 2, so the
    // three throws left nothing behind that stops the view.
    m_journal.clear();
    scenes->onUpdate = nullptr;
    clock.Advance(17);
    view.Tick();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Update", "Draw"}));
    EXPECT_EQ(view.m_fpsManager.m_timekeeper.m_frameCount, 2);

    // Once a second the count starts again; this frame, a second late, does not count itself.
    clock.Advance(1000);
    // The clock has reached 5000 + 17 + 3 * 17 + 17 = 5085, and the second's jump takes it to
    // 6085, which becomes the start of the new second.
    view.Tick();
    EXPECT_EQ(view.m_fpsManager.m_timekeeper.m_secondStart, clock.Now());
    EXPECT_EQ(view.m_fpsManager.m_timekeeper.m_frameCount, 0);
}

TEST_F(EngineStart, AgreeingToQuitAllowsTheCloseAndPostsIt) {
    WritePreference(m_document.Xml());
    CMainFrame frame;
    RecordingSceneManager* scenes = Start(frame);
    ASSERT_NE(scenes, nullptr);
    // An empty callback would throw when called, so the test first makes sure that start-up has
    // set it.
    ASSERT_TRUE(scenes->m_requestClose);
    scenes->m_requestClose();
    // This is the flag that CMainFrame::OnClose looks at: once it is 1, the close goes through
    // without asking the scene again.
    EXPECT_EQ(frame.m_bCloseAllowed, 1);
    // The engine is still there: the close comes through the event loop, after the tick.
    EXPECT_TRUE(frame.IsOpen());
    EXPECT_EQ(Scenes::SceneManager::instance, scenes);
}

}  // namespace
