// The rows a slot keeps of what the story shows: a scene built by its scripts is written through the
// save road's object walk into a save database made from the shipped schema, every object is
// deleted, and the rows are read back through the road's loader into the same scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/objects/Animation.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/saving/SaveRows.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

using namespace Objects::Layers;

// The hand-written inserts further down spell this slot out as the literal 7 in playdata_id, so a
// change here must be made in those SQL strings too, or Reload would no longer find their rows.
constexpr int kSlot = 7;
constexpr uint32_t kSky = 0xFF3060C0u;

// Two animations on purpose: the test of the moving accessory expects exactly two animationdata
// rows for one bird, and it switches the part at index 1 to looping.
const char* const kAccessory = R"({
  "type": "accessory", "name": "bird", "image": "bird.png", "hotSpot": [0, 0], "cell": [0, 0, 8, 8],
  "animations": [{"name": "flap", "position": [0, 0], "frames": [{"duration": 50, "cell": [0, 0, 8, 8]}]},
                 {"name": "rest", "position": [0, 0], "frames": [{"duration": 50, "cell": [0, 0, 8, 8]}]}]
})";

// An effect that stays on the screen until removed, in the layer its argument names ("%d").
int g_liveHolds = 0;
// Reports itself unfinished for good, so it stays until something deletes it. The constructor and
// destructor keep g_liveHolds equal to the number of instances alive, which lets a test notice one
// that was dropped but not freed. The layer is parsed from the argument on each call: "16" gives
// 16, "40" gives 40, and text without a leading number gives 0.
struct HoldEffect : Effects::Effect {
    HoldEffect() { ++g_liveHolds; }
    ~HoldEffect() override { --g_liveHolds; }
    void Initialize() override {}
    void Finalize() override {}
    void Update() override {}
    void Draw() override {}
    int IsFinished() override { return 0; }
    int GetLayer() override { return std::atoi(m_argument.c_str()); }
};
// Registered while the program's statics are initialised, before any test runs. The same string
// has to appear in m_saveNames and in the classname column for the effect to be saved and created
// again.
const Effects::EffectRegistration<HoldEffect> kHold("testhold");

// Each test builds a scene with Script, writes it with Save, and checks the rows by SQL or the
// objects after Reload. Story and its managers stay the same throughout; only the objects are
// destroyed and made again, so a pointer fetched before Reload is dangling after it and must be
// fetched anew.
class SavedScene : public TestSupport::StoryWorld {
public:
    // The base SetUp runs first because the pictures, the resource tree and m_effects used below
    // belong to the base. The row writer has to be installed before the first Save or Reload,
    // which work through it, and m_saveNames decides which effects get a row.
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 320, 180, kSky);
        PutPicture("Event\\cg.png", 64, 32, TestSupport::kRed);
        PutPicture("Accessory\\bird.png", 8, 8, TestSupport::kGreen);
        PutCharacter("hero", TestSupport::kRed);
        PutCharacter("rival", TestSupport::kGreen);
        PutCharacter("hero", TestSupport::kRed, "Face");
        m_tree->Put("Object\\Accessory\\bird.qmobj", TestSupport::ObjectFileBytes(kAccessory));
        TestSupport::OpenWithSchema(m_saveDataBase, "savedata");
        m_serializer.SetRows(std::make_unique<Scenario::ObjectSlotRows>());
        m_effects->m_saveNames = {"testhold"};
    }

    void Script(const std::string& lines) { Run(lines); }

    // The object walk of a slot save, in the slot's one transaction.
    void Save(int slot = kSlot) {
        m_saveDataBase.Begin();
        m_serializer.SaveObjects(m_saveDataBase, slot, &Story());
        // A fatal assertion leaves only this helper, not the test that called it, so after a
        // failed commit the test goes on and may report further failures.
        ASSERT_EQ(m_saveDataBase.Commit(), 1);
    }
    // Everything on the screen goes, then comes back from the rows.
    void Reload(int slot = kSlot) {
        // Clearing first guarantees that whatever a test finds afterwards was built from rows and
        // is not left over from the saved scene.
        Objects().DeleteAll();
        m_serializer.LoadObjects(m_saveDataBase, slot, &Story());
        // Effects need this second call on loading, after the objects, although on saving the one
        // SaveObjects walk writes their rows as well.
        m_serializer.Rows().LoadEffectRows(m_saveDataBase, slot, &Story());
    }
    // Counts the rows of all slots together; a test that fills more than one slot has to filter by
    // playdata_id itself.
    long long Count(const std::string& table) {
        return TestSupport::QueryInt(m_saveDataBase, "select count(*) from " + table);
    }
    // Looks only at the object First yields for the layer. Null therefore also means that an
    // object of another type is there, and objects sharing the layer behind it are not seen.
    template <typename T>
    T* In(int layer) const {
        return dynamic_cast<T*>(First(layer));
    }

    SQLite::Connection m_saveDataBase;
    IO::PlayDataSerializer m_serializer;
};

TEST_F(SavedScene, AReloadedSceneDrawsTheSameFrame) {
    Script(
        "<set position=\"背景下\" object=\"sky.png\">\n"
        "<set position=\"立ち絵左\" object=\"hero\" type=\"表情２\">\n"
        "<set position=\"立ち絵右\" object=\"rival\" color=\"ff8080\">\n"
        "<cheekchange object=\"hero\" type=\"blush\" visible=\"on\">\n"
        "<animation object=\"rival\" type=\"wave\" loop=\"on\">\n"
        "<accessory object=\"bird\" position=\"立ち絵中\">\n"
        "<set position=\"イベント下\" object=\"cg.png\">\n");
    Frames(80);  // every fade has ended
    // Taken before the save as the reference. The same 80 frames are run again after the reload so
    // that both pictures show a settled scene.
    const Platform::Image before = Picture();
    Save();
    Reload();
    Frames(80);
    EXPECT_TRUE(TestSupport::SamePicture(before, Picture()));

    auto* hero = In<Objects::Character>(CharacterLeft);
    auto* rival = In<Objects::Character>(CharacterRight);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(rival, nullptr);
    // The script's second expression is index 1, since faces count from zero. The fields are
    // checked besides the picture because a stopped, hidden animation leaves no trace in a frame,
    // so equal pictures alone would not prove equal state.
    EXPECT_EQ(hero->m_faceIndex, 1);
    EXPECT_EQ(hero->m_cheeks.m_shown, 1);
    EXPECT_EQ(rival->m_backAnimations[1]->m_mode, Objects::Animation::Looping);
    EXPECT_EQ(rival->m_backAnimations[1]->m_visible, 1);
    EXPECT_EQ(rival->m_backAnimations[0]->m_mode, Objects::Animation::Stopped);
    EXPECT_EQ(rival->m_backAnimations[0]->m_visible, 0);
    EXPECT_NE(In<Controls::Accessory>(CharacterCenter), nullptr);
    EXPECT_NE(In<Objects::EventImage>(EventLower), nullptr);
}

// A picture laid over an event picture in its layer: both come back, the event picture beneath, and
// the picture where it stood.
TEST_F(SavedScene, APictureOverAnEventPictureComesBackOverIt) {
    PutPicture("Event\\star.png", 16, 16, TestSupport::kGreen);
    Script(
        "<set position=\"イベント上\" object=\"cg.png\">\n"
        "<picture name=\"star.png\" x=\"24\" y=\"8\" position=\"イベント上\">\n");
    Frames(40);
    const Platform::Image before = Picture();
    Save();
    // One row for each object, although both share a layer.
    EXPECT_EQ(Count("objectdata"), 2);
    Reload();
    Frames(40);
    EXPECT_TRUE(TestSupport::SamePicture(before, Picture()));
    std::vector<Objects::Object*> upper;
    Objects().GetLayerObjects(EventUpper, upper);
    ASSERT_EQ(upper.size(), 2u);
    // Index 0 is the lower object. The order within the layer has to survive the round trip, or
    // the event picture would cover the star.
    EXPECT_EQ(upper[0]->m_name, "cg.png");
    EXPECT_EQ(upper[1]->m_name, "star.png");
    EXPECT_EQ(upper[1]->m_x, 24.0f);
    EXPECT_EQ(upper[1]->m_y, 8.0f);
}

TEST_F(SavedScene, ObjectsOnTheirWayAreSavedWhereTheyArrive) {
    Script(
        "<set position=\"背景下\" object=\"sky.png\">\n"
        "<set position=\"立ち絵左\" object=\"hero\">\n"
        "<set position=\"立ち絵右\" object=\"rival\">\n");
    Frames(40);
    auto* hero = In<Objects::Character>(CharacterLeft);
    auto* sky = In<Objects::Background>(BackgroundLower);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sky, nullptr);
    // The third argument, 150, is the y expected after the reload, whereas for the background
    // below y is the second argument, 20.
    hero->MoveTo(0, 0, 150, 60);  // to x = 0: the move's end, not "no target"
    sky->MoveTo(-50, 20, 0, 60);
    // Only a few frames pass, so that the current position and the target differ; rows holding the
    // current position would fail the checks for 0 and 150 below.
    Frames(5);
    // The rival leaves: nothing of it is written.
    In<Objects::Character>(CharacterRight)->FadeOut(1, 10);
    // A white that is opaque keeps every bit.
    hero->m_colorRightBottom = 0xFFFFFFFFu;
    sky->m_colorLeftTop = 0x80FFFFFFu;
    Save();
    // Two characters are in the scene, but the rival is fading out, so only the hero may have a
    // row.
    EXPECT_EQ(
        TestSupport::QueryInt(m_saveDataBase, "select count(*) from objectdata where type = 'character'"), 1);
    // The column must hold the unsigned value. A colour passed through a signed 32-bit integer
    // would read back as -1 instead of 4294967295.
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase,
                                    "select colorrightbottom from objectdata where type = 'character'"),
              4294967295LL);
    Reload();
    hero = In<Objects::Character>(CharacterLeft);
    sky = In<Objects::Background>(BackgroundLower);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(In<Objects::Character>(CharacterRight), nullptr);
    EXPECT_EQ(hero->m_x, 0.0f);
    EXPECT_EQ(hero->m_y, 150.0f);
    EXPECT_EQ(hero->m_colorRightBottom, 0xFFFFFFFFu);
    EXPECT_EQ(sky->m_x, -50.0f);
    EXPECT_EQ(sky->m_y, 20.0f);
    EXPECT_EQ(sky->m_colorLeftTop, 0x80FFFFFFu);
}

TEST_F(SavedScene, AFadingInCharacterIsSavedOpaqueAndAnimationsComeBackByTheirPlayState) {
    Script(
        "<set position=\"立ち絵左\" object=\"hero\">\n"
        "<animation object=\"hero\" type=\"wave\" loop=\"on\">\n");
    Objects::Character* hero = In<Objects::Character>(CharacterLeft);
    ASSERT_NE(hero, nullptr);
    // No frame has run since the script, so the character is still fading in. This guards the
    // test's premise: the 255 expected in the alpha column then comes from the save and not from a
    // finished fade.
    ASSERT_EQ(hero->m_state, Objects::Character::FadingIn);
    Objects::Animation& idle = *hero->m_backAnimations[0];
    Objects::Animation& wave = *hero->m_backAnimations[1];
    // The position inside a loop is not kept: after the reload the wave loops again from frame 0.
    wave.m_frameIndex = 1;  // somewhere in its loop
    idle.m_visible = 1;     // stopped but shown
    Save();
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase, "select alpha from objectdata"), 255);
    // Both lists: the second (none here) first, then the first in order.
    EXPECT_EQ(TestSupport::QueryText(m_saveDataBase,
                                     "select group_concat(name || ':' || play || ':' || upper) from "
                                     "(select * from animationdata order by rowid)"),
              "idle:0:0,wave:1:0");
    Reload();
    hero = In<Objects::Character>(CharacterLeft);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_alpha, 255);
    EXPECT_EQ(hero->m_backAnimations[1]->m_mode, Objects::Animation::Looping);
    EXPECT_EQ(hero->m_backAnimations[1]->m_frameIndex, 0);
    EXPECT_EQ(hero->m_backAnimations[0]->m_mode, Objects::Animation::Stopped);
    EXPECT_EQ(hero->m_backAnimations[0]->m_visible, 1);
}

TEST_F(SavedScene, AMovingAccessoryComesBackAtItsStartWithItsVelocityAndTarget) {
    Script(
        "<accessory object=\"bird\" position=\"立ち絵左\" x=\"5\" y=\"7\" movex=\"1.5\" movey=\"-0.5\" "
        "jumpfile=\"second\" jumpblock=\"nest\">\n");
    Frames(30);
    auto* bird = In<Controls::Accessory>(CharacterLeft);
    ASSERT_NE(bird, nullptr);
    // Without this the test could pass on a bird that never moved; its x has to have left 5 for
    // the later check to show that the start is restored and not the current position.
    ASSERT_NE(bird->m_x, 5.0f);
    dynamic_cast<Objects::Animation*>(bird->GetPart(1))->m_mode = Objects::Animation::Looping;
    bird->GetPart(1)->m_visible = 1;
    Save();
    EXPECT_EQ(Count("accessorydata"), 1);
    // The join counts only animation rows whose objectdata_id matches an existing object row, so
    // it checks the link as well as the number.
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase,
                                    "select count(*) from animationdata a join objectdata o on "
                                    "a.objectdata_id = o.id"),
              2);
    Reload();
    bird = In<Controls::Accessory>(CharacterLeft);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->m_x, 5.0f);
    EXPECT_EQ(bird->m_y, 7.0f);
    EXPECT_EQ(bird->m_moveX, 1.5f);
    EXPECT_EQ(bird->m_moveY, -0.5f);
    EXPECT_EQ(bird->m_jumpFile, "second");
    EXPECT_EQ(bird->m_jumpBlock, "nest");
    EXPECT_EQ(dynamic_cast<Objects::Animation*>(bird->GetPart(1))->m_mode, Objects::Animation::Looping);
    EXPECT_EQ(bird->GetPart(1)->m_visible, 1);
}

TEST_F(SavedScene, OnlyEffectsMarkedForSavingAreWrittenAndOnlyPlaceableOnesComeBack) {
    Script("<set position=\"背景下\" object=\"sky.png\">\n");
    // Creating an effect does not put it on the screen; it must also be added to the layer it
    // names. The assertion returns from the lambda only, not from the test.
    auto place = [&](const std::string& name, const std::string& argument) {
        Effects::Effect* effect = m_effects->Create(name, "", argument, &Story());
        ASSERT_NE(effect, nullptr);
        Objects().Add(effect, effect->GetLayer());
    };
    place("testhold", "16");
    Save();
    EXPECT_EQ(TestSupport::QueryText(m_saveDataBase, "select classname || '|' || argument from effectdata"),
              "testhold|16");

    // The same effect is still on the screen, but with its name no longer listed the next slot, 8,
    // must get no effect row.
    m_effects->m_saveNames.clear();
    Save(kSlot + 1);
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase, "select count(*) from effectdata where playdata_id = " +
                                                        std::to_string(kSlot + 1)),
              0);

    // Rows a hand or an older game wrote: a name no longer registered, and a layer that is none.
    TestSupport::ExecuteScript(m_saveDataBase,
                               "insert into effectdata (playdata_id, position, classname, argument) values "
                               "(7, '', 'gone', '16'), (7, '', 'testhold', '40');");
    Reload();
    EXPECT_EQ(EffectsNamed("testhold"), 1);
    EXPECT_EQ(EffectsNamed("gone"), 0);
    // Slot 7 now has three rows. The reload deletes the original effect, layer 16 takes one new
    // instance, and the instance for layer 40 is created and freed again; if it were kept the
    // count would be 2.
    EXPECT_EQ(g_liveHolds, 1);  // the one no layer took was deleted
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
}

TEST_F(SavedScene, RowsWhoseNamesLeaveTheirFolderAreDroppedAndBadLayersIgnored) {
    // Five rows, of which one may survive: two names point outside their folder, layers 99 and -3
    // do not exist, and only the last row is valid.
    TestSupport::ExecuteScript(
        m_saveDataBase,
        "insert into objectdata (playdata_id, layer, type, name, alpha, x, y, faceindex, cheekindex, "
        "cheekvisible, offsetx, offsety, colorlefttop, colorleftbottom, colorrighttop, colorrightbottom) "
        "values "
        "(7, 0, 'background', '../../sky.png', 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
        "(7, 5, 'character', '/hero', 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
        "(7, 99, 'character', 'hero', 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
        "(7, -3, 'background', 'sky.png', 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
        "(7, 1, 'background', 'sky.png', 200, 3, 4, 0, 0, 0, 0, 0, 4294967295, 0, 0, 0);");
    Reload();
    // Counting over every layer shows that a refused row was not moved to some other layer
    // instead.
    int placed = 0;
    for (int layer = 0; layer < Objects::kLayerCount; ++layer)
        placed += static_cast<int>(LayerNames(layer).size());
    EXPECT_EQ(placed, 1);
    auto* sky = In<Objects::Background>(BackgroundUpper);
    ASSERT_NE(sky, nullptr);
    // Values other than the defaults show that the row's own alpha, position and colour are
    // applied, with 4294967295 coming back as all 32 bits set.
    EXPECT_EQ(sky->m_alpha, 200);
    EXPECT_EQ(sky->m_x, 3.0f);
    EXPECT_EQ(sky->m_colorLeftTop, 0xFFFFFFFFu);
}

TEST_F(SavedScene, AnAccessoryWhoseSavedJumpLeavesTheScriptFolderComesBackWithoutTheJump) {
    Script("<accessory object=\"bird\" position=\"立ち絵左\" jumpfile=\"second\" jumpblock=\"nest\">\n");
    Save();
    // The scene is saved once and its single accessory row is rewritten for each round. The last
    // value is a valid script name and must be kept, which shows that the loader does not simply
    // clear every jump.
    for (const char* jump : {"../../outside", "/etc/outside", "second"}) {
        SCOPED_TRACE(jump);
        TestSupport::ExecuteScript(m_saveDataBase,
                                   std::string("update accessorydata set jumpfile = '") + jump + "';");
        Reload();
        auto* bird = In<Controls::Accessory>(CharacterLeft);
        ASSERT_NE(bird, nullptr);  // the accessory itself still comes back
        EXPECT_EQ(bird->m_jumpFile, std::string(jump) == "second" ? "second" : "");
    }
}

TEST_F(SavedScene, AnObjectWhoseRowFailsLeavesNoDependentRowsAndFailsTheSlot) {
    Script(
        "<set position=\"立ち絵左\" object=\"hero\">\n"
        "<accessory object=\"bird\" position=\"立ち絵右\">\n");
    // Every object row is refused; an animation or accessory row must not be written without it.
    TestSupport::ExecuteScript(m_saveDataBase,
                               "create trigger refuse before insert on objectdata begin "
                               "select raise(abort, 'refused'); end;");
    // The transaction is written out here because Save asserts a successful commit, while this
    // test needs the commit to report failure.
    m_saveDataBase.Begin();
    m_serializer.SaveObjects(m_saveDataBase, kSlot, &Story());
    EXPECT_NE(m_saveDataBase.Commit(), 1);
    // The two row writers are also called directly, to check that each reports the refused object
    // row to its caller. The counts below then cover both the slot walk and these calls.
    EXPECT_EQ(Scenario::SaveCharacterRows(In<Objects::Character>(CharacterLeft), m_saveDataBase, kSlot, 5),
              false);
    EXPECT_EQ(Scenario::SaveAccessoryRows(m_saveDataBase, kSlot, 6, In<Controls::Accessory>(CharacterRight)),
              0);
    EXPECT_EQ(Count("animationdata"), 0);
    EXPECT_EQ(Count("accessorydata"), 0);
}

}  // namespace
