// The sample game's demonstration script of the effects, played by the real program the way a player
// plays it: on every page its effect starts, changes the picture above the text box from the page
// before, and ends by itself, or, for the ones that stay, stays until the next page clears it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/effects/Effect.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Layer.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/Image.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// The pages of the script "effects", in order: the effect each starts and whether it stays.
struct Page {
    const char* effect;
    bool stays;
};

const Page kPages[] = {
    {"画面振動", false},
    {"キャラ振動", false},
    {"キャラ一回振動", false},
    {"キャラ1回振動縦", false},
    {"横揺れ", false},
    {"縦揺れ", false},
    {"個別横揺れ", false},
    {"個別縦揺れ", false},
    {"前揺れ", false},
    {"浮遊", true},
    {"攻撃ヒット殴る", false},
    {"血痕", false},
    {"集中線", true},
    {"斬撃", false},
    {"一閃", false},
    {"血しぶき", false},
    {"カラス出現", false},
    {"カラス出現", false},
    {"突き", false},
    {"斬戟", false},
    {"剣戟", false},
    {"煙", false},
    {"画面フラッシュ白", false},
    {"画面色フラッシュ", false},
    {"画面色フラッシュ", false},
    {"背景フェード", false},
    {"背景フェード", false},
    {"回想", true},
    {"赤く点滅", true},
    {"回想", true},
    {"キャラ光る", false},
    {"シルエット", true},
    {"キャラ光る", false},
    {"シルエット", true},
};

class EffectsDemo : public testing::Test {
protected:
    void SetUp() override { Start("effects"); }
    void Start(const std::string& script) {
        TestSupport::CopySampleGame(m_game, {{"StartSceneName", "TestScene"}, {"StartScriptFile", script}});
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { m_messages.push_back(text); });
        TestSupport::RegisterAgainWhenTaken();
        m_app.m_executablePath = (m_game.Path() / "Module" / "FennaFenna").string();
        ASSERT_TRUE(m_app.InitInstance());
        const uint32_t window = m_app.m_pMainWnd->GetWindow().Id();
        m_loop = std::make_unique<Platform::EventLoop>(window);
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
        auto devices = std::make_unique<TestSupport::InjectedInput>(window);
        m_input = devices.get();
        ASSERT_TRUE(Input::InputManager::instance->Initialize(std::move(devices)));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->SetEventLoop(nullptr);
        m_app.ExitInstance();
        Platform::SetMessageBoxHandler({});
    }

    void Frame() {
        m_clock.Advance(16);
        m_loop->RunOnce(m_app);
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    Scenes::FennaFennaScenarioScene* Story() const {
        if (Scenes::SceneManager::instance == nullptr) return nullptr;
        return dynamic_cast<Scenes::FennaFennaScenarioScene*>(
            Scenes::SceneManager::instance->m_pCurrentScene);
    }
    // At the end of a page with all of its letters shown: the next turn goes on to the next page.
    bool WaitingForText() const {
        if (Story() == nullptr || Story()->m_conductor.stateId != Scenario::StateTextWait) return false;
        const Objects::TextBox* box = Story()->GetCurrentTextBox();
        return box != nullptr && box->m_messageText.IsAllShown() != 0 &&
               box->m_messageText.m_revealedCount > 0;
    }
    // Whether an effect of that name is in one of the story's layers.
    bool Running(const std::string& name) const {
        if (Story() == nullptr) return false;
        for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
            std::vector<Objects::Object*> objects;
            Story()->m_objectManager.GetLayerObjects(layer, objects);
            for (Objects::Object* object : objects)
                if (auto* effect = dynamic_cast<Effects::Effect*>(object);
                    effect != nullptr && effect->m_name == name)
                    return true;
        }
        return false;
    }
    Platform::Image Picture() {
        Platform::Image picture;
        EXPECT_TRUE(Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture));
        return picture;
    }
    // Points of the picture above the text box that differ clearly between two pictures.
    static int Differing(const Platform::Image& a, const Platform::Image& b) {
        int count = 0;
        for (int y = 4; y < 340; y += 12)
            for (int x = 4; x < 1020; x += 12) {
                const uint32_t p = a.Pixel(x, y);
                const uint32_t q = b.Pixel(x, y);
                for (int shift : {0, 8, 16})
                    if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                 static_cast<int>((q >> shift) & 0xFF)) > 24) {
                        ++count;
                        break;
                    }
            }
        return count;
    }
    void TurnPage() {
        m_input->PushWheel(-1);
        Frame();
    }

    TestSupport::TempDir m_game;
    // The player's folders of this run alone: its save database and its single-instance lock.
    TestSupport::TempDir m_player;
    TestSupport::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_player.Path().string()};
    TestSupport::ScopedEnvironment m_data{"XDG_DATA_HOME", m_player.Path().string()};
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
    TestSupport::InjectedInput* m_input = nullptr;
    Platform::ManualClock m_clock{1000};
    TestSupport::LogCapture m_log;
    std::vector<std::string> m_messages;
};

// The pages in runs. A run with a block starts the script at that block, after a start script of its
// own has set the scene up and shown a first page as the top of the script does; a run without one starts at
// the top and turns the pages before its own as soon as their letters are shown.
struct Pages {
    const char* label;
    const char* block;
    size_t first;
    size_t end;
};

class EffectsDemoPages : public EffectsDemo, public testing::WithParamInterface<Pages> {
protected:
    void SetUp() override {
        if (GetParam().block == nullptr) return Start("effects");
        m_game.Write("Resource/Scenario/effects_from.qm",
                     std::string("<clear target=\"all\">\r\n"
                                 "<textboxtype type=\"dialogue\">\r\n"
                                 "<set position=\"背景下\" object=\"bg_school.png\">\r\n"
                                 "<set position=\"立ち絵左\" object=\"fenna\" type=\"表情１\">\r\n"
                                 "<set position=\"立ち絵右\" object=\"mira\" type=\"表情１\">\r\n"
                                 "<place name=\"エフェクトの見本\">\r\n"
                                 "<monologue>\r\n"
                                 "エフェクトの見本のつづきです。<pb>\r\n"
                                 "</monologue>\r\n"
                                 "<jump file=\"effects\" block=\"") +
                         GetParam().block + "\">\r\n");
        Start("effects_from");
    }
};

TEST_P(EffectsDemoPages, EveryPageStartsItsEffectWhichChangesThePictureAndEnds) {
    ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 600));
    std::string staying;
    const size_t count = sizeof kPages / sizeof kPages[0];
    const size_t from = GetParam().block == nullptr ? 0 : GetParam().first;
    for (size_t index = from; index < std::min(GetParam().end, count); ++index) {
        const Page& page = kPages[index];
        SCOPED_TRACE(page.effect);
        if (index < GetParam().first) {
            TurnPage();
            ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 600));
            continue;
        }
        const Platform::Image before = Picture();
        TurnPage();
        // Only the clear command at the top of the next page takes a staying effect away (once the
        // text box of the page before has closed).
        if (!staying.empty()) {
            const std::string gone = staying;
            EXPECT_TRUE(RunUntil([&] { return !Running(gone); }, 120)) << gone;
        }
        staying = page.stays ? page.effect : "";
        bool started = false;
        bool ended = false;
        int mostDiffering = 0;
        for (int frame = 0; frame < 900 && !ended; ++frame) {
            const bool running = Running(page.effect);
            if (running) {
                // Every third frame is looked at: enough to see the change, and quicker.
                if (!started || frame % 3 == 0)
                    mostDiffering = std::max(mostDiffering, Differing(before, Picture()));
                started = true;
                if (page.stays && frame > 90) break;
            }
            ended = started && !running;
            if (!ended) Frame();
        }
        EXPECT_TRUE(started);
        EXPECT_GT(mostDiffering, 10);
        EXPECT_EQ(ended, !page.stays);
        ASSERT_TRUE(RunUntil([&] { return WaitingForText(); }, 600));
    }
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Script, EffectsDemoPages,
                         testing::Values(Pages{"ShakesAndFloating", nullptr, 0, 10},
                                         Pages{"HitsAndStrikes", "打撃と斬撃", 10, 16},
                                         Pages{"CrowsSwordsAndSmoke", "カラスと剣と煙", 16, 22},
                                         Pages{"FlashesAndOverlays", "フラッシュと重ね絵", 22, 34}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
