// The iron bars, the thunder and the opened gate stay on the screen: saved with a game through the
// effect rows of the save as the sample's effect table marks them, they come back after a load in
// their layer and start again, so that the frames after the load are those after the first start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/saving/SaveRows.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/MovieMaker.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/StoryWorld.h"

namespace {

constexpr int kSlot = 3;

class StayingRows : public TestSupport::StoryWorld {
protected:
    StayingRows() : StoryWorld(1024, 576) {}
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 1024, 576, 0xFF4080C0u);
        PutPicture("Effect\\鉄格子\\tetugousi.png", 1024, 576, 0xFF606060u);
        for (int k = 1; k <= 4; ++k)
            PutPicture("Effect\\雷\\lightning0" + std::to_string(k) + ".png", 512, 576, 0xFFE0E0FFu);
        PutPicture("Effect\\常世開門\\last01.png", 640, 420, 0xFF8060C0u);
        PutPicture("Effect\\常世開門\\last02.png", 640, 420, 0xFFFFFFFFu);
        // "nomovie" still opens the gate's movie, never to show it.
        std::filesystem::create_directories(m_tree->ResourceFolder() + "Movie");
        ASSERT_TRUE(TestSupport::MakeMovie(
            m_tree->ResourceFolder() + "Movie/tokoya.dat",
            TestSupport::MovieSpec{"color=c=red:s=64x96:r=10:d=0.3,format=rgb24[out0]"}));
        TestSupport::OpenWithSchema(m_saveDataBase, "savedata");
        m_serializer.SetRows(std::make_unique<Scenario::ObjectSlotRows>());
        // As the sample game's effect table has them.
        m_effects->m_saveNames = {"鉄格子", "雷", "常世開門"};
    }
    void Save() {
        m_saveDataBase.Begin();
        m_serializer.SaveObjects(m_saveDataBase, kSlot, &Story());
        ASSERT_EQ(m_saveDataBase.Commit(), 1);
    }
    void Reload() {
        Objects().DeleteAll();
        m_serializer.LoadObjects(m_saveDataBase, kSlot, &Story());
        m_serializer.Rows().LoadEffectRows(m_saveDataBase, kSlot, &Story());
    }

    SQLite::Connection m_saveDataBase;
    IO::PlayDataSerializer m_serializer;
};

struct StayingCase {
    const char* label;
    const char* line;
    const char* name;
    int layer;
    int frames;  // looked at this many frames after the start and after the load
};

class Staying : public StayingRows, public ::testing::WithParamInterface<StayingCase> {};

TEST_P(Staying, ComeBackAfterALoadInTheirLayerAndDrawTheSameFrames) {
    const StayingCase& c = GetParam();
    Run(std::string("<set position=\"背景下\" object=\"sky.png\">\n") + c.line + "\n");
    Frames(c.frames);
    const Platform::Image started = Picture();
    ASSERT_EQ(EffectsNamed(c.name), 1);
    Save();
    EXPECT_EQ(TestSupport::QueryInt(m_saveDataBase, "select count(*) from effectdata"), 1);
    Reload();
    ASSERT_EQ(EffectsNamed(c.name), 1);
    EXPECT_EQ(LayerNames(c.layer).back(), c.name);
    Frames(c.frames);
    EXPECT_TRUE(TestSupport::SamePicture(started, Picture()));
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    EachStayingEffect, Staying,
    ::testing::Values(StayingCase{"IronBars", "<effect name=\"鉄格子\">", "鉄格子",
                                  Objects::Layers::EffectUpper, 20},
                      StayingCase{"Thunder", "<effect name=\"雷\">", "雷", Objects::Layers::EffectUpper, 40},
                      StayingCase{"Gate", "<effect name=\"常世開門\" argument=\"nomovie\">", "常世開門",
                                  Objects::Layers::EffectLower, 30}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
