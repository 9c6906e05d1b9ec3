/*
 * Drives a scene manager frame by frame with scenes that write their calls into a shared journal,
 * and compares that journal with the expected order. A new scene enters the manager's list and its
 * waiting list as it is constructed, and the next Update or Draw initialises it. Changing, calling
 * and returning switch the current scene at once, but a scene that leaves is finalised and deleted
 * at the end of an update. An open dialog holds back both the scene's updates and those deletions.
 * The tests stand in for the player by setting the dialog's m_result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/input/InputManager.h"
#include "engine/objects/Dialog.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "tests/support/RecordingScene.h"

namespace {

using TestSupport::CountOf;
using TestSupport::IndexOf;
using TestSupport::RecordingScene;

class SceneManagerTest : public testing::Test {
protected:
    SceneManagerTest()
        : input(std::make_unique<Input::InputManager>()), manager(std::make_unique<Scenes::SceneManager>()) {}
    ~SceneManagerTest() override {
        manager.reset();  // deletes the scenes still owned
        input.reset();
    }

    // The new scene enters the manager's list by itself, and the manager deletes it; a test must
    // not. A manager has to exist when this is called.
    RecordingScene* Make(const std::string& label) { return new RecordingScene(label, journal); }

    // Makes `scene` current the way start-up does, and runs its Initialize.
    RecordingScene* Start(const std::string& label) {
        // Sets the current scene directly, so the journal gets no OnActivate entry. The Update
        // below also leaves the scene's first Update entry, which is why tests that compare the
        // whole journal clear it afterwards.
        RecordingScene* scene = Make(label);
        manager->m_pCurrentScene = scene;
        manager->Update();
        return scene;
    }

    // Compares pointers without following them, so it may be asked about a scene that has been
    // deleted.
    bool Alive(Scenes::Scene* scene) const {
        for (Scenes::Scene* live : manager->m_scenes)
            if (live == scene) return true;
        return false;
    }

    // Scenes write here even as the manager deletes them, so the journal has to outlive the
    // manager.
    std::vector<std::string> journal;
    std::unique_ptr<Input::InputManager> input;
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(SceneManagerTest, NewSceneIsInitialisedOnceBeforeItsFirstUpdate) {
    RecordingScene* a = Make("A");
    EXPECT_EQ(manager->m_scenes.size(), 1u);
    EXPECT_EQ(manager->m_pendingScenes.size(), 1u);
    EXPECT_EQ(CountOf(journal, "A.Initialize"), 0u);  // not in the constructor

    manager->m_pCurrentScene = a;
    manager->Update();
    manager->Update();
    EXPECT_EQ(CountOf(journal, "A.Initialize"), 1u);
    EXPECT_LT(IndexOf(journal, "A.Initialize"), IndexOf(journal, "A.Update"));
    EXPECT_EQ(CountOf(journal, "A.Update"), 2u);
}

TEST_F(SceneManagerTest, SceneMadeDuringAnUpdateIsReadyBeforeTheSameFramesDraw) {
    RecordingScene* a = Start("A");
    RecordingScene* b = nullptr;
    a->onUpdate = [&] {
        if (b == nullptr) b = Make("B");
    };
    manager->Update();
    EXPECT_EQ(CountOf(journal, "B.Initialize"), 0u);
    manager->Draw();
    EXPECT_EQ(CountOf(journal, "B.Initialize"), 1u);
    manager->Update();
    manager->Draw();
    EXPECT_EQ(CountOf(journal, "B.Initialize"), 1u);
}

TEST_F(SceneManagerTest, SceneMadeInsideAnotherInitializeIsInitialisedOnce) {
    RecordingScene* a = Make("A");
    RecordingScene* inner = nullptr;
    a->onInitialize = [&] { inner = Make("Inner"); };
    // A and B are both waiting when A's Initialize adds Inner, so the list grows while the manager
    // is working through it. The expected order is A, B, Inner.
    Make("B");
    manager->m_pCurrentScene = a;
    manager->Update();
    EXPECT_EQ(CountOf(journal, "A.Initialize"), 1u);
    EXPECT_EQ(CountOf(journal, "B.Initialize"), 1u);
    EXPECT_EQ(CountOf(journal, "Inner.Initialize"), 1u);
    EXPECT_TRUE(manager->m_pendingScenes.empty());
    // The waiting scenes keep their order; the one made meanwhile follows them.
    EXPECT_LT(IndexOf(journal, "B.Initialize"), IndexOf(journal, "Inner.Initialize"));
    manager->Update();
    manager->Draw();
    EXPECT_EQ(CountOf(journal, "Inner.Initialize"), 1u);
    ASSERT_NE(inner, nullptr);
}

TEST_F(SceneManagerTest, SceneThatAScreenInitialisesItselfIsNotInitialisedAgain) {
    RecordingScene* a = Start("A");
    a->onUpdate = [&] {
        RecordingScene* loaded = Make("Loaded");
        // Loaded put itself on the waiting list when it was made. Emptying the list before the
        // direct Initialize keeps the Draw below from initialising it a second time.
        manager->ClearPendingScenes();
        loaded->Initialize();
        manager->ChangeScene(a, loaded);
    };
    manager->Update();
    a = nullptr;
    manager->Draw();
    manager->Update();
    EXPECT_EQ(CountOf(journal, "Loaded.Initialize"), 1u);
    EXPECT_EQ(CountOf(journal, "Loaded.Update"), 1u);
}

TEST_F(SceneManagerTest, SceneChangingItselfAwayFinishesItsUpdateAndGoesInTheSameFrame) {
    RecordingScene* a = Start("A");
    RecordingScene* b = nullptr;
    a->onUpdate = [&] {
        b = Make("B");
        manager->ChangeScene(a, b);
    };
    journal.clear();
    manager->Update();
    EXPECT_EQ(manager->m_pCurrentScene, b);
    EXPECT_FALSE(Alive(a));
    // ChangeScene runs inside A's update, so both activation calls fall between "A.Update" and
    // "A.Update done"; A is deleted after its update has returned. B.OnActivate comes before
    // B.Initialize, which waits for the Draw.
    const std::vector<std::string> expected = {"A.Update",      "A.OnDeactivate", "B.OnActivate",
                                               "A.Update done", "A.Finalize",     "A.deleted"};
    EXPECT_EQ(journal, expected);
    manager->Draw();
    EXPECT_EQ(CountOf(journal, "B.Initialize"), 1u);
    EXPECT_EQ(b->m_pParent, nullptr);
}

// One row holds the requests made during a single update, then which scenes must be alive and
// which one current after it. The first letter of `current` picks the expected scene.
struct DoubleRequestCase {
    const char* what;
    // Runs inside the update of the current scene `b`, whose parent is `a`; `c` is a fresh scene.
    std::function<void(Scenes::SceneManager&, Scenes::Scene* a, Scenes::Scene* b, Scenes::Scene* c)> requests;
    bool aAlive, bAlive, cAlive;
    const char* current;
};

TEST_F(SceneManagerTest, ScenesQueuedTwiceInOneFrameAreDeletedOnce) {
    const DoubleRequestCase cases[] = {
        {"two changes away from one scene",
         [](auto& m, auto*, auto* b, auto* c) {
             m.ChangeScene(b, c);
             m.ChangeScene(b, c);
         },
         true, false, true, "C"},
        {"a return and then a change",
         [](auto& m, auto* a, auto* b, auto*) {
             // A is made current by the return and named again by the change, and must stay alive
             // while B goes once.
             m.ReturnToParent(b);
             m.ChangeScene(b, a);
         },
         true, false, true, "A"},
        {"a change and then a return",
         [](auto& m, auto*, auto* b, auto* c) {
             // The return still goes to B's parent although C had become current. C stays alive
             // without being current.
             m.ChangeScene(b, c);
             m.ReturnToParent(b);
         },
         true, false, true, "A"},
        {"two changes in a row",
         [](auto& m, auto* a, auto* b, auto* c) {
             m.ChangeScene(b, c);
             m.ChangeScene(c, a);
         },
         true, false, false, "A"},
        {"changing back to the scene just left",
         [](auto& m, auto*, auto* b, auto* c) {
             // B is queued for deletion by the first change and wanted again by the second, so it
             // has to come off the queue; C goes in its place.
             m.ChangeScene(b, c);
             m.ChangeScene(c, b);
         },
         true, true, false, "B"},
    };
    for (const DoubleRequestCase& c : cases) {
        manager.reset();  // one manager at a time: the instance pointer is shared
        // Cleared after the reset, because deleting the last round's scenes writes entries under
        // the same labels.
        journal.clear();
        manager = std::make_unique<Scenes::SceneManager>();
        RecordingScene* a = Start("A");
        RecordingScene* b = Make("B");
        manager->CallScene(b, a);
        manager->Update();
        RecordingScene* fresh = Make("C");
        b->onUpdate = [&] { c.requests(*manager, a, b, fresh); };
        manager->Update();

        EXPECT_EQ(Alive(a), c.aAlive) << c.what;
        EXPECT_EQ(Alive(b), c.bAlive) << c.what;
        EXPECT_EQ(Alive(fresh), c.cAlive) << c.what;
        for (const char* label : {"A", "B", "C"}) {
            const size_t deleted = CountOf(journal, std::string(label) + ".deleted");
            EXPECT_LE(deleted, 1u) << c.what << " " << label;
            EXPECT_EQ(CountOf(journal, std::string(label) + ".Finalize"), deleted) << c.what << " " << label;
        }
        ASSERT_NE(manager->m_pCurrentScene, nullptr) << c.what;
        EXPECT_TRUE(Alive(manager->m_pCurrentScene)) << c.what;
        EXPECT_EQ(manager->m_pCurrentScene, c.current[0] == 'A'   ? static_cast<Scenes::Scene*>(a)
                                            : c.current[0] == 'B' ? static_cast<Scenes::Scene*>(b)
                                                                  : static_cast<Scenes::Scene*>(fresh))
            << c.what;
        EXPECT_TRUE(manager->m_deleteQueue.empty()) << c.what;
        // Nothing left points at a deleted scene.
        for (Scenes::Scene* live : manager->m_scenes) {
            // A parent pointer to a deleted scene would be followed at the next return.
            if (live->m_pParent != nullptr) {
                EXPECT_TRUE(Alive(live->m_pParent)) << c.what;
            }
        }
    }
}

TEST_F(SceneManagerTest, CalledSceneFreezesItsParentUntilItReturns) {
    RecordingScene* a = Start("A");
    RecordingScene* b = Make("B");
    journal.clear();
    manager->CallScene(b, a);
    EXPECT_EQ(b->m_pParent, a);
    EXPECT_EQ(manager->m_pCurrentScene, b);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDeactivate", "B.OnActivate"}));

    manager->Update();
    manager->Update();
    EXPECT_EQ(CountOf(journal, "A.Update"), 0u);
    EXPECT_EQ(CountOf(journal, "B.Update"), 2u);

    journal.clear();
    // Called between updates: the switch is immediate, but B waits for the next update, in which A
    // runs first and B is deleted afterwards.
    b->ReturnToParent();
    EXPECT_EQ(manager->m_pCurrentScene, a);
    EXPECT_TRUE(Alive(b));  // deleted at the end of the update, not at once
    manager->Update();
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(journal, (std::vector<std::string>{"B.OnDeactivate", "A.OnActivate", "A.Update",
                                                 "A.Update done", "B.Finalize", "B.deleted"}));
}

TEST_F(SceneManagerTest, ReturnWithoutAParentDoesNothing) {
    RecordingScene* a = Start("A");
    journal.clear();
    manager->ReturnToParent(a);
    manager->Update();
    EXPECT_EQ(manager->m_pCurrentScene, a);
    EXPECT_TRUE(Alive(a));
    EXPECT_EQ(CountOf(journal, "A.OnDeactivate"), 0u);
}

TEST_F(SceneManagerTest, CallWithoutAChildDoesNothing) {
    RecordingScene* a = Start("A");
    manager->CallScene(nullptr, a);
    // Without a target the change must not queue A, or the next update would delete the current
    // scene.
    manager->ChangeScene(a, nullptr);
    EXPECT_EQ(manager->m_pCurrentScene, a);
    manager->Update();
    EXPECT_TRUE(Alive(a));
}

TEST_F(SceneManagerTest, CloseOtherScenesLeavesOnlyTheCurrentOneWithoutAParent) {
    RecordingScene* a = Start("A");
    RecordingScene* b = Make("B");
    manager->CallScene(b, a);
    RecordingScene* c = Make("C");
    manager->CallScene(c, b);
    manager->Update();
    // Unlike a change or a return, this deletes at once, without waiting for an update. C's parent
    // B is among the deleted, so the pointer has to be cleared.
    manager->CloseOtherScenes();
    EXPECT_EQ(manager->m_scenes, std::vector<Scenes::Scene*>{c});
    EXPECT_EQ(c->m_pParent, nullptr);
    EXPECT_EQ(CountOf(journal, "A.deleted"), 1u);
    EXPECT_EQ(CountOf(journal, "B.deleted"), 1u);
    manager->Update();
    EXPECT_EQ(CountOf(journal, "C.Update"), 2u);
}

TEST_F(SceneManagerTest, UnknownSceneNameGivesNothing) {
    EXPECT_EQ(manager->CreateScene("NoSuchScene"), nullptr);
    EXPECT_TRUE(manager->m_scenes.empty());
}

TEST_F(SceneManagerTest, ReturnOrGoToTitleReturnsToAParentElseChangesToTheTitle) {
    RecordingScene* title = nullptr;
    manager->m_sceneFactories["TitleScene"] = []() -> Scenes::Scene* {
        // The factory has no captures and cannot reach the fixture's journal, so the title scene
        // gets a static vector, which outlives it. Its entries do not show up in the journal.
        static std::vector<std::string> titles;
        return new RecordingScene("Title", titles);
    };
    RecordingScene* a = Start("A");
    RecordingScene* b = Make("B");
    manager->CallScene(b, a);
    manager->ReturnOrGoToTitle(b);
    EXPECT_EQ(manager->m_pCurrentScene, a);
    manager->Update();
    EXPECT_FALSE(Alive(b));

    // A has no parent, so this time the "TitleScene" factory is used and A is dropped as in a
    // change.
    manager->ReturnOrGoToTitle(a);
    title = dynamic_cast<RecordingScene*>(manager->m_pCurrentScene);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title, a);
    manager->Update();
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(manager->m_scenes.size(), 1u);
}

TEST_F(SceneManagerTest, MouseGoesToTheDialogAndKeysToTheScene) {
    Start("A");
    journal.clear();
    const Input::Point point{10, 20};
    manager->OnLeftButtonUp(point);
    manager->OnWheel(120);
    manager->OnKeyDown(28);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.OnLeftButtonUp 10,20", "A.OnWheel 120", "A.OnKeyDown 28"}));

    journal.clear();
    manager->ShowDialog("Title", "");
    manager->OnLeftButtonUp(point);
    manager->OnWheel(120);
    manager->OnKeyDown(28);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnKeyDown 28"}));
}

TEST_F(SceneManagerTest, InputWithoutACurrentSceneIsDropped) {
    manager->OnLeftButtonUp(Input::Point{1, 1});
    manager->OnKeyDown(1);
    manager->Update();
    manager->Draw();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneManagerTest, OpenDialogFreezesTheSceneAndHandsOverItsAnswer) {
    RecordingScene* a = Start("A");
    RecordingScene* b = Make("B");
    manager->ChangeScene(a, b);  // a is queued; the dialog must keep it until it closes
    manager->ShowDialog("Ask", "");
    journal.clear();
    manager->Update();
    manager->Update();
    EXPECT_EQ(CountOf(journal, "B.Update"), 0u);
    EXPECT_TRUE(Alive(a));

    // A result other than 0 counts as an answer; setting it stands for a click on a button.
    manager->m_pDialog->m_result = 1;
    manager->Update();
    EXPECT_EQ(CountOf(journal, "B.OnDialogResult Ask 1"), 1u);
    EXPECT_EQ(manager->m_pDialog, nullptr);
    EXPECT_EQ(CountOf(journal, "B.Update"), 0u);  // the frame of the answer still does no scene work
    manager->Update();
    EXPECT_EQ(CountOf(journal, "B.Update"), 1u);
    // B's first update after the dialog also brings the deletion that the dialog had held back
    // since the change.
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(CountOf(journal, "B.OnDialogResult Ask 1"), 1u);
}

TEST_F(SceneManagerTest, AnswerThatOpensAnotherQuestionLeavesItOpen) {
    RecordingScene* a = Start("A");
    // The second question is opened while the manager is still dealing with the first, so clearing
    // the dialog after the hand-over would lose it. The result 0 below shows that the answer 2 was
    // not carried over.
    a->onDialogResult = [&](const std::string& name, int) {
        if (name == "First") manager->ShowDialog("Second", "");
    };
    manager->ShowDialog("First", "");
    manager->m_pDialog->m_result = 2;
    manager->Update();
    ASSERT_NE(manager->m_pDialog, nullptr);
    EXPECT_EQ(manager->m_pDialog->m_dialogName, "Second");
    EXPECT_EQ(manager->m_pDialog->m_result, 0);
}

TEST_F(SceneManagerTest, NewQuestionReplacesTheOpenOne) {
    Start("A");
    manager->ShowDialog("First", "");
    manager->ShowDialog("Second", "");
    ASSERT_NE(manager->m_pDialog, nullptr);
    EXPECT_EQ(manager->m_pDialog->m_dialogName, "Second");
}

TEST(SceneManagerDialogMessage, LineBreaksBecomeBreakTags) {
    struct Case {
        const char* what;
        std::string message;
        std::string shown;
    };
    // In the source, "a\\nb" is the four characters a, backslash, n, b, and the two in the middle
    // become one tag. In Shift_JIS the second byte of 表 and ソ equals a backslash, so "表n" must
    // come through whole.
    const Case cases[] = {
        {"one break", "a\\nb", "a<br>b"},
        {"two breaks", "\\n\\n", "<br><br>"},
        {"backslash alone at the end", "a\\", "a\\"},
        {"backslash before another letter", "a\\tb", "a\\tb"},
        {"trail byte 0x5C before n", "表n", "表n"},
        {"trail byte then a real break", "ソ\\nソ", "ソ<br>ソ"},
        {"nothing to do", "タイトルに戻りますか？", "タイトルに戻りますか？"},
    };
    for (const Case& c : cases) EXPECT_EQ(Scenes::SceneManager::DialogMessage(c.message), c.shown) << c.what;
}

TEST_F(SceneManagerTest, InputIsOpenedAtTheStartOfEveryUpdate) {
    Start("A");
    // Shut by hand, so that the 1 afterwards must come from Update.
    input->m_bAcceptInput = 0;
    manager->Update();
    EXPECT_EQ(input->m_bAcceptInput, 1);
}

}  // namespace
