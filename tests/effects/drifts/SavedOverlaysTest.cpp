// The blur, the fogs, the sand cloud, the dash lines, the sparkles and the fireworks stay until the
// clear command: the sample's effect table saves them with a game, and a load brings each back in its
// layer, started anew, drawing what a fresh start of it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/Effect.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/saving/SaveRows.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

// Each case runs one effect twice from the same random seed, once created directly and once loaded
// from a save, and compares the two pictures after 45 frames. The fixture supplies the pictures,
// the sound, the effect table built from the sample's SQL rows, and a save database with its
// schema. Saving and loading go through one serializer and one slot, so the cases share that
// database and each has to clear its rows before the next.
constexpr int kSlot = 3;
constexpr unsigned kSeed = 4242;

class SavedOverlays : public TestSupport::StoryWorld {
public:
    SavedOverlays() : StoryWorld(512, 288) {}
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 512, 288, 0xFF3060C0u);
        for (const char* path : {"Effect\\夢世界\\fog_w_s.png", "Effect\\砂煙\\sand_s.png"})
            PutPicture(path, 256, 256, 0x80FFFFFFu);
        PutPicture("Effect\\黒い霧\\fog_s.png", 512, 256, 0x80202020u);
        PutPicture("Effect\\疾走\\line32.png", 256, 32, 0xC0FFFFFFu);
        PutPicture("Effect\\花火\\fireworks_01.png", 512, 512, 0xFFFFFFFFu);
        PutPicture("Effect\\花火\\fireworks_02.png", 512, 512, 0xFF808080u);
        PutPicture("Animation\\LoveUp01.png", 128, 64, 0xFFFF6088u);
        // One 128 x 64 sheet cut into two cells of 64 x 64, numbered 0 and 1, each with a duration
        // of 60.
        m_tree->Put("Texture\\Animation\\LoveUp01.frm",
                    TestSupport::FrameListBytes("LoveUp01.png", 128, 64, 64, 64, {{60, 0}, {60, 1}}));
        PutSound(Audio::SoundKindSe, "se_04_033b", 2000);
        LoadSampleEffectTable();
        TestSupport::OpenWithSchema(m_saveDataBase, "savedata");
        // Must be set before Reload, which fetches the effect rows through Rows().
        m_serializer.SetRows(std::make_unique<Scenario::ObjectSlotRows>());
    }

    // Every effect rows file of the sample game, in name order after the schema, as the build reads them.
    void LoadSampleEffectTable() {
        SQLite::Connection gameData;
        TestSupport::OpenWithSchema(gameData, "gamedata");
        std::vector<std::filesystem::path> files;
        // rfind with start position 0 can match only at the beginning, so this keeps the names
        // that start with "gamedata_effect".
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(QUELMAR_SOURCE_DIR) / "sample" / "database"))
            if (entry.path().filename().string().rfind("gamedata_effect", 0) == 0)
                files.push_back(entry.path());
        // A directory iterator gives its entries in no specified order; sorting makes the scripts
        // run in the same order everywhere.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::stringstream rows;
            rows << in.rdbuf();
            TestSupport::ExecuteScript(gameData, rows.str());
        }
        m_effects->LoadEffectTable(gameData);
    }

    void Save() {
        m_saveDataBase.Begin();
        m_serializer.SaveObjects(m_saveDataBase, kSlot, &Story());
        ASSERT_EQ(m_saveDataBase.Commit(), 1);
    }
    void Reload() {
        // Emptying the layers first means that whatever Find returns afterwards came from the load
        // and is not the effect that was saved.
        Objects().DeleteAll();
        m_serializer.LoadObjects(m_saveDataBase, kSlot, &Story());
        m_serializer.Rows().LoadEffectRows(m_saveDataBase, kSlot, &Story());
    }
    Effects::Effect* Find(const std::string& name) const {
        // Searches every layer, not just the expected one, so an effect restored in the wrong
        // layer fails the layer check instead of looking absent. The first match from layer 0
        // upwards wins; objects that are not effects fail the cast and are skipped.
        for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
            std::vector<Objects::Object*> objects;
            Objects().GetLayerObjects(layer, objects);
            for (Objects::Object* object : objects)
                if (auto* effect = dynamic_cast<Effects::Effect*>(object);
                    effect != nullptr && effect->m_name == name)
                    return effect;
        }
        return nullptr;
    }

    SQLite::Connection m_saveDataBase;
    IO::PlayDataSerializer m_serializer;
};

TEST_F(SavedOverlays, EachIsSavedAndComesBackInItsLayerDrawingAsAFreshStartDoes) {
    struct Case {
        const char* name;
        const char* position;
        int layer;
    };
    for (const Case& c :
         {Case{"ぼかし", "背景下", 0}, Case{"夢世界", "", 2}, Case{"黒い霧", "", 2}, Case{"砂煙", "", 2},
          Case{"疾走", "", 2}, Case{"キラキラ", "", 16}, Case{"花火", "", 2}}) {
        SCOPED_TRACE(c.name);
        Objects().DeleteAll();
        Run("<set position=\"背景下\" object=\"sky.png\">\n");
        Frames(80);  // the background has faded in
        // Seeded before Create, so random numbers drawn while the effect is being built also
        // belong to the repeatable sequence.
        Utility::Random::Seed(kSeed);
        Effects::Effect* effect = m_effects->Create(c.name, c.position, "", &Story());
        ASSERT_NE(effect, nullptr);
        Objects().Add(effect, effect->GetLayer());
        // Taken while the effect still exists, since Reload deletes it. The type_info itself lives
        // as long as the program, so the reference stays valid.
        const std::type_info& type = typeid(*effect);
        Frames(45);
        const Platform::Image fresh = Picture();
        Save();
        // The query text is compared as UTF-8, so the expected string is converted from code page
        // 932; 夢世界 with no position gives "夢世界|".
        EXPECT_EQ(
            TestSupport::QueryText(
                m_saveDataBase, "select classname || '|' || position from effectdata where playdata_id = " +
                                    std::to_string(kSlot)),
            Platform::TextCodec::Cp932ToUtf8(std::string(c.name) + "|" + c.position));

        // Same seed as the first run, set before the load creates the effect; otherwise randomly
        // placed pieces would differ and the pictures could not match.
        Utility::Random::Seed(kSeed);
        Reload();
        Effects::Effect* restored = Find(c.name);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(typeid(*restored), type);
        EXPECT_EQ(restored->GetLayer(), c.layer);
        // The same count as before the save: an effect that resumed its old progress would stand
        // at frame 90 here, not 45.
        Frames(45);
        EXPECT_TRUE(TestSupport::SamePicture(fresh, Picture()));
        // Every case uses the same slot, so a row left here would turn up in the next case's
        // query.
        TestSupport::ExecuteScript(m_saveDataBase, "delete from effectdata;");
        m_effects->RemoveAll();
    }
}

}  // namespace
