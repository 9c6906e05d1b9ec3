#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Control.h"
#include "tests/support/FakeInputDevices.h"

namespace {

using Lines = std::vector<std::string>;

// Writes what happens to it into a shared log.
class Probe : public Objects::Object {
public:
    // m_name belongs to the base class, so it is assigned in the body and cannot stand in the
    // initialiser list.
    Probe(Lines* log, std::string name) : m_log(log) { m_name = std::move(name); }
    ~Probe() override { m_log->push_back("delete " + m_name); }
    void Finalize() override { m_log->push_back("finalize " + m_name); }
    void Update() override { m_log->push_back("update " + m_name); }
    using Objects::Object::Draw;
    void Draw() override { m_log->push_back("draw " + m_name); }

    // Stands in for a picture that finished its fade-out.
    void FinishFadeOut() { QueueSelfDelete(); }

private:
    // Not owned. The destructor writes through it too, so the log has to outlive the probe.
    Lines* m_log;
};

// A control with a fixed rectangle that logs the presses it receives and nothing else. It writes
// no line on deletion, so the size of the log equals the number of presses delivered.
class ProbeControl : public Controls::Control {
public:
    ProbeControl(Lines* log, std::string name, float x, float y, int width, int height) : m_log(log) {
        m_name = std::move(name);
        m_x = x;
        m_y = y;
        m_width = width;
        m_height = height;
    }
    void Initialize() override {}
    void Finalize() override {}
    using Controls::Control::Draw;
    void Draw() override {}
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    // Logs the point exactly as it was passed in, which lets a test see whether coordinates arrive
    // in pointer space or relative to the control.
    void OnLeftButtonDown(const Input::Point& point) override {
        m_log->push_back("press " + m_name + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }

private:
    Lines* m_log;
};

// GoogleTest builds a new fixture for each TEST_F, so a test starts with an empty log and a
// manager no other test has touched.
class ObjectManagerTest : public testing::Test {
protected:
    // The caller gets a raw pointer that has no owner until it is added to a manager.
    Probe* NewProbe(const std::string& name) { return new Probe(&log, name); }
    // For tests where the log also holds lines that are not under examination, such as updates
    // made on the way to a flush.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // Must stay declared before the manager. Members are destroyed in reverse order, so a probe
    // deleted while the manager goes away still has a live log to write to.
    Lines log;
    Objects::ObjectManager manager;
};

// Layer 3 holds two objects called "same" and layer 5 one. The search goes from the lowest layer
// up and stops at layer 3, where the later addition wins, so the result is later3 and not first3
// or in5.
TEST_F(ObjectManagerTest, FindGivesTheLastOfTheNameInTheLowestLayerHoldingIt) {
    Probe* first3 = NewProbe("same");
    Probe* in5 = NewProbe("same");
    Probe* later3 = NewProbe("same");
    manager.Add(first3, 3);
    manager.Add(in5, 5);
    manager.Add(later3, 3);
    manager.Add(NewProbe("other"), 1);

    EXPECT_EQ(manager.Find("same"), later3);
    EXPECT_EQ(manager.FindInLayer(5, "same"), in5);
    EXPECT_EQ(manager.FindInLayer(4, "same"), nullptr);
    // Indices outside 0 to 24 are answered with null on both sides of the range; the caller need
    // not check them first.
    EXPECT_EQ(manager.FindInLayer(25, "same"), nullptr);
    EXPECT_EQ(manager.FindInLayer(-1, "same"), nullptr);
    EXPECT_EQ(manager.Find("Same"), nullptr);  // byte-wise, case counts
    EXPECT_EQ(manager.Find("missing"), nullptr);
}

// Adding to a second layer does not move the object: it stays in layer 3 and also sits in layer 7,
// while m_layer remembers only the most recent successful addition.
TEST_F(ObjectManagerTest, AddKeepsOneEntryPerLayerAndRecordsTheLastLayer) {
    Probe* probe = NewProbe("p");
    manager.Add(probe, 3);
    manager.Add(probe, 3);
    std::vector<Objects::Object*> layer3;
    manager.GetLayerObjects(3, layer3);
    EXPECT_EQ(layer3.size(), 1u);
    EXPECT_EQ(probe->m_layer, 3);

    manager.Add(probe, 7);
    std::vector<Objects::Object*> layer7;
    manager.GetLayerObjects(7, layer7);
    EXPECT_EQ(layer7.size(), 1u);
    EXPECT_EQ(probe->m_layer, 7);

    // A null object and the layers 25 and -1 are ignored. The rejected calls must not touch
    // m_layer either, which is why it is still 7 afterwards.
    manager.Add(nullptr, 3);
    manager.Add(probe, 25);
    manager.Add(probe, -1);
    layer3.clear();
    manager.GetLayerObjects(3, layer3);
    EXPECT_EQ(layer3.size(), 1u);
    EXPECT_EQ(probe->m_layer, 7);
}

// The objects are added out of layer order on purpose, so the expected order can only come from
// the layer numbers; "back" and "hidden" share layer 0 and keep their order of addition.
TEST_F(ObjectManagerTest, UpdateRunsOverEveryObjectInLayerOrderAndDrawSkipsAllButVisibleOne) {
    Probe* front = NewProbe("front");
    Probe* back = NewProbe("back");
    Probe* hidden = NewProbe("hidden");
    Probe* two = NewProbe("two");
    Probe* ui = NewProbe("ui");
    Probe* face = NewProbe("face");
    // Drawing requires m_visible to be exactly 1. Both 0 and 2 are skipped, so the field cannot be
    // treated as a plain true or false, while Update ignores it.
    hidden->m_visible = 0;
    two->m_visible = 2;
    manager.Add(front, 24);
    manager.Add(ui, 20);
    manager.Add(face, 21);
    manager.Add(back, 0);
    manager.Add(hidden, 0);
    manager.Add(two, 19);

    manager.Update();
    EXPECT_EQ(log, (Lines{"update back", "update hidden", "update two", "update ui", "update face",
                          "update front"}));

    log.clear();
    manager.Draw();
    EXPECT_EQ(log, (Lines{"draw back", "draw ui", "draw face", "draw front"}));

    log.clear();
    // Of the visible objects only the one in layer 0 is drawn here; those in layers 20, 21 and 24
    // are left out. "two" in layer 19 is missing because of its m_visible value, not its layer.
    manager.DrawLowerLayers();
    EXPECT_EQ(log, (Lines{"draw back"}));

    log.clear();
    manager.DrawUpperFaceLayers();
    EXPECT_EQ(log, (Lines{"draw face"}));
}

TEST_F(ObjectManagerTest, AQueuedObjectIsDrawnUntilTheFlushAndThenLeavesEveryLayer) {
    Probe* probe = NewProbe("p");
    manager.Add(probe, 2);
    manager.Add(probe, 9);
    // Queued twice while sitting in two layers: the flush must still delete it once, or the second
    // delete would hit freed memory.
    manager.QueueDelete(probe);
    manager.QueueDelete(probe);

    manager.Draw();
    EXPECT_EQ(Count("draw p"), 2);  // once per layer it sits in
    EXPECT_EQ(manager.Contains(probe), 1);

    // Update carries out the queued deletions, so this call is what ends the object's life; the
    // probe pointer is used after it only as a value to look up.
    manager.Update();
    EXPECT_EQ(Count("delete p"), 1);
    EXPECT_EQ(Count("finalize p"), 0);  // a flush deletes without Finalize
    EXPECT_EQ(manager.Contains(probe), 0);
    log.clear();
    manager.Draw();
    EXPECT_EQ(log, Lines{});
}

// The three ways a manager finalises and deletes objects; ClearLayer clears `layer`.
struct ClearingRoad {
    // Printed when a check fails, to tell which of the clearing calls was running.
    const char* name;
    std::function<void(Objects::ObjectManager&)> clear;
};

// The layer matters only to ClearLayer; the other two clear regardless of it. It is captured by
// value because the returned functions outlive this call.
std::vector<ClearingRoad> ClearingRoads(int layer) {
    return {
        {"DeleteAll", [](Objects::ObjectManager& m) { m.DeleteAll(); }},
        {"ClearLayer", [layer](Objects::ObjectManager& m) { m.ClearLayer(layer); }},
        {"Terminate", [](Objects::ObjectManager& m) { m.Terminate(); }},
    };
}

// One object in two layers: every clearing road finalises and deletes it once.
TEST(ObjectManagerTwoLayers, EveryClearingRoadFinalisesAndDeletesOnce) {
    // A new log and manager for each call, since Terminate leaves a manager without layers and
    // could not be followed by another case.
    for (const ClearingRoad& road : ClearingRoads(4)) {
        Lines log;
        Objects::ObjectManager manager;
        auto* shared = new Probe(&log, "shared");
        manager.Add(shared, 4);
        manager.Add(shared, 11);
        // Queued as well, so the clearing call has three references to drop: the entries in layers
        // 4 and 11 and the one in the deletion queue. ClearLayer(4) must therefore reach beyond
        // its own layer, or layer 11 would keep a dangling pointer.
        manager.QueueDelete(shared);
        road.clear(manager);
        EXPECT_EQ(log, (Lines{"finalize shared", "delete shared"})) << road.name;

        // Nothing of it is left for a later draw, flush or termination.
        manager.Draw();
        manager.Update();
        manager.Terminate();
        EXPECT_EQ(log.size(), 2u) << road.name;
    }
}

// Finalize and delete come in pairs, object by object: "a" is gone before "b" is finalised. Unlike
// Terminate, DeleteAll keeps the layers, so the same manager accepts new objects afterwards.
TEST_F(ObjectManagerTest, ClearLayerLeavesTheOtherLayersAndTheLayersRemainAfterDeleteAll) {
    manager.Add(NewProbe("a"), 4);
    manager.Add(NewProbe("b"), 4);
    manager.Add(NewProbe("c"), 5);
    manager.ClearLayer(4);
    EXPECT_EQ(log, (Lines{"finalize a", "delete a", "finalize b", "delete b"}));
    EXPECT_NE(manager.Find("c"), nullptr);

    log.clear();
    manager.DeleteAll();
    EXPECT_EQ(log, (Lines{"finalize c", "delete c"}));
    Probe* again = NewProbe("again");
    manager.Add(again, 5);
    EXPECT_EQ(manager.Find("again"), again);
}

// The probe lives on the stack, so a delete by the manager would be undefined behaviour. Remove
// therefore has to cancel the pending deletion as well as take the object out of its layer.
TEST_F(ObjectManagerTest, RemoveHandsTheObjectBackAndAFlushNoLongerDeletesIt) {
    Probe probe(&log, "kept");
    manager.Add(&probe, 6);
    manager.QueueDelete(&probe);
    manager.Remove(&probe, 6);
    EXPECT_EQ(manager.Contains(&probe), 0);
    // With its only layer gone, the object no longer points to a manager.
    EXPECT_EQ(probe.GetManager(), nullptr);
    manager.Update();
    EXPECT_EQ(Count("delete kept"), 0);
    log.clear();
}

TEST_F(ObjectManagerTest, TerminateLeavesNoLayers) {
    manager.Add(NewProbe("a"), 0);
    manager.Terminate();
    EXPECT_EQ(log, (Lines{"finalize a", "delete a"}));
    Probe probe(&log, "late");
    // With no layers left the addition has no effect, so the manager never takes hold of this
    // stack object.
    manager.Add(&probe, 0);
    EXPECT_EQ(manager.Find("late"), nullptr);
    EXPECT_EQ(manager.Contains(&probe), 0);
    manager.Draw();
    manager.Update();
    // Still the two lines from Terminate: an accepted "late" would have added at least an update
    // line.
    EXPECT_EQ(log.size(), 2u);
    log.clear();
}

// A picture that finishes its fade-out leaves the manager that holds it, whichever scene is current.
TEST(ObjectManagerSelfRemoval, AnObjectQueuesItsDeletionOnTheManagerHoldingIt) {
    Lines log;
    Objects::ObjectManager holder;
    Objects::ObjectManager other;
    auto* probe = new Probe(&log, "fading");
    holder.Add(probe, 1);
    EXPECT_EQ(probe->GetManager(), &holder);

    probe->FinishFadeOut();
    // The other manager is flushed first to show that the deletion waits in the holder's own queue
    // and not in one shared by the managers.
    other.Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete fading"), 0);
    holder.Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete fading"), 1);

    // Held by no manager (for instance inside a layout): nothing is queued, the owner deletes it.
    Probe loose(&log, "loose");
    loose.FinishFadeOut();
    holder.Update();
    other.Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete loose"), 0);
}

// A name has to match completely: "背景" is the beginning of two layer names and still matches none.
// The answer for an unknown name is 25, one past the front layer, an index that the lookups and
// Add reject.
TEST(ObjectManagerLayers, LayerNamesGiveTheirIndexAndEverythingElseNoLayer) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"背景下", 0},
        {"背景上", 1},
        {"立ち絵１", 10},
        {"立ち絵４", 13},
        {"エフェクトフェイス", 19},
        {"UI", 20},
        {"上フェイス下", 21},
        {"上エフェクトフェイス", 23},
        {"最前面", 24},
        {"", 25},
        {"背景", 25},
        {"ui", 25},
        {"立ち絵1", 25},  // ASCII digit: the table's digits are full-width
    };
    for (const Case& c : cases)
        EXPECT_EQ(Objects::ObjectManager::LayerIndexFromName(c.name), c.index) << c.index;

    // The position of an entry in the table must equal its index field, because code may use
    // either to reach a layer.
    const auto& table = Objects::LayerTable();
    for (int i = 0; i < Objects::kLayerCount; ++i) EXPECT_EQ(table[i].index, i);
    EXPECT_EQ(table[20].anchor, Objects::LayerAnchor::None);
    // The three upper face layers share the anchors of the layers four below them: 21 takes that
    // of 17, 22 that of 18 and 23 that of 19.
    for (int i = 21; i <= 23; ++i) EXPECT_EQ(table[i].anchor, table[i - 4].anchor) << i;
}

// Within one layer the first control added wins, the opposite of Find, which gives the last. Both
// controls in layer 5 cover (210, 10), and "first5" gets the press.
TEST(ObjectManagerHitTest, APressGoesToTheFirstControlUnderThePointerFromTheTopLayerDown) {
    Lines log;
    Objects::ObjectManager manager;
    // Overlapping at (50, 50): one in the UI layer, one in the front layer, two in layer 5.
    manager.Add(new ProbeControl(&log, "ui", 0, 0, 100, 100), 20);
    manager.Add(new ProbeControl(&log, "front", 40, 40, 20, 20), 24);
    manager.Add(new ProbeControl(&log, "first5", 200, 0, 50, 50), 5);
    manager.Add(new ProbeControl(&log, "second5", 200, 0, 50, 50), 5);
    // A plain object over everything is not a control and is skipped.
    auto* plain = new Probe(&log, "plain");
    manager.Add(plain, 24);

    // (50, 50) lies in both "front" and "ui", and only the higher layer is told. (10, 10) is
    // outside "front", which starts at 40, so it falls through to "ui". (500, 500) hits nothing
    // and logs nothing. The points arrive untranslated: "first5" sees 210, not 10.
    manager.OnLeftButtonDown({50, 50});
    manager.OnLeftButtonDown({10, 10});
    manager.OnLeftButtonDown({210, 10});
    manager.OnLeftButtonDown({500, 500});
    EXPECT_EQ(log, (Lines{"press front 50,50", "press ui 10,10", "press first5 210,10"}));
    log.clear();
}

// One rectangle, one pointer position and the expected answer; the offset is added to the position
// before the test.
struct EdgeCase {
    const char* name;
    float x, y, offsetX, offsetY;
    int width, height;
    Input::Point point;
    bool hit;
};

// With x 10 and width 30 the hits run from 10 to 39, so 40 misses. Position and offset are summed
// before truncation: 10.6 + 0.6 = 11.2 gives a left edge of 11, where truncating each part first
// would give 10. The two cases at 11 and 10 tell these apart.
TEST(ObjectManagerHitTest, TheRectangleStartsAtTheTruncatedCornerAndExcludesItsFarEdges) {
    const EdgeCase cases[] = {
        {"left and top edges hit", 10, 20, 0, 0, 30, 40, {10, 20}, true},
        {"right edge misses", 10, 20, 0, 0, 30, 40, {40, 20}, false},
        {"bottom edge misses", 10, 20, 0, 0, 30, 40, {10, 60}, false},
        {"last pixel hits", 10, 20, 0, 0, 30, 40, {39, 59}, true},
        {"offset moves it", 10, 20, 5, -5, 30, 40, {15, 15}, true},
        {"fractions are summed then truncated", 10.6f, 0, 0.6f, 0, 10, 10, {11, 0}, true},
        {"fractions are summed then truncated 2", 10.6f, 0, 0.6f, 0, 10, 10, {10, 0}, false},
        {"negative fraction truncates toward zero", -0.5f, 0, 0, 0, 10, 10, {0, 0}, true},
        {"zero width never hits", 0, 0, 0, 0, 0, 10, {0, 0}, false},
        {"zero height never hits", 0, 0, 0, 0, 10, 0, {0, 0}, false},
    };
    for (const EdgeCase& c : cases) {
        Lines log;
        Objects::ObjectManager manager;
        auto* control = new ProbeControl(&log, "c", c.x, c.y, c.width, c.height);
        control->m_offsetX = c.offsetX;
        control->m_offsetY = c.offsetY;
        manager.Add(control, 0);
        // The same point is tried through the manager and then directly on the control, so the
        // dispatch and HitTest cannot drift apart unnoticed.
        manager.OnLeftButtonDown(c.point);
        EXPECT_EQ(log.size(), c.hit ? 1u : 0u) << c.name;
        EXPECT_EQ(control->HitTest(c.point), c.hit ? 1 : 0) << c.name;
    }
}

// Hit testing looks at neither m_visible nor m_alpha. A hidden control in a higher layer thus
// blocks those beneath it; to let presses through, it has to be taken out of the manager or moved
// away.
TEST(ObjectManagerHitTest, AnInvisibleControlStillTakesThePress) {
    Lines log;
    Objects::ObjectManager manager;
    auto* hidden = new ProbeControl(&log, "hidden", 0, 0, 10, 10);
    hidden->m_visible = 0;
    hidden->m_alpha = 0;
    manager.Add(new ProbeControl(&log, "below", 0, 0, 10, 10), 3);
    manager.Add(hidden, 4);
    manager.OnLeftButtonDown({5, 5});
    EXPECT_EQ(log, (Lines{"press hidden 5,5"}));
}

// The manager registers during construction, once as a mouse listener and once as a keyboard
// listener, so the input manager must already exist by then.
TEST(ObjectManagerInput, RegistersWithTheInputManagerOnceAndWithdrawsOnTermination) {
    Input::InputManager input;
    {
        // The scope ends this manager's life before the next two are built; the later count of 2
        // then shows that its destructor, running after Terminate, left no entry behind.
        Objects::ObjectManager manager;
        EXPECT_EQ(input.m_mouseListeners.size(), 1u);
        EXPECT_EQ(input.m_keyboardListeners.size(), 1u);
        manager.Terminate();
        EXPECT_TRUE(input.m_mouseListeners.empty());
        EXPECT_TRUE(input.m_keyboardListeners.empty());
    }
    Objects::ObjectManager a;
    Objects::ObjectManager b;
    EXPECT_EQ(input.m_mouseListeners.size(), 2u);
}

// A character as the fade-out sees it.
class ProbeCharacter : public Objects::Object, public Objects::IFadeOutCharacter {
public:
    // Starts fully opaque, so the test can tell whether a fade-out request changes the alpha
    // itself or only sets the fade going.
    ProbeCharacter(Lines* log, std::string name, int state) : m_log(log), m_state(state) {
        m_name = std::move(name);
        m_alpha = 255;
    }
    ~ProbeCharacter() override { m_log->push_back("delete " + m_name); }
    int GetDisplayState() const override { return m_state; }
    void SetDisplayState(int state) override { m_state = state; }
    void SetFadeStep(int step) override { m_log->push_back(m_name + " step " + std::to_string(step)); }
    void StopForFadeOut() override { m_log->push_back(m_name + " stopped"); }
    // Deletes itself once it is leaving (state 2) and its alpha has reached 0. Nothing in this
    // class lowers the alpha, since SetFadeStep only logs, so a slow fade never finishes here by
    // itself.
    void Update() override {
        if (m_state == 2 && m_alpha == 0) QueueSelfDelete();
    }

private:
    Lines* m_log;

public:
    // Public so that the test can read the state the manager has set.
    int m_state;
};

// The second argument chooses the way out: 0 starts a gradual fade, 1 removes the character before
// the call returns. The plain Probe in layer 5 is not an IFadeOutCharacter and gets no call.
TEST(ObjectManagerFadeOut, CharactersFadeOverFramesOrGoAtOnce) {
    Lines log;
    Objects::ObjectManager manager;
    auto* slow = new ProbeCharacter(&log, "slow", 0);
    auto* leaving = new ProbeCharacter(&log, "leaving", 2);
    manager.Add(slow, 5);
    manager.Add(leaving, 5);
    manager.Add(new Probe(&log, "picture"), 5);

    manager.FadeOutCharacters(5, 0);
    EXPECT_EQ(log, (Lines{"slow step 10", "slow stopped"}));  // one already leaving is left alone
    // The gradual way only moves the character to state 2 and gives it a step of 10; the alpha is
    // still 255 because the fading itself belongs to later frames.
    EXPECT_EQ(slow->m_state, 2);
    EXPECT_EQ(slow->m_alpha, 255);

    log.clear();
    auto* quick = new ProbeCharacter(&log, "quick", 1);
    manager.Add(quick, 6);
    manager.FadeOutCharacters(6, 1);
    // No step is logged for the immediate way, and the delete line appears without the test
    // calling Update.
    EXPECT_EQ(log, (Lines{"quick stopped", "delete quick"}));
    EXPECT_EQ(manager.FindInLayer(6, "quick"), nullptr);
}

}  // namespace

namespace {

// The layers without an anchor, 20 and the out-of-range 25 and -1, give (0, 0).
TEST(ObjectManagerLayers, EachLayerTakesItsAnchorFromThePositionSettingsAtTheTimeOfTheCall) {
    using P = Setting::PositionSetting;
    struct Case {
        int layer;
        Setting::SettingPoint P::*member;  // null: (0, 0)
    };
    const Case cases[] = {
        {0, &P::BackgroundLower},
        {1, &P::BackgroundUpper},
        {2, &P::EffectLower},
        {3, &P::CharacterLeftOut},
        {4, &P::CharacterRightOut},
        {5, &P::CharacterLeft},
        {6, &P::CharacterRight},
        {7, &P::CharacterCenterLeft},
        {8, &P::CharacterCenterRight},
        {9, &P::CharacterCenter},
        {10, &P::Character01},
        {11, &P::Character02},
        {12, &P::Character03},
        {13, &P::Character04},
        {14, &P::EventLower},
        {15, &P::EventUpper},
        {16, &P::EffectUpper},
        {17, &P::FaceLower},
        {18, &P::FaceUpper},
        {19, &P::EffectFace},
        {20, nullptr},
        {21, &P::FaceLower},
        {22, &P::FaceUpper},
        {23, &P::EffectFace},
        {24, &P::Mostfront},
        {25, nullptr},
        {-1, nullptr},
    };
    // Must come before the SettingManager below is created: it checks that a missing settings
    // object gives (0, 0) instead of a crash.
    EXPECT_EQ(Objects::ObjectManager::GetLayerPosition(5), (Input::Point{0, 0}));  // no settings yet

    Setting::SettingManager settings;
    int n = 0;
    for (const Case& c : cases)
        if (c.member != nullptr) {
            // Each assignment gets its own value, so a layer reading the wrong member is noticed.
            // Members used by two layers are written twice: FaceLower gets (117, 217) for layer 17
            // and ends as (120, 220) for layer 21.
            settings.Position.*c.member = {100 + n, 200 + n};
            ++n;
        }
    for (const Case& c : cases) {
        // Read back from the settings instead of recomputed from n, because the second write to a
        // shared member also changes what the earlier layer must return.
        const Input::Point expected = c.member != nullptr ? Input::Point{(settings.Position.*c.member).X,
                                                                         (settings.Position.*c.member).Y}
                                                          : Input::Point{0, 0};
        EXPECT_EQ(Objects::ObjectManager::GetLayerPosition(c.layer), expected) << "layer " << c.layer;
    }
    // Changed after earlier calls to show that the position is looked up anew each time and that
    // negative coordinates pass through.
    settings.Position.Mostfront = {-7, 9};
    EXPECT_EQ(Objects::ObjectManager::GetLayerPosition(24), (Input::Point{-7, 9}));
}

}  // namespace

namespace {

// From the device to the control: a left press read by the input manager reaches the control under
// the pointer through the object manager that registered itself; the release does not.
TEST(ObjectManagerInput, APressReadFromTheMouseReachesTheControlUnderThePointer) {
    Input::InputManager input;
    auto devices = std::make_unique<TestSupport::FakeInputDevices>();
    // Taken before the move: the input manager then owns the devices, and this pointer is the
    // test's only way to change what they report.
    TestSupport::FakeInputDevices* mouse = devices.get();
    ASSERT_TRUE(input.Initialize(std::move(devices)));
    Lines log;
    Objects::ObjectManager manager;
    manager.Add(new ProbeControl(&log, "button", 100, 50, 40, 20), Objects::Layers::UI);

    mouse->pointerX = 120;
    mouse->pointerY = 60;
    // One reading with the button up, so that the next one shows a change from released to
    // pressed.
    input.Update();
    mouse->buttons[0] = 0x80;
    input.Update();
    mouse->buttons[0] = 0;
    input.Update();
    // The second press is at x 10, left of the button's span of 100 to 139, so it must add no
    // line. The log therefore ends with the single press at (120, 60).
    mouse->pointerX = 10;
    mouse->buttons[0] = 0x80;
    input.Update();
    EXPECT_EQ(log, (Lines{"press button 120,60"}));
}

}  // namespace

// An owner whose Finalize takes its child back and deletes it (an effect's boards), placed before the
// child: every clearing road leaves the child to its owner and deletes nothing twice.
class ChildOwner : public Probe {
public:
    ChildOwner(Lines* log, Probe* child) : Probe(log, "owner"), m_child(child) {}
    void Finalize() override {
        Probe::Finalize();
        // Taken out of the manager before the delete, otherwise the layer being cleared would
        // still hold the freed child. The 9 is fixed here, so the test has to add the child to
        // that same layer.
        if (Objects::ObjectManager* manager = m_child->GetManager()) manager->Remove(m_child, 9);
        delete m_child;
    }

private:
    Probe* m_child;
};

// The owner comes first in the layer, so its Finalize changes the layer's contents while the
// clearing call is still at work. The child has no finalize line because its owner deletes it
// directly; a clearing call working from a stale list would touch it again.
TEST(ObjectManagerOwnedChildren, AnOwnerDeletingItsLaterChildIsNotUndone) {
    for (const ClearingRoad& road : ClearingRoads(9)) {
        Lines log;
        Objects::ObjectManager manager;
        auto* child = new Probe(&log, "child");
        manager.Add(new ChildOwner(&log, child), 9);
        manager.Add(child, 9);
        road.clear(manager);
        EXPECT_EQ(log, (Lines{"finalize owner", "delete child", "delete owner"})) << road.name;
    }
}
