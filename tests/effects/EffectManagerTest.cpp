// The effect manager's road: names to effects, the effect table, placing, the running exchange effect
// and removal.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/sqlite/Connection.h"
#include "engine/effects/Effect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeEndEffect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeStartEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeStartEffect.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeStartEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeStartEffect.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/Layer.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using Journal = std::vector<std::string>;

// Shared by the whole file because the factories are plain functions with no way to reach a
// fixture, and because a probe still has to note its own deletion. Entries stand in the order
// things happen, so comparing the whole journal checks the order of calls as well as the calls
// themselves.
Journal g_journal;

// An effect that notes what happens to it; the layer and the finished answer come from the class.
template <int Layer, int Finished>
class Probe : public Effects::Effect {
public:
    // m_name belongs to the base class, which is destroyed after this body, so the name can still
    // be read here.
    ~Probe() override { g_journal.push_back(m_name + " deleted"); }
    void Initialize() override {
        // Position and argument are joined by a slash, so position 背景上 with argument 3 reads
        // "背景上/3" and two empty texts leave a bare "/". Texts set only after Initialize would show
        // up here as missing.
        g_journal.push_back(m_name + " Initialize " + m_position + "/" + m_argument);
    }
    void Finalize() override { g_journal.push_back(m_name + " Finalize"); }
    void Update() override { g_journal.push_back(m_name + " Update"); }
    using Effects::Effect::Draw;
    void Draw() override { g_journal.push_back(m_name + " Draw"); }
    // The answer never changes: a probe made with 1 is finished from the first time it is asked,
    // and one made with 0 stays until something removes it.
    int IsFinished() override { return Finished; }
    int GetLayer() override { return Layer; }
};

// The factory sets no name; the manager gives the effect the name it was asked for. That is why
// this one function can serve both "shake" and "wait" and the journal still tells them apart.
Effects::Effect* MakeShake() {
    return new Probe<Objects::Layers::EffectLower, 0>();
}
Effects::Effect* MakeDone() {
    return new Probe<Objects::Layers::EffectUpper, 1>();
}
// As an effect whose layer is named by a position that names no layer.
Effects::Effect* MakeNowhere() {
    return new Probe<Objects::kNoLayer, 0>();
}
// A registered name whose factory yields no effect. Create and Start must answer for it just as
// they do for a name that was never registered.
Effects::Effect* MakeNothing() {
    return nullptr;
}

// Puts the probes behind the manager's own name table, so that the tests see the manager's
// handling of an effect and not the behaviour of a real one.
class EffectRoad : public TestSupport::EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        // Cleared after the base set-up and before each test body, so notes left by an earlier
        // test's probes cannot enter this test's comparison.
        g_journal.clear();
        m_effects->Initialize({{"shake", &MakeShake},
                               {"done", &MakeDone},
                               {"nowhere", &MakeNowhere},
                               {"nothing", &MakeNothing},
                               {"wait", &MakeShake}});
        // Written straight into the list, without a database. "nowhere" and "nothing" are listed
        // although they cannot be placed or made: a failed start that wrongly counted as a running
        // exchange would then be noticed. "shake" and "done" are left out, so Start answers
        // Started for them.
        m_effects->m_exchangeNames = {"nowhere", "nothing", "wait"};
    }
};

TEST_F(EffectRoad, CreateSetsTheTextsAndOwnerBeforeInitializeAndPlacesNothing) {
    Effects::Effect* effect = m_effects->Create("shake", "背景上", "3", m_scene);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(g_journal, (Journal{"shake Initialize 背景上/3"}));
    EXPECT_EQ(effect->m_pOwnerScene, m_scene);
    EXPECT_EQ(effect->GetPosition(), "背景上");
    EXPECT_EQ(effect->GetArgument(), "3");
    // Create only makes and initializes the effect. It enters a layer with AddToScene, and until
    // then the caller has to look after it.
    EXPECT_EQ(m_scene->m_objectManager.Contains(effect), 0);
    ASSERT_TRUE(effect->AddToScene());
    EXPECT_EQ(LayerNames(Objects::Layers::EffectLower), (std::vector<std::string>{"shake"}));
}

TEST_F(EffectRoad, NamesWithoutAWorkingFactoryAreUnregistered) {
    // "nothing" has a factory that returns null, "unknown" has none, and "Shake" differs from a
    // registered name only in its capital letter, so the lookup must respect case.
    for (const char* name : {"nothing", "unknown", "Shake", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_effects->Create(name, "", "", m_scene), nullptr);
        EXPECT_EQ(m_effects->Start(name, "", "", m_scene), Result::Unregistered);
        EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
    }
}

TEST_F(EffectRoad, AnEffectNoLayerTakesIsDiscardedAndNeverBlocksLaterExchanges) {
    EXPECT_EQ(m_effects->Start("nowhere", "どこか", "", m_scene), Result::NotPlaced);
    // Initialize runs before the layer is looked for, so an effect that finds no place has already
    // been set up and must get its Finalize before it is deleted.
    EXPECT_EQ(g_journal, (Journal{"nowhere Initialize どこか/", "nowhere Finalize", "nowhere deleted"}));
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
    EXPECT_EQ(m_scene->m_held, 0);
    // "wait" is an exchange too; it would answer ExchangeRunning if the discarded one were still
    // held as running.
    EXPECT_EQ(m_effects->Start("wait", "", "", m_scene), Result::Exchange);
    EXPECT_EQ(m_scene->m_held, 1);
}

TEST_F(EffectRoad, AnEffectFinishedAtOnceIsRemovedInTheFrameItStartsAndNeverDrawn) {
    // Started from inside the scene's own update, as a script command would be, so the effect
    // comes into being in the middle of a frame that still has its drawing ahead.
    m_scene->m_onUpdate = [this] { EXPECT_EQ(m_effects->Start("done", "", "", m_scene), Result::Started); };
    m_scenes->Update();
    m_scene->m_onUpdate = nullptr;
    m_scenes->Draw();
    // Neither an Update nor a Draw stands between Initialize and Finalize: being finished is
    // enough for removal, without a single turn in its layer.
    EXPECT_EQ(g_journal, (Journal{"done Initialize /", "done Finalize", "done deleted"}));
}

TEST_F(EffectRoad, TheSceneManagerRemovesFinishedEffectsOnlyWhileNoQuestionIsOpen) {
    m_scenes->ShowDialog("Ask", "");
    ASSERT_EQ(m_effects->Start("done", "", "", m_scene), Result::Started);
    Frames(3);
    // The probe has been finished since its start, yet three frames leave it in its layer while
    // the question is open.
    EXPECT_EQ(LayerNames(Objects::Layers::EffectUpper), (std::vector<std::string>{"done"}));
    m_scenes->m_pDialog->m_result = 1;
    Frame();  // the answer closes the question; the scene stays frozen in this frame
    Frame();
    EXPECT_TRUE(LayerNames(Objects::Layers::EffectUpper).empty());
    EXPECT_EQ(g_journal.back(), "done deleted");
}

TEST_F(EffectRoad, EffectsRunWithTheirLayerUntilRemoved) {
    ASSERT_EQ(m_effects->Start("shake", "", "", m_scene), Result::Started);
    Frames(2);
    // One Initialize, then Update before Draw in each of the two frames. No Finalize follows,
    // because the probe never reports itself finished.
    EXPECT_EQ(g_journal,
              (Journal{"shake Initialize /", "shake Update", "shake Draw", "shake Update", "shake Draw"}));
}

TEST_F(EffectRoad, RemovingTheRunningExchangeLetsTheNextStartAndFreesTheTextBox) {
    // Remove (the clear command with a name) and RemoveAll (without one) alike.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "RemoveAll" : "Remove");
        ASSERT_EQ(m_effects->Start("wait", "", "", m_scene), Result::Exchange);
        Effects::Effect* running = m_effects->m_runningExchangeEffect;
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(m_effects->Start("wait", "", "", m_scene), Result::ExchangeRunning);
        // Only a second exchange is refused while one runs; a name outside the exchange list still
        // starts.
        EXPECT_EQ(m_effects->Start("shake", "", "", m_scene), Result::Started);
        if (all)
            m_effects->RemoveAll();
        else
            m_effects->Remove(running);
        EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
        EXPECT_EQ(m_scene->m_held, 0);
        // "wait" and "shake" share this layer. Remove takes only the running exchange and leaves
        // one effect, while RemoveAll leaves none.
        EXPECT_EQ(LayerNames(Objects::Layers::EffectLower).size(), all ? 0u : 1u);
        // Clears the "shake" that Remove left behind, so the second round counts from an empty
        // layer.
        m_effects->RemoveAll();
    }
    // The background is no effect: it stays.
    EXPECT_EQ(LayerNames(Objects::Layers::BackgroundLower), (std::vector<std::string>{"background"}));
}

TEST(EffectTable, OnlyTheValueOneCountsAndEmptyNamesAreSkipped) {
    SQLite::Connection gameDataBase;
    TestSupport::OpenWithSchema(gameDataBase, "gamedata");
    // The literals here are code page 932; the database holds UTF-8.
    TestSupport::ExecuteScript(gameDataBase, Platform::TextCodec::Cp932ToUtf8(R"(
        INSERT INTO effect VALUES ('保存', 1, 0, 0);
        INSERT INTO effect VALUES ('転換', 0, 1, 0);
        INSERT INTO effect VALUES ('飛ばす', 0, 0, 1);
        INSERT INTO effect VALUES ('二', 2, 2, 2);
        INSERT INTO effect VALUES ('空', NULL, NULL, NULL);
        INSERT INTO effect VALUES ('', 1, 1, 1);
        INSERT INTO effect VALUES ('全部', 1, 1, 1);
        INSERT INTO effect VALUES ('転換', 0, 1, 0);
    )"));
    Effects::EffectManager effects;
    effects.LoadEffectTable(gameDataBase);
    EXPECT_EQ(effects.m_saveNames, (std::vector<std::string>{"保存", "全部"}));
    // Rows keep their table order and duplicates are not merged: 転換 is inserted twice with 全部
    // between, and appears twice. The rows holding 2 or NULL reach none of the lists.
    EXPECT_EQ(effects.m_exchangeNames, (std::vector<std::string>{"転換", "全部", "転換"}));
    EXPECT_EQ(effects.m_skipNames, (std::vector<std::string>{"飛ばす", "全部"}));
    EXPECT_EQ(effects.IsExchangeEffect("転換"), 1);
    EXPECT_EQ(effects.IsExchangeEffect("二"), 0);
    // The row with the empty name was not taken into m_skipNames, yet the query answers 1, so an
    // empty name counts as skippable without being listed.
    EXPECT_EQ(effects.IsSkipEffect(""), 1);
    EXPECT_EQ(effects.IsSkipEffect("空"), 0);
}

TEST(EffectTable, WithoutTheTableNothingWaitsIsSavedOrSkipped) {
    SQLite::Connection empty;
    TestSupport::OpenWithSchema(empty, "savedata");  // a database without the table
    Effects::EffectManager effects;
    // Seeded so the test can tell a list that was emptied from one that was never filled: loading
    // must drop old names even when the table is missing.
    effects.m_exchangeNames = {"left over"};
    effects.LoadEffectTable(empty);
    EXPECT_TRUE(effects.m_exchangeNames.empty());
    EXPECT_TRUE(effects.m_saveNames.empty());
    EXPECT_TRUE(effects.m_skipNames.empty());
}

TEST_F(EffectRoad, SavedAreTheNamedEffectsTheTableLists) {
    m_effects->m_saveNames = {"shake"};
    // Create places nothing, so the test owns these effects and the pointers delete them.
    std::unique_ptr<Effects::Effect> listed(m_effects->Create("shake", "", "", m_scene));
    std::unique_ptr<Effects::Effect> other(m_effects->Create("wait", "", "", m_scene));
    std::unique_ptr<Effects::Effect> unnamed(m_effects->Create("shake", "", "", m_scene));
    // Same factory and same class as the listed one, so only the missing name can make the answer
    // 0.
    unnamed->m_name.clear();
    EXPECT_EQ(m_effects->IsSaveEffect(listed.get()), 1);
    EXPECT_EQ(m_effects->IsSaveEffect(other.get()), 0);
    EXPECT_EQ(m_effects->IsSaveEffect(unnamed.get()), 0);
    EXPECT_EQ(m_effects->IsSaveEffect(nullptr), 0);
}

// The blur and the dim overlay as far as the save rule sees them: a name and a fade stage.
class StagedEffect : public Probe<Objects::Layers::EffectUpper, 0> {
public:
    int GetFadeStage() const override { return m_stage; }
    int m_stage = 0;
};

TEST_F(EffectRoad, BlurAndDimOnTheirWayOutAreNotSaved) {
    m_effects->m_saveNames = {"ぼかし", "薄暗く", "雨"};
    struct Case {
        const char* name;
        int stage;
        int saved;
    };
    // For the first two names the line runs between stage 2, still saved, and stage 3, no longer
    // saved.
    for (const Case& c :
         {Case{"ぼかし", 1, 1}, Case{"ぼかし", 2, 1}, Case{"ぼかし", 3, 0}, Case{"ぼかし", 4, 0},
          Case{"薄暗く", 0, 1}, Case{"薄暗く", 2, 1}, Case{"薄暗く", 3, 0}, Case{"薄暗く", 4, 0},
          // Only those two leave the save when fading: another listed effect stays.
          Case{"雨", 3, 1}, Case{"雨", 4, 1}}) {
        StagedEffect effect;
        effect.m_name = c.name;
        effect.m_stage = c.stage;
        EXPECT_EQ(m_effects->IsSaveEffect(&effect), c.saved) << c.name << " stage " << c.stage;
    }
    StagedEffect unlisted;
    unlisted.m_name = "ぼかし";
    unlisted.m_stage = 2;
    m_effects->m_saveNames = {"雨"};
    // Stage 2 would be saved if the name were listed, so this 0 comes from the list and not from
    // the stage.
    EXPECT_EQ(m_effects->IsSaveEffect(&unlisted), 0);
}

// The sample game's table makes the script wait for the Start and End names of the exchanges only.
class SampleTable : public TestSupport::EffectWorld {};

TEST_F(SampleTable, DecidesWhichExchangesTheStoryWaitsFor) {
    LoadSampleEffectTable();
    for (const char* name :
         {"フェードイン開始", "フェードイン終了", "フェードアウト開始", "フェードアウト終了", "ゆっくり暗転",
          "ゆっくり暗転終了", "フェード開始左から", "フェード終了左から"})
        EXPECT_EQ(m_effects->IsExchangeEffect(name), 1) << name;
    // The transitions' own names are absent from the exchange list; only the commands that begin
    // or end them hold up the script.
    for (const char* name : {"場面転換", "色つきフェードインエフェクト", "ゆっくり暗転エフェクト", "ぼかし"})
        EXPECT_EQ(m_effects->IsExchangeEffect(name), 0) << name;
    // The same Start waits or not as the table says.
    EXPECT_EQ(Start("ゆっくり暗転"), Result::Exchange);
    // Takes the first blackout away and with it the running pointer, so the null check below
    // speaks for the second Start alone.
    m_effects->RemoveAll();
    m_effects->m_exchangeNames.clear();
    EXPECT_EQ(Start("ゆっくり暗転"), Result::Started);
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
}

// Every name of the exchange family makes its own class; a name that differs in one byte is another.
TEST_F(SampleTable, EachRegisteredNameMakesItsClass) {
    const std::map<std::string, std::type_index> catalogue = {
        {"場面転換", typeid(Effects::ExchangeEffect)},
        {"色つきフェードインエフェクト", typeid(Effects::ColorFadeInExchangeEffect)},
        {"フェードイン開始", typeid(Effects::ColorFadeInExchangeStartEffect)},
        {"フェードイン終了", typeid(Effects::ColorFadeInExchangeEndEffect)},
        {"色つきフェードアウトエフェクト", typeid(Effects::ColorFadeOutExchangeEffect)},
        {"フェードアウト開始", typeid(Effects::ColorFadeOutExchangeStartEffect)},
        {"フェードアウト終了", typeid(Effects::ColorFadeOutExchangeEndEffect)},
        {"ゆっくり暗転エフェクト", typeid(Effects::FadeOutExchangeEffect)},
        {"ゆっくり暗転", typeid(Effects::FadeOutExchangeStartEffect)},
        {"ゆっくり暗転終了", typeid(Effects::FadeOutExchangeEndEffect)},
        {"フェード左からエフェクト", typeid(Effects::LeftFadeOutExchangeEffect)},
        {"フェード開始左から", typeid(Effects::LeftFadeOutExchangeStartEffect)},
        {"フェード終了左から", typeid(Effects::LeftFadeOutExchangeEndEffect)},
    };
    for (const auto& [name, type] : catalogue) {
        SCOPED_TRACE(name);
        Effects::Effect* effect = m_effects->Create(name, "", "", nullptr);
        ASSERT_NE(effect, nullptr);
        // Effect has virtual methods, so typeid on the dereferenced pointer gives the class really
        // made. A base or derived class of the expected one would not pass.
        EXPECT_EQ(std::type_index(typeid(*effect)), type);
        EXPECT_EQ(effect->m_name, name);
        EXPECT_EQ(effect->GetLayer(), Objects::Layers::Mostfront);
        // The effect was never placed, so the test does by hand what the manager does on removal,
        // in the same order: Finalize, then delete.
        effect->Finalize();
        delete effect;
        m_effects->RemoveAll();  // what a Start placed
    }
    // A registered name cut short and one with a trailing space both find nothing: the whole text
    // must match, not just its beginning.
    EXPECT_EQ(m_effects->FindFactory("フェード開始左"), nullptr);
    EXPECT_EQ(m_effects->FindFactory("ゆっくり暗転 "), nullptr);
    // After all the classes have been made and removed, no board may remain except the
    // background's.
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace
