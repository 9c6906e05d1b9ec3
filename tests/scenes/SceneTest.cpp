/*
 * Drives the base scene and the scene manager by hand: tests push parts into a scene's layout,
 * raise events or mouse releases on it, and then look at what the scene or its manager holds. A
 * scene built while the fixture's manager exists enters that manager's lists, so tests create
 * scenes with a bare new and leave them to it. Called scenes and answered questions take effect in
 * Update, which is why the tests run it before checking. Recording scenes write their deletion
 * into a journal, the evidence for which screens are really gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingScene.h"

namespace {

// Counts the three common answers instead of running them.
class CountingScene : public Scenes::Scene {
public:
    void AskTitle() override { ++titles; }
    void AskGameEnd() override { ++ends; }
    void ReturnToParent() override { ++returns; }
    int titles = 0, ends = 0, returns = 0;
};

// The returned pointer is only for raising events and reading fields; the layout's child list is
// where the scene finds the button.
Controls::Button* AddButton(Scenes::Scene& scene, const std::string& name) {
    auto* button = new Controls::Button();
    button->m_name = name;
    scene.m_layout.m_children.push_back(button);
    return button;
}

class SceneTest : public testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the manager, whose scenes write into it
    // Declared after the journal because members are destroyed in reverse order. Swapping the two
    // would let scenes deleted with the manager write into a vector that no longer exists.
    std::unique_ptr<Scenes::SceneManager> manager = std::make_unique<Scenes::SceneManager>();
};

TEST_F(SceneTest, CommonButtonsAreBoundByTheirExactNames) {
    auto* scene = new CountingScene();
    Controls::Button* title = AddButton(*scene, "!_title");
    Controls::Button* quit = AddButton(*scene, "!_quit");
    Controls::Button* back = AddButton(*scene, "!_back");
    // This name begins with "!_back", so a match by prefix would wrongly bind it.
    Controls::Button* other = AddButton(*scene, "!_backup");
    auto* picture = new Objects::Object();  // not a button, whatever its name
    picture->m_name = "!_title";
    scene->m_layout.m_children.push_back(picture);

    scene->BindCommonButtons();
    EXPECT_EQ(title->m_decideEffect, "拡大");
    EXPECT_EQ(quit->m_decideEffect, "拡大");
    EXPECT_EQ(back->m_decideEffect, "拡大");
    EXPECT_EQ(other->m_decideEffect, "");

    // Each row pairs a button with the counter it must raise, as a pointer to member, so one loop
    // checks all three.
    const struct {
        Controls::Button* button;
        int CountingScene::*count;
    } rows[] = {
        {title, &CountingScene::titles}, {quit, &CountingScene::ends}, {back, &CountingScene::returns}};
    for (const auto& row : rows) {
        const int before = scene->*row.count;
        row.button->RaiseEvent(Controls::Decided, row.button);
        EXPECT_EQ(scene->*row.count, before + 1) << row.button->m_name;
        // Other events of the button do not answer.
        row.button->RaiseEvent(Controls::MouseEnter, row.button);
        EXPECT_EQ(scene->*row.count, before + 1) << row.button->m_name;
    }
    other->RaiseEvent(Controls::Decided, other);
    // A total of exactly 3 shows two things at once: the "!_backup" button raised nothing, and no
    // bound button raised a second counter besides its own.
    EXPECT_EQ(scene->titles + scene->ends + scene->returns, 3);

    // A second bind adds a second handler.
    scene->BindCommonButtons();
    // Titles stood at 1 after the loop; the two handlers now bound each add one, giving 3.
    title->RaiseEvent(Controls::Decided, title);
    EXPECT_EQ(scene->titles, 3);
}

// What decides is the part's name together with its type. Visibility does not count, so a hidden
// back button still answers the right click.
TEST_F(SceneTest, RightClickGoesBackOnlyWithABackButton) {
    struct Case {
        const char* what;
        const char* partName;
        bool isButton;
        bool visible;
        int returns;
    };
    const Case cases[] = {
        {"back button", "!_back", true, true, 1},
        {"hidden back button", "!_back", true, false, 1},
        {"no back button", "!_title", true, true, 0},
        {"back part that is no button", "!_back", false, true, 0},
    };
    for (const Case& c : cases) {
        auto* scene = new CountingScene();
        Objects::Object* part = c.isButton ? AddButton(*scene, c.partName) : nullptr;
        if (part == nullptr) {
            part = new Objects::Object();
            part->m_name = c.partName;
            scene->m_layout.m_children.push_back(part);
        }
        part->m_visible = c.visible ? 1 : 0;
        scene->OnRightButtonUp(Input::Point{900, 500});
        EXPECT_EQ(scene->returns, c.returns) << c.what;
        // The left release comes after the right one on the same scene, and an unchanged count
        // shows that it does not go back.
        scene->OnLeftButtonUp(Input::Point{900, 500});
        EXPECT_EQ(scene->returns, c.returns) << c.what;
    }
}

// The scene is made current directly, so it has no parent to return to, although it does have a
// back button.
TEST_F(SceneTest, RightClickInAScreenReachedByAChangeStaysThere) {
    auto* scene = new TestSupport::RecordingScene("A", journal);
    AddButton(*scene, "!_back");
    manager->m_pCurrentScene = scene;
    scene->OnRightButtonUp(Input::Point{1, 1});
    // Gives a wrongly queued change or deletion its chance to happen; without this update the
    // checks below would prove little.
    manager->Update();
    EXPECT_EQ(manager->m_pCurrentScene, scene);
    EXPECT_EQ(TestSupport::CountOf(journal, "A.deleted"), 0u);
}

TEST_F(SceneTest, AnswersToTheBuiltInQuestions) {
    struct Case {
        const char* what;
        const char* name;
        // The answer as the dialog stores it: 2 for yes, 1 for no.
        int result;
        bool title;   // ends with a new title screen as the only scene
        bool closed;  // the program was asked to close
    };
    const Case cases[] = {
        {"yes to Title", "Title", 2, true, false},
        {"no to Title", "Title", 1, false, false},
        {"yes to GameEnd", "GameEnd", 2, false, true},
        {"no to GameEnd", "GameEnd", 1, false, false},
        {"yes to another question", "Overwrite", 2, false, false},
    };
    for (const Case& c : cases) {
        // The old manager goes first, so that its scenes' deletion entries are wiped by the clear
        // below and two managers never exist side by side.
        manager.reset();
        journal.clear();
        manager = std::make_unique<Scenes::SceneManager>();
        // Static, so the lambda can use it without a capture and it outlives this iteration; the
        // manager holding the title scene is destroyed only later. Being separate, it also keeps
        // title entries out of the journal checked below.
        static std::vector<std::string> titleJournal;
        manager->m_sceneFactories["TitleScene"] = []() -> Scenes::Scene* {
            return new TestSupport::RecordingScene("Title", titleJournal);
        };
        int closes = 0;
        manager->m_requestClose = [&] { ++closes; };
        // The scenario scene called a screen, which asked the question.
        auto* scenario = new TestSupport::RecordingScene("Scenario", journal);
        manager->m_pCurrentScene = scenario;
        auto* screen = new TestSupport::RecordingScene("Screen", journal);
        manager->CallScene(screen, scenario);
        manager->Update();

        manager->ShowDialog(c.name, "");
        // Writing the result stands in for pressing a button of the dialog; the updates that
        // follow act on it.
        manager->m_pDialog->m_result = c.result;
        manager->Update();
        manager->Update();

        if (c.title) {
            // Stops the test here on a wrong count, because the next line indexes the list.
            ASSERT_EQ(manager->m_scenes.size(), 1u) << c.what;
            EXPECT_EQ(manager->m_pCurrentScene, manager->m_scenes[0]) << c.what;
            EXPECT_EQ(TestSupport::CountOf(journal, "Scenario.deleted"), 1u) << c.what;
            EXPECT_EQ(TestSupport::CountOf(journal, "Screen.deleted"), 1u) << c.what;
            EXPECT_EQ(manager->m_pCurrentScene->m_pParent, nullptr) << c.what;
        } else {
            EXPECT_EQ(manager->m_scenes.size(), 2u) << c.what;
            EXPECT_EQ(manager->m_pCurrentScene, screen) << c.what;
        }
        EXPECT_EQ(closes, c.closed ? 1 : 0) << c.what;
    }
}

// No factory is registered for the title here, so the yes cannot be carried out. The question must
// still close, and both scenes must survive with their parent link intact.
TEST_F(SceneTest, YesToTitleWithoutATitleSceneKeepsTheGameUnderWay) {
    TestSupport::LogCapture log;
    auto* scenario = new TestSupport::RecordingScene("Scenario", journal);
    manager->m_pCurrentScene = scenario;
    auto* screen = new TestSupport::RecordingScene("Screen", journal);
    manager->CallScene(screen, scenario);
    manager->Update();
    manager->ShowDialog("Title", "");
    manager->m_pDialog->m_result = 2;
    manager->Update();
    manager->Update();
    EXPECT_EQ(manager->m_scenes.size(), 2u);
    EXPECT_EQ(manager->m_pCurrentScene, screen);
    EXPECT_EQ(screen->m_pParent, scenario);
    EXPECT_EQ(manager->m_pDialog, nullptr);
    EXPECT_TRUE(log.Contains("TitleScene"));
}

TEST_F(SceneTest, AskingOpensTheNamedQuestion) {
    auto* scene = new Scenes::Scene();
    manager->m_pCurrentScene = scene;
    scene->AskTitle();
    ASSERT_NE(manager->m_pDialog, nullptr);
    EXPECT_EQ(manager->m_pDialog->m_dialogName, "Title");
    // The first question is still unanswered at this point, and the new one takes its place as the
    // manager's dialog.
    scene->AskGameEnd();
    ASSERT_NE(manager->m_pDialog, nullptr);
    EXPECT_EQ(manager->m_pDialog->m_dialogName, "GameEnd");
}

// The constructor alone puts the scene in both lists, before any update and without a call from
// the test.
TEST_F(SceneTest, ConstructionHandsTheSceneToTheManager) {
    auto* scene = new Scenes::Scene();
    EXPECT_EQ(manager->m_scenes, std::vector<Scenes::Scene*>{scene});
    EXPECT_EQ(manager->m_pendingScenes, std::vector<Scenes::Scene*>{scene});
    EXPECT_EQ(scene->m_pParent, nullptr);
}

}  // namespace
