/*
 * Shows a window of boxes onto the ring of quick saves and loads the one the player confirms. The
 * first visible position, m_topOffset, drives the rest: the arrows and the wheel go through
 * MoveTo, which updates it, the scroll bar and the boxes together, while a drag of the bar updates
 * just the offset and the boxes. Deciding a box opens a dialog named after its slot, and
 * OnDialogResult gets the slot back from that name and passes it to SaveLoadScene for the load.
 * The list is read from the save database again at each move, so the boxes hold no data that
 * outlives a refresh.
 */
#include "game/scenes/QuickLoadScene.h"

#include <cstdio>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "game/scenes/SaveLoadScene.h"

namespace Scenes {
namespace {

// Nothing reads this object: constructing it during static initialization is what ties the class
// to its screen name.
const SceneRegistration<QuickLoadScene> kRegistration(ScreenNames::kQuickLoadScene);

using Handler = Utility::Delegate<QuickLoadScene, Controls::Control>;

// The upper bound is exclusive: first slot 100 and 100 slots bind 100 and 200, which covers ids
// 100 to 199.
constexpr const char* kCountQuery = "SELECT count(id) FROM playdata WHERE id >= ? and id < ? ";
constexpr int kYes = 2;

// Without settings the list has no boxes, and the loops over the items simply do nothing.
int ItemCountSetting() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    return settings != nullptr ? settings->System.Save.QuickLoadItemCount : 0;
}

// The preference is treated as the number the next quick save will take, not as that of the newest
// one; StartTop and IsNewest both receive it in that sense.
int NextQuickSlot() {
    return Variable::Preference::instance != nullptr ? Variable::Preference::instance->lastquicksaveid : 0;
}

}  // namespace

// m_itemCount is declared before m_window and so is initialized first; the window is built from
// it, and swapping the two declarations would hand it an unset count.
QuickLoadScene::QuickLoadScene() : m_itemCount(ItemCountSetting()), m_window(m_itemCount) {
    for (int i = 0; i < m_itemCount; ++i) m_items.push_back(std::make_unique<QuickLoadPlayData>());
}

QuickLoadScene::~QuickLoadScene() {
    delete m_pSnapshot;
}

void QuickLoadScene::SetSnapshot(Objects::BoardObject* snapshot) {
    delete m_pSnapshot;
    m_pSnapshot = snapshot;
}

void QuickLoadScene::Initialize() {
    namespace N = ScreenNames;
    SetupCamera();
    m_layout.Load(N::kQuickLoadLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // The order must match that of the names in kQuickLoadButtons, because handler and button are
    // paired by index alone.
    void (QuickLoadScene::*arrows[4])(Controls::Control*) = {&QuickLoadScene::OnPageUp, &QuickLoadScene::OnUp,
                                                             &QuickLoadScene::OnDown,
                                                             &QuickLoadScene::OnPageDown};
    for (int k = 0; k < 4; ++k)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(N::kQuickLoadButtons[k]))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, arrows[k]));
        }
    for (int i = 0; i < m_itemCount; ++i) {
        QuickLoadPlayData& item = *m_items[i];
        item.Initialize();
        // Position parts are numbered from 1 but items from 0: item 0 takes the place of box 1.
        // OnItemDecided relies on the item number being the plain index into m_items.
        if (Objects::Object* position = m_layout.FindPart(SaveLoadScene::Numbered(N::kQuickLoadBox, i + 1))) {
            item.m_x = position->m_x;
            item.m_y = position->m_y;
        }
        item.m_name = SaveLoadScene::Numbered(N::kQuickLoadItem, i);
        item.AddHandler(Controls::Decided, new Handler(this, &QuickLoadScene::OnItemDecided));
    }
    m_pScrollbar = dynamic_cast<Controls::Scrollbar*>(m_layout.FindPart(N::kQuickLoadScroll));
    if (m_pScrollbar != nullptr)
        m_pScrollbar->AddHandler(Controls::ValueChanged,
                                 new Handler(this, &QuickLoadScene::OnScrollbarChanged));
    // The offset has to be known before the next two calls, since both the bar and the boxes are
    // worked out from it.
    m_topOffset = m_window.StartTop(NextQuickSlot(), CountQuickSaves());
    SetScrollbarFromTop();
    RefreshItems();
}

int QuickLoadScene::CountQuickSaves() {
    if (IO::DataBaseManager::instance == nullptr) return 0;
    SQLite::StatementPtr count = SQLite::Prepare(kCountQuery, IO::DataBaseManager::instance->saveDataBase);
    if (!count) return 0;
    count->BindInt(1, QuickLoadWindow::kFirstSlot);
    count->BindInt(2, QuickLoadWindow::kFirstSlot + QuickLoadWindow::kSlotCount);
    return count->Step() ? count->GetColumnInt(0) : 0;
}

// One statement serves all boxes, as ReadSlot resets it before each use. Without a database it
// stays null, ReadSlot returns false and the boxes are refreshed as empty.
void QuickLoadScene::RefreshItems() {
    SQLite::StatementPtr select;
    if (IO::DataBaseManager::instance != nullptr)
        select = SQLite::Prepare(SaveLoadScene::kSlotQuery, IO::DataBaseManager::instance->saveDataBase);
    const int next = NextQuickSlot();
    for (int i = 0; i < m_itemCount; ++i) {
        QuickLoadPlayData& item = *m_items[i];
        // With an offset of 20, box 3 gets index 23 and shows slot 123.
        item.m_index = m_topOffset + i;
        const int slot = QuickLoadWindow::kFirstSlot + item.m_index;
        int route = 0;
        const bool saved = SaveLoadScene::ReadSlot(select.get(), slot, item.m_saveTime, route);
        // Also the newest after the ring wrapped (the next number is 100 again).
        item.m_isNew = saved && QuickLoadWindow::IsNewest(slot, next) ? 1 : 0;
        item.Refresh();
    }
}

void QuickLoadScene::SetScrollbarFromTop() {
    if (m_pScrollbar != nullptr) m_pScrollbar->SetPosition(m_window.Fraction(m_topOffset));
}

// Clamps the request first, so callers may ask for a position beyond either end, as OnUp does with
// -1 at the top.
void QuickLoadScene::MoveTo(int top) {
    m_topOffset = m_window.Clamp(top);
    SetScrollbarFromTop();
    RefreshItems();
}

void QuickLoadScene::OnPageUp(Controls::Control*) {
    MoveTo(m_window.PageUp(m_topOffset));
}

void QuickLoadScene::OnUp(Controls::Control*) {
    MoveTo(m_topOffset - 1);
}

void QuickLoadScene::OnDown(Controls::Control*) {
    MoveTo(m_topOffset + 1);
}

void QuickLoadScene::OnPageDown(Controls::Control*) {
    MoveTo(m_window.PageDown(m_topOffset));
}

void QuickLoadScene::OnWheel(int delta) {
    // A zero delta would move nothing but still cost a query for each box.
    if (delta == 0) return;
    MoveTo(m_window.Wheel(m_topOffset, delta));
}

void QuickLoadScene::OnScrollbarChanged(Controls::Control*) {
    if (m_pScrollbar == nullptr) return;
    // The bar is where the player put it: only the list follows.
    m_topOffset = m_window.TopFromFraction(m_pScrollbar->GetPosition());
    RefreshItems();
}

void QuickLoadScene::OnItemDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    int index = 0;
    if (std::sscanf(sender->m_name.c_str(), ScreenNames::kQuickLoadItem, &index) != 1) return;
    if (index < 0 || index >= m_itemCount) return;
    // The name gives the box, not the save: the slot comes from the index the box got at the last
    // refresh.
    const int slot = QuickLoadWindow::kFirstSlot + m_items[index]->m_index;
    IO::SaveManager* saves = IO::SaveManager::instance;
    IO::DataBaseManager* databases = IO::DataBaseManager::instance;
    // The slot is checked at the click itself, so an empty box asks no question.
    if (saves == nullptr || databases == nullptr || !saves->CheckSlot(slot, databases->saveDataBase)) return;
    if (SceneManager::instance == nullptr || Setting::SettingManager::instance == nullptr) return;
    SceneManager::instance->ShowDialog(SaveLoadScene::SlotDialogName(slot),
                                       Setting::SettingManager::instance->Dialog.Messages.Load);
}

void QuickLoadScene::OnDialogResult(const std::string& dialogName, int result) {
    Scene::OnDialogResult(dialogName, result);
    if (dialogName == ScreenNames::kTitleDialog || dialogName == ScreenNames::kGameEndDialog) return;
    if (result != kYes) return;
    // The dialog's name carries the slot, so "105" gives 105; a name without a number gives -1 and
    // loads nothing.
    const int slot = SaveLoadScene::SlotOfDialog(dialogName);
    if (slot >= 0) SaveLoadScene::LoadFromSlot(this, slot);
}

void QuickLoadScene::Update() {
    if (m_pSnapshot != nullptr) m_pSnapshot->Update();
    m_layout.Update();
    for (auto& item : m_items) item->Update();
}

void QuickLoadScene::Draw(Platform::GraphicsDevice* device) {
    // Drawn before the camera is applied and before the layout, which puts the story picture
    // behind everything else.
    if (m_pSnapshot != nullptr) m_pSnapshot->Draw();
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    for (auto& item : m_items) item->Draw();
}

void QuickLoadScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    for (auto& item : m_items) item->Finalize();
    delete m_pSnapshot;
    // Cleared because the destructor deletes the pointer too, and Update and Draw test it for
    // null.
    m_pSnapshot = nullptr;
}

void QuickLoadScene::OnLeftButtonDown(const Input::Point& point) {
    m_layout.OnLeftButtonDown(point);
    if (m_pScrollbar != nullptr) m_pScrollbar->OnLeftButtonDown(point);
}

void QuickLoadScene::OnLeftButtonUp(const Input::Point& point) {
    m_layout.OnLeftButtonUp(point);
    for (auto& item : m_items) item->OnLeftButtonUp(point);
    if (m_pScrollbar != nullptr) m_pScrollbar->OnLeftButtonUp(point);
}

void QuickLoadScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    for (auto& item : m_items) item->OnMouseMove(point);
    if (m_pScrollbar != nullptr) m_pScrollbar->OnMouseMove(point);
}

}  // namespace Scenes
