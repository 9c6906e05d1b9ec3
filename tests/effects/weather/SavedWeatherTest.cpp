// The staying weather and light effects go into a save's effect rows as the sample's effect table says
// and come back after a load in their layers, with their arguments.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/PlayDataSerializer.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/lights/BgLampEffect.h"
#include "engine/effects/weather/RainEffect.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/saving/SaveRows.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

// Starts four effects in a running story, saves to one slot, wipes the objects and loads them back
// from the same save database. The fixture holds a game database, whose effect table is loaded
// into the effect manager during set-up, and a separate save database that is written and then
// read within a test. Saving must come before reloading, since reloading starts by deleting what
// is on screen.
constexpr int kSlot = 3;

// A file that can't be opened gives an empty string here, not an error.
std::string SampleRows(const std::string& file) {
    std::ifstream in(std::string(QUELMAR_SOURCE_DIR) + "/sample/database/" + file);
    std::stringstream rows;
    rows << in.rdbuf();
    return rows.str();
}

class SavedWeather : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Effect\\雨\\rain02.png", 16, 128, TestSupport::kWhite);
        PutPicture("Effect\\雨\\rain03.png", 64, 128, TestSupport::kWhite);
        PutPicture("Effect\\背景行灯\\fire01.png", 64, 64, TestSupport::kWhite);
        PutPicture("Effect\\背景行灯\\fire02.png", 64, 64, TestSupport::kWhite);
        // The sample's effect table and lamp rows, as the built game database holds them.
        m_databases = std::make_unique<IO::DataBaseManager>();
        TestSupport::OpenWithSchema(m_databases->gameDataBase, "gamedata");
        TestSupport::ExecuteScript(m_databases->gameDataBase, SampleRows("gamedata_effect.sql"));
        TestSupport::ExecuteScript(m_databases->gameDataBase, SampleRows("gamedata_effect_weather.sql"));
        m_effects->LoadEffectTable(m_databases->gameDataBase);
        TestSupport::OpenWithSchema(m_saveDataBase, "savedata");
        // Must be set before a reload, which reads the effect rows through this object.
        m_serializer.SetRows(std::make_unique<Scenario::ObjectSlotRows>());
    }
    // Effects are removed while the base fixture still stands; the game database is closed last.
    void TearDown() override {
        m_effects->RemoveAll();
        StoryWorld::TearDown();
        m_databases.reset();
    }

    // The assertion leaves only this helper when the commit fails; the calling test carries on.
    void Save() {
        m_saveDataBase.Begin();
        m_serializer.SaveObjects(m_saveDataBase, kSlot, &Story());
        ASSERT_EQ(m_saveDataBase.Commit(), 1);
    }
    void Reload() {
        // With the old objects gone, whatever the test finds afterwards can only come from the
        // load.
        Objects().DeleteAll();
        m_serializer.LoadObjects(m_saveDataBase, kSlot, &Story());
        m_serializer.Rows().LoadEffectRows(m_saveDataBase, kSlot, &Story());
    }
    // The first object of that name in the layer decides: if it isn't a T the result is null, and
    // later ones aren't tried.
    template <typename T>
    T* In(int layer, const std::string& name) const {
        std::vector<Objects::Object*> objects;
        Objects().GetLayerObjects(layer, objects);
        for (Objects::Object* object : objects)
            if (object->m_name == name) return dynamic_cast<T*>(object);
        return nullptr;
    }

    std::unique_ptr<IO::DataBaseManager> m_databases;
    SQLite::Connection m_saveDataBase;
    IO::PlayDataSerializer m_serializer;
};

TEST_F(SavedWeather, StayingEffectsComeBackInTheirLayersAndPassingOnesAreNotSaved) {
    using Result = Effects::EffectManager::StartResult;
    ASSERT_EQ(m_effects->Start("雨", "背景上", "斜め", &Story()), Result::Started);
    ASSERT_EQ(m_effects->Start("背景行灯", "", "bg_room", &Story()), Result::Started);
    ASSERT_EQ(m_effects->Start("雨ふりはじめ", "", "5000", &Story()), Result::Started);
    ASSERT_EQ(m_effects->Start("オーラ", "立ち絵中", "暗転", &Story()), Result::Started);
    Frames(5);
    Save();
    // Of the four started, only the slanted rain and the lamps leave a row.
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase, "select count(*) from effectdata"), 2);

    Reload();
    auto* rain = In<Effects::RainEffect>(Objects::Layers::BackgroundUpper, "雨");
    ASSERT_NE(rain, nullptr);
    // The argument 斜め has survived the round trip, not just the effect's name.
    EXPECT_EQ(rain->m_rainKind, Effects::RainEffect::kSlanted);
    EXPECT_EQ(rain->m_drops.size(), 300u);
    // Started with an empty position, the lamps are expected in this layer.
    auto* lamps = In<Effects::BgLampEffect>(Objects::Layers::EffectLower, "背景行灯");
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(lamps->m_lamps.size(), 3u);
    EXPECT_EQ(EffectsNamed("雨ふりはじめ"), 0);
    EXPECT_EQ(EffectsNamed("オーラ"), 0);
    // Running on after the load shows that the restored effects neither end nor double.
    Frames(3);
    EXPECT_EQ(EffectsNamed("雨"), 1);
    EXPECT_EQ(EffectsNamed("背景行灯"), 1);
}

}  // namespace
