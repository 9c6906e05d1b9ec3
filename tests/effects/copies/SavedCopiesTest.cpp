// The staying copy effects go into a saved game and come back after a load: the rows of the save are
// written through the save road's object walk, everything on the screen is deleted and read back, and
// the same number of frames later the screen is the same, pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/Image.h"
#include "engine/scenario/saving/SaveRows.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

class SavedCopies : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        // Detail in every column and row, so that a strip or a copy out of place shows.
        Platform::Image sky(m_gameWidth, m_gameHeight);
        for (int y = 0; y < m_gameHeight; ++y)
            for (int x = 0; x < m_gameWidth; ++x)
                sky.SetPixel(x, y,
                             0xFF000000u | static_cast<uint32_t>(x * 7 & 0xFF) << 16 |
                                 static_cast<uint32_t>(y * 5 & 0xFF) << 8 |
                                 static_cast<uint32_t>((x ^ y) & 0xFF));
        m_tree->Put("Texture\\Background\\sky.png", sky.EncodePng());
        PutPicture("Effect\\夢世界改\\yumesekai.png", m_gameWidth, m_gameHeight, 0x60FFE0FFu);
        TestSupport::OpenWithSchema(m_saveDataBase, "savedata");
        m_serializer.SetRows(std::make_unique<Scenario::ObjectSlotRows>());
        m_effects->m_saveNames = {"画面揺らぎ", "夢世界改"};
    }

    void SaveAndReload(int slot) {
        m_saveDataBase.Begin();
        m_serializer.SaveObjects(m_saveDataBase, slot, &Story());
        ASSERT_EQ(m_saveDataBase.Commit(), 1);
        Objects().DeleteAll();
        m_serializer.LoadObjects(m_saveDataBase, slot, &Story());
        m_serializer.Rows().LoadEffectRows(m_saveDataBase, slot, &Story());
    }

    void ComesBackTheSame(const char* name, int frames);

    SQLite::Connection m_saveDataBase;
    IO::PlayDataSerializer m_serializer;
};

// Each effect starts again from its first frame after the load, so the same number of its updates
// after its start, before and after, shows the same picture. The script's effect is first updated on
// the frame after the one that started it, a loaded one on the first frame after the load.
void SavedCopies::ComesBackTheSame(const char* name, int frames) {
    Run(std::string("<set position=\"背景下\" object=\"sky.png\">\n<effect name=\"") + name +
        "\" position=\"背景下\">\n");
    Frames(frames - 1);  // Run played the first frame, which started the effect
    const Platform::Image before = Picture();
    ASSERT_EQ(EffectsNamed(name), 1);
    SaveAndReload(3);
    ASSERT_EQ(EffectsNamed(name), 1);
    Frames(frames - 1);
    const Platform::Image after = Picture();
    ASSERT_EQ(after.ByteSize(), before.ByteSize());
    int differing = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y) && ++differing <= 3)
                ADD_FAILURE() << x << "," << y << " " << std::hex << before.Pixel(x, y) << " "
                              << after.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(SavedCopies, TheWaveComesBackAfterALoad) {
    ComesBackTheSame("画面揺らぎ", 150);
}

TEST_F(SavedCopies, TheDreamFogComesBackAfterALoad) {
    ComesBackTheSame("夢世界改", 60);
}

}  // namespace
