/*
 * Runs a tabbed list of replayable scenes, in which ten row items are a window onto the rows of
 * one tab. Choosing a tab reads its rows from the database into `rows`, and ShowRows hands the ten
 * from `topIndex` on to `items`; the arrows and the scrollbar end there too, with a new top row.
 * Choosing an item checks its script, creates a replay scene over this one and starts the script
 * in it. When this scene becomes active again, OnActivate fills the items anew and restores the
 * music.
 */
#include "engine/screens/SpecialSubScenarioScene.h"

#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/NumberedName.h"
#include "engine/core/utility/ScrollWindow.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"

namespace Scenes {
namespace {

namespace N = ScreenNames;

const SceneRegistration<SpecialSubScenarioScene> kRegistration(N::kSpecialSubScenarioScene);

using Handler = Utility::Delegate<SpecialSubScenarioScene, Controls::Control>;

// Column order matters: LoadRows reads columns 0, 1 and 2. The flag_name text serves twice in
// StartReplay, as the name of the script to run and as the system variable to set.
constexpr const char* kRowsQuery =
    "select type, title, flag_name from special_subscenario_item where type = ?";

// The cell a name strip shows: the big one per selected tab, the small one per hovered tab or none.
void ShowStripCell(const Objects::LayoutObject& layout, const char* part, int u, int v) {
    // A missing part, or one without a picture, is passed over.
    auto* strip = dynamic_cast<Objects::BoardObject*>(layout.FindPart(part));
    if (strip != nullptr && strip->m_pBoard != nullptr) strip->m_pBoard->SetSourceRect(u, v);
}

}  // namespace

// Each region is 42 by 113, listed clockwise from its top left corner, four tabs in the upper row
// and three in the lower. Neighbours lie 2 apart, so no point hits two tabs. The order must be
// that of the numbered tab buttons.
const Input::Point SpecialSubScenarioScene::kTabRegions[kTabCount][4] = {
    {{162, 272}, {204, 272}, {204, 385}, {162, 385}}, {{206, 272}, {248, 272}, {248, 385}, {206, 385}},
    {{250, 272}, {292, 272}, {292, 385}, {250, 385}}, {{294, 272}, {336, 272}, {336, 385}, {294, 385}},
    {{211, 399}, {253, 399}, {253, 512}, {211, 512}}, {{255, 399}, {297, 399}, {297, 512}, {255, 512}},
    {{299, 399}, {341, 399}, {341, 512}, {299, 512}}};

// The first tab is chosen last, because SelectTab already uses the items, the tab count and the
// scrollbar that the steps before it set up.
void SpecialSubScenarioScene::Initialize() {
    SetupCamera();
    m_layout.Load(N::kMemoryListLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();

    for (int i = 0; i < kItemCount; ++i) {
        SubScenarioItem& item = items[i];
        item.Initialize();
        // The numbered box lends the item its position; without one the item stays where its own
        // Initialize left it.
        if (const Objects::Object* anchor =
                m_layout.FindPart(Utility::NumberedName(N::kMemoryListBox, i + 1))) {
            item.m_x = anchor->m_x;
            item.m_y = anchor->m_y;
        }
        // StartReplay reads the row number back out of this name, so the name must keep the
        // pattern and count from 1.
        item.m_name = Utility::NumberedName(N::kMemoryListItem, i + 1);
        item.m_visible = 0;
        item.AddHandler(Controls::Decided, new Handler(this, &SpecialSubScenarioScene::StartReplay));
    }

    for (const auto& [name, method] :
         {std::pair{N::kMemoryListUp, &SpecialSubScenarioScene::OnUpDecided},
          std::pair{N::kMemoryListDown, &SpecialSubScenarioScene::OnDownDecided}})
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, method));
        }
    tabCount = kTabCount;
    for (int t = 0; t < tabCount; ++t)
        if (auto* tab = dynamic_cast<Controls::Button*>(
                m_layout.FindPart(Utility::NumberedName(N::kMemoryListCharacter, t + 1)))) {
            tab->SetRegion(kTabRegions[t], 4);
            tab->m_decideEffect = Controls::Button::kZoomEffect;
            tab->AddHandler(Controls::Decided, new Handler(this, &SpecialSubScenarioScene::SelectTab));
        }

    // Null when the layout has no scrollbar; each later use tests for that.
    m_pScrollbar = dynamic_cast<Controls::Scrollbar*>(m_layout.FindPart(N::kMemoryListScroll));
    if (m_pScrollbar != nullptr)
        m_pScrollbar->AddHandler(Controls::ValueChanged,
                                 new Handler(this, &SpecialSubScenarioScene::OnScrollbarChanged));

    if (auto* first = dynamic_cast<Controls::Control*>(
            m_layout.FindPart(Utility::NumberedName(N::kMemoryListCharacter, 1))))
        SelectTab(first);
}

// Rows are loaded before anything is shown, since the items, the cursors and the scroll parts all
// go by RowCount().
void SpecialSubScenarioScene::SelectTab(Controls::Control* sender) {
    const int number =
        sender != nullptr ? Utility::NumberInName(sender->m_name, N::kMemoryListCharacter) : -1;
    if (number < 1 || number > tabCount) return;
    // Part names count from 1, the table's types and the strip's cells from 0: tab 3 loads type 2
    // and shows the big cell at v = 96.
    const int t = number - 1;
    selectedTab = t;
    ShowStripCell(m_layout, N::kMemoryListNameBig, 0, 48 * t);
    for (int k = 1; k <= tabCount; ++k)
        if (auto* tab = dynamic_cast<Controls::Button*>(
                m_layout.FindPart(Utility::NumberedName(N::kMemoryListCharacter, k)))) {
            if (k == number)
                tab->m_selected = 1;
            else if (tab->m_selected != 0)
                tab->Unselect();
        }
    LoadRows(t);
    for (SubScenarioItem& item : items) item.m_visible = 0;
    ShowRows(0);
    // One cursor for each filled line: 4 rows show cursors 1 to 4 and hide 5 to 10.
    for (int k = 1; k <= kItemCount; ++k)
        ShowPart(Utility::NumberedName(N::kMemoryListCursor, k), k <= RowCount() ? 1 : 0);
    // Exactly ten rows still fit, so the bar and the arrows appear from the eleventh row on.
    const int more = RowCount() > kItemCount ? 1 : 0;
    for (const char* part : {N::kMemoryListScroll, N::kMemoryListUp, N::kMemoryListDown})
        ShowPart(part, more);
    if (m_pScrollbar != nullptr) m_pScrollbar->SetPosition(0.0);
}

// On failure the list is left empty with its top at 0, so the caller can go on without a result to
// test.
void SpecialSubScenarioScene::LoadRows(int type) {
    rows.clear();
    topIndex = 0;
    if (IO::DataBaseManager::instance == nullptr) return;
    SQLite::StatementPtr query = SQLite::Prepare(kRowsQuery, IO::DataBaseManager::instance->gameDataBase);
    if (!query || query->BindInt(1, type) != 1) {
        Debug::Log("SpecialSubScenarioScene: the replay table cannot be read");
        return;
    }
    while (query->Step()) {
        SubScenarioRow row;
        row.type = query->GetColumnInt(0);
        query->GetColumnText(1, row.title);
        query->GetColumnText(2, row.replayName);
        rows.push_back(std::move(row));
    }
}

void SpecialSubScenarioScene::ShowRows(int top) {
    // A top equal to the row count is let through: an empty list (top 0 of 0 rows) still has to
    // hide its items.
    if (top < 0 || top > RowCount()) return;
    for (SubScenarioItem& item : items) item.m_visible = 0;
    // The last lines may stay empty: 12 rows from top 5 fill items 0 to 6 and leave three hidden.
    for (int i = 0; i < kItemCount && top + i < RowCount(); ++i) {
        items[i].m_visible = 1;
        items[i].Setup(top + i + 1, rows[top + i]);
    }
}

void SpecialSubScenarioScene::ShowPart(const std::string& name, int visible) {
    if (Objects::Object* part = m_layout.FindPart(name)) part->m_visible = visible;
}

void SpecialSubScenarioScene::StartReplay(Controls::Control* sender) {
    const int number = sender != nullptr ? Utility::NumberInName(sender->m_name, N::kMemoryListItem) : -1;
    if (number < 1 || number > kItemCount) return;
    SubScenarioItem& item = items[number - 1];
    SceneManager* manager = SceneManager::instance;
    // A hidden item stands for no row of the current list, so a decision from it is dropped.
    if (manager == nullptr || item.m_visible != 1) return;
    // A copy, so that the steps below do not depend on the item's row staying as it is.
    const SubScenarioRow row = item.m_row;
    // A replay without its script would drop the player out of the bonus screens: the list stays.
    if (const std::string fault = Scenario::ScenarioParser::CheckScript(row.replayName); !fault.empty()) {
        Debug::Log("SpecialSubScenarioScene: %s cannot be replayed (%s)", row.replayName.c_str(),
                   fault.c_str());
        return;
    }
    Scene* scene = manager->CreateScene(N::kMemoryScene);
    auto* replay = dynamic_cast<ScenarioScene*>(scene);
    // A scene of another type cannot run the script; the manager gets it for deletion and the list
    // stays open.
    if (replay == nullptr) {
        if (scene != nullptr) manager->QueueForDeletion(scene);
        Debug::Log("SpecialSubScenarioScene: no replay scene");
        return;
    }
    // The stop comes before the select sound; the other way round it would cut that sound off as
    // well.
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->StopCategory(Audio::SoundKindSe);
    if (const Setting::SettingManager* settings = Setting::SettingManager::instance)
        Objects::PlaySoundEffect(settings->Special.SelectSe);
    manager->CallScene(replay, this);
    manager->ClearPendingScenes();
    // The replay must be initialised before its conductor starts the script at the end.
    replay->Initialize();
    if (Variable::SystemVariableManager::instance != nullptr)
        Variable::SystemVariableManager::instance->SetValue(row.replayName, 2);
    item.SetStatusBoards(1, 0);
    replay->m_conductor.Start(row.replayName);
}

// The top row is stored last: should moving the bar raise ValueChanged, OnScrollbarChanged would
// work out a top from the fraction, and the exact row asked for still wins.
void SpecialSubScenarioScene::MoveBarTo(int top) {
    if (m_pScrollbar != nullptr)
        m_pScrollbar->SetPosition(Utility::ScrollFractionOfTop(top, RowCount(), kItemCount));
    ShowRows(top);
    topIndex = top;
}

void SpecialSubScenarioScene::OnUpDecided(Controls::Control*) {
    if (topIndex - 1 >= 0) MoveBarTo(topIndex - 1);
}

void SpecialSubScenarioScene::OnDownDecided(Controls::Control*) {
    // With 25 rows the last top is 15, which fills all ten items; with ten rows or fewer the limit
    // is 0 or below and the list does not move.
    if (topIndex + 1 <= RowCount() - kItemCount) MoveBarTo(topIndex + 1);
}

void SpecialSubScenarioScene::OnScrollbarChanged(Controls::Control*) {
    if (m_pScrollbar == nullptr || RowCount() <= kItemCount) return;
    topIndex = Utility::ScrollTopFromFraction(m_pScrollbar->GetPosition(), RowCount(), kItemCount, true);
    ShowRows(topIndex);
}

void SpecialSubScenarioScene::ShowHoveredTabName(int tab) {
    // The small cells are spaced 46 apart from v 354 on, so tab 2 shows v 446; the cell for no tab
    // lies apart from them.
    if (tab < 0)
        ShowStripCell(m_layout, N::kMemoryListNameSmall, 70, 355);
    else
        ShowStripCell(m_layout, N::kMemoryListNameSmall, 0, 354 + 46 * tab);
}

void SpecialSubScenarioScene::Update() {
    m_layout.Update();
    for (SubScenarioItem& item : items) item.Update();
    // Reset on each frame, so the name goes away once the pointer has left the tabs.
    ShowHoveredTabName(-1);
    const Input::Point pointer = Input::InputManager::instance != nullptr
                                     ? Input::InputManager::instance->GetCursorPosition()
                                     : Input::Point{};
    for (int t = 0; t < tabCount; ++t) {
        auto* tab = dynamic_cast<Controls::Button*>(
            m_layout.FindPart(Utility::NumberedName(N::kMemoryListCharacter, t + 1)));
        if (tab != nullptr && tab->HitTest(pointer) != 0) {
            ShowHoveredTabName(t);
            break;
        }
    }
}

void SpecialSubScenarioScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
    for (SubScenarioItem& item : items) item.Draw();
}

void SpecialSubScenarioScene::OnActivate() {
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->selectItem = 0;
    // The rows as the system variables say now (a replay has just marked its scene seen).
    ShowRows(topIndex);
    // The first activation is the opening of the list, not a return from a replay, so music and
    // voices are left alone.
    if (firstActivation) {
        firstActivation = false;
        return;
    }
    // Back from a replay: the list's music again, and the replay's voices go.
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindVoice);
    // The row just replayed shows as seen.
    ShowRows(topIndex);
}

// A list called over another scene goes back to it. Without a parent there is nothing to uncover,
// so a bonus menu is created and takes this scene's place.
void SpecialSubScenarioScene::ReturnToParent() {
    if (m_pParent != nullptr) {
        Scene::ReturnToParent();
        return;
    }
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    if (Scene* menu = manager->CreateScene(N::kSpecialMenuScene)) {
        manager->ChangeScene(this, menu);
        if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
    } else {
        // The bonus menu is not there to go back to: the title instead.
        Debug::Log("SpecialSubScenarioScene: no bonus menu to return to");
        manager->ReturnOrGoToTitle(this);
    }
}

// The items are not parts of the layout, so mouse events, updates, drawing and finalizing have to
// reach them separately.
void SpecialSubScenarioScene::OnLeftButtonUp(const Input::Point& point) {
    m_layout.OnLeftButtonUp(point);
    for (SubScenarioItem& item : items) item.OnLeftButtonUp(point);
}

void SpecialSubScenarioScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    for (SubScenarioItem& item : items) item.OnMouseMove(point);
}

void SpecialSubScenarioScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    for (SubScenarioItem& item : items) item.Finalize();
    rows.clear();
}

}  // namespace Scenes
