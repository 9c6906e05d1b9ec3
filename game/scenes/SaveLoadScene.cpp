/*
 * Presents the save slots page by page and either writes the story to a slot or loads one,
 * depending on m_mode: zero saves, anything else loads. ShowPage fills the boxes from the save
 * database, and OnSlotDecided turns a click into a save at once or into a question whose dialog
 * name holds the slot number, which OnDialogResult reads back. After a save the page is redrawn at
 * the next Update through m_refreshPending. The static helpers for names, slot reading and loading
 * are shared with the quick-load screen.
 */
#include "game/scenes/SaveLoadScene.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"
#include "game/objects/FennaFennaTextBox.h"

namespace Scenes {
namespace {

const SceneRegistration<SaveLoadScene> kRegistration(ScreenNames::kSaveLoadScene);

using Handler = Utility::Delegate<SaveLoadScene, Controls::Control>;

constexpr const char* kLoadBackground = "UI\\load_bg.png";
constexpr const char* kAffectionVariable = "対象好感度";
// Written and read back with the same pattern: slot 7 becomes "007" and returns as 7. The width
// also limits reading to three characters, so slot numbers must stay below 1000.
constexpr const char* kSlotDialog = "%03d";
constexpr int kYes = 2;

// The number a name carries in the pattern, or -1 when it does not match.
int NumberIn(const std::string& name, const char* pattern) {
    int number = 0;
    // An empty name makes sscanf return EOF and a mismatch makes it return 0; both become -1,
    // which no slot or box index uses.
    return std::sscanf(name.c_str(), pattern, &number) == 1 ? number : -1;
}

// The fallback of -1 equals no slot number, so no box is marked as new.
int LastManualSave() {
    return Variable::Preference::instance != nullptr ? Variable::Preference::instance->lastsaveid : -1;
}

std::string DialogText(bool load) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return {};
    return load ? settings->Dialog.Messages.Load : settings->Dialog.Messages.OverWrite;
}

// True when the slot holds a save (a broken one is removed on the way).
bool SlotHoldsSave(int slot) {
    IO::SaveManager* saves = IO::SaveManager::instance;
    IO::DataBaseManager* databases = IO::DataBaseManager::instance;
    return saves != nullptr && databases != nullptr && saves->CheckSlot(slot, databases->saveDataBase);
}

}  // namespace

SaveLoadScene::~SaveLoadScene() = default;

std::string SaveLoadScene::Numbered(const char* pattern, int number) {
    char name[64];
    // The result is cut at 63 characters, so a pattern with its number filled in has to fit that
    // length.
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

std::string SaveLoadScene::SlotDialogName(int slot) {
    return Numbered(kSlotDialog, slot);
}

int SaveLoadScene::SlotOfDialog(const std::string& dialogName) {
    return NumberIn(dialogName, kSlotDialog);
}

// Returns whether the slot has a row, and fills the time and route from it. The caller keeps the
// statement and can pass it again for the next slot; a null one reads as an empty slot.
bool SaveLoadScene::ReadSlot(SQLite::PreparedStatement* select, int slot, int64_t& saveTime, int& route) {
    // Cleared before any return, so a box that showed a save on the last page doesn't keep its
    // time and route when the new slot is empty.
    saveTime = 0;
    route = 0;
    if (select == nullptr) return false;
    // The statement may still stand on the row of the previous slot and must be reset before a new
    // number is bound.
    select->Reset();
    if (select->BindInt(1, slot) != 1 || !select->Step()) return false;
    std::string date;
    select->GetColumnText(0, date);
    std::tm local{};
    // A date that can't be parsed leaves the time at 0, but the slot still counts as saved. The
    // fields are read as local time.
    if (Variable::PlayData::TryParseSaveDate(date, local))
        saveTime = static_cast<int64_t>(std::mktime(&local));
    route = select->GetColumnInt(2);
    return true;
}

// m_mode must be set before this call, because the background and the load flag of the boxes are
// chosen here and not looked at again.
void SaveLoadScene::Initialize() {
    namespace N = ScreenNames;
    SetupCamera();
    m_layout.Load(N::kSaveLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    // Has to follow the layout's Load, since it looks up the background part in it.
    if (m_mode != 0) ReplaceBackgroundForLoading();
    BindCommonButtons();
    for (int i = 0; i < kSlotsPerPage; ++i) {
        PlayDataParts& slot = m_slots[i];
        slot.Initialize();
        // The layout counts its positions from 1 and the item names count from 0, so box 0 stands
        // at position 1 and its name leads straight back to m_slots[0].
        if (Objects::Object* position = m_layout.FindPart(Numbered(N::kSaveBoxPosition, i + 1))) {
            slot.m_x = position->m_x;
            slot.m_y = position->m_y;
        }
        slot.m_name = Numbered(N::kSaveSlotItem, i);
        slot.m_loadMode = m_mode != 0 ? 1 : 0;
        slot.AddHandler(Controls::Decided, new Handler(this, &SaveLoadScene::OnSlotDecided));
    }
    // A button missing from the layout, or a part of another type, is skipped, and the screen
    // works without it.
    const auto bind = [this](const std::string& name, void (SaveLoadScene::*handler)(Controls::Control*)) {
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, handler));
        }
    };
    for (int n = 1; n <= kPageCount; ++n)
        bind(Numbered(N::kSaveSlot, n), &SaveLoadScene::OnPageButtonDecided);
    bind(N::kSaveLeft, &SaveLoadScene::OnLeftDecided);
    bind(N::kSaveRight, &SaveLoadScene::OnRightDecided);
    // Comes after the boxes are initialized and the page buttons are bound, because it fills the
    // former and marks one of the latter as selected.
    ShowPage(FirstPage());
    m_refreshPending = false;
}

void SaveLoadScene::ReplaceBackgroundForLoading() {
    auto* background = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(ScreenNames::kSaveBackground));
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    if (background == nullptr || boards == nullptr) return;
    // The new board takes the size of the old background and is made before that one is released,
    // so a failure leaves the part with a valid board.
    Drawing::TextureBoard* board = boards->CreateBoardWithImage(
        background->GetWidth(), background->GetHeight(), Objects::TextureFolder() + kLoadBackground);
    // Without the picture the save background stays.
    if (board == nullptr) return;
    Objects::ReleaseBoard(background->m_pBoard);
    background->m_pBoard = board;
}

// Opens on the page of the last manual save. Integer division inverts the slot formula of
// ShowPage: with n slots per page, slots n to 2n - 1 give page 1.
int SaveLoadScene::FirstPage() const {
    const int last = LastManualSave();
    if (last < 1) return 0;
    if (SlotHoldsSave(last)) return last / kSlotsPerPage;
    // The remembered save is gone, so the preference forgets it and later openings go to the first
    // page without checking that slot again.
    if (Variable::Preference::instance != nullptr) Variable::Preference::instance->lastsaveid = -1;
    return 0;
}

void SaveLoadScene::ShowPage(int page) {
    if (page < 0 || page >= kPageCount) return;
    for (int n = 1; n <= kPageCount; ++n)
        if (auto* button =
                dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered(ScreenNames::kSaveSlot, n)))) {
            // The button of the page being left goes back to its normal look; the test must read
            // m_selected before the next line overwrites it.
            if (button->m_selected != 0) button->m_state = Controls::Button::Normal;
            // Buttons are numbered from 1 and pages from 0, so page 0 selects button 1.
            button->m_selected = n == page + 1 ? 1 : 0;
        }
    m_currentPage = page;

    SQLite::StatementPtr select;
    if (IO::DataBaseManager::instance != nullptr)
        select = SQLite::Prepare(kSlotQuery, IO::DataBaseManager::instance->saveDataBase);
    const int last = LastManualSave();
    for (int j = 0; j < kSlotsPerPage; ++j) {
        PlayDataParts& box = m_slots[j];
        // Slots run on across pages: the first box of page 2 shows slot 2 * kSlotsPerPage.
        // OnSlotDecided takes the number from the box, not from the page.
        const int slot = page * kSlotsPerPage + j;
        box.m_slotNumber = slot;
        const bool saved = ReadSlot(select.get(), slot, box.m_saveTime, box.m_route);
        // An empty path replaces the one left from the previous page when the slot holds no save.
        box.m_thumbnailPath = saved && IO::SaveManager::instance != nullptr
                                  ? IO::SaveManager::instance->GetThumbnailPath(slot)
                                  : std::string();
        box.m_isNew = saved && slot == last ? 1 : 0;
        box.Refresh();
    }
}

// When loading, an empty slot does nothing and a filled one asks first. When saving, an empty slot
// is written straight away, and a filled one asks before it is overwritten.
void SaveLoadScene::OnSlotDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    const int index = NumberIn(sender->m_name, ScreenNames::kSaveSlotItem);
    if (index < 0 || index >= kSlotsPerPage) return;
    const int slot = m_slots[index].m_slotNumber;
    const bool occupied = SlotHoldsSave(slot);
    if (m_mode != 0) {
        if (occupied && SceneManager::instance != nullptr)
            SceneManager::instance->ShowDialog(SlotDialogName(slot), DialogText(true));
        return;
    }
    if (!occupied) {
        SaveToSlot(slot);
        return;
    }
    if (SceneManager::instance != nullptr)
        SceneManager::instance->ShowDialog(SlotDialogName(slot), DialogText(false));
}

void SaveLoadScene::OnPageButtonDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    const int number = NumberIn(sender->m_name, ScreenNames::kSaveSlot);
    // A name that doesn't match gives -1 and is dropped here; a number above the page count is
    // dropped by ShowPage.
    if (number >= 1) ShowPage(number - 1);
}

void SaveLoadScene::OnLeftDecided(Controls::Control*) {
    if (m_currentPage > 0) ShowPage(m_currentPage - 1);
}

void SaveLoadScene::OnRightDecided(Controls::Control*) {
    if (m_currentPage < kPageCount - 1) ShowPage(m_currentPage + 1);
}

void SaveLoadScene::OnDialogResult(const std::string& dialogName, int result) {
    Scene::OnDialogResult(dialogName, result);
    if (dialogName == ScreenNames::kTitleDialog || dialogName == ScreenNames::kGameEndDialog) return;
    if (result != kYes) return;
    const int slot = std::max(SlotOfDialog(dialogName), 0);
    // The mode is the same as when the question was asked, so it tells whether a yes meant loading
    // or overwriting.
    if (m_mode != 0)
        LoadFromSlot(this, slot);
    else
        SaveToSlot(slot);
}

bool SaveLoadScene::SaveToSlot(int slot) {
    // Only a story can be saved: a screen opened elsewhere (the title) has nothing to write.
    auto* story = dynamic_cast<ScenarioScene*>(m_pParent);
    IO::SaveManager* saves = IO::SaveManager::instance;
    if (story == nullptr || saves == nullptr) return false;
    const bool saved = saves->Save(slot, story) == 1;
    // Preferences, character voices and read marks go into the same database, and they are written
    // even when the save itself failed.
    if (IO::DataBaseManager* databases = IO::DataBaseManager::instance) {
        SQLite::Connection& connection = databases->saveDataBase;
        if (Variable::Preference* preference = Variable::Preference::instance) {
            preference->Save(connection);
            preference->SaveCharacterVoices(connection);
        }
        if (Scenario::AlreadyReadTextManager* marks = Scenario::AlreadyReadTextManager::instance)
            marks->Save(connection);
    }
    // The boxes are read again at the next Update, not here, so that ShowPage runs outside the
    // button's own event.
    m_refreshPending = true;
    return saved;
}

// Loads into the story that opened the screen, or into a new one when the parent is not a story.
// It is static and takes the screen, so that the quick-load list can use it as well. False means
// the screen stays open.
bool SaveLoadScene::LoadFromSlot(Scene* screen, int slot) {
    SceneManager* manager = SceneManager::instance;
    IO::SaveManager* saves = IO::SaveManager::instance;
    if (screen == nullptr || manager == nullptr || saves == nullptr) return false;
    auto* story = dynamic_cast<ScenarioScene*>(screen->m_pParent);
    ScenarioScene* made = nullptr;
    if (story == nullptr) {
        made = dynamic_cast<ScenarioScene*>(manager->CreateScene(ScreenNames::kFennaFennaScenarioScene));
        if (made == nullptr) return false;
        manager->ClearPendingScenes();
        // The new story has to be initialized before the save is loaded into it.
        made->Initialize();
        story = made;
    }
    if (saves->Load(slot, story) != 1) {
        // The story made for this load goes again, and so does the music it started.
        if (made != nullptr) {
            manager->QueueForDeletion(made);
            if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
        }
        // A slot that is there but was refused (its script name leaves the scenario folder, its
        // record is damaged) has already torn down the story: the player hears it cannot go on.
        IO::DataBaseManager* databases = IO::DataBaseManager::instance;
        // An empty slot fails without a message; the player is told only when the slot exists in
        // the database.
        if (databases != nullptr && saves->serializer.ExistsSlot(databases->saveDataBase, slot))
            TellCannotGoOn("セーブデータを読み込めません。(" + std::to_string(slot) + ")");
        return false;
    }
    // Runs after the load, so the variable holds the value from the save. Another kind of text box
    // has no life display to set and is passed over.
    if (auto* box = dynamic_cast<Objects::FennaFennaTextBox*>(story->GetCurrentTextBox())) {
        int affection = 0;
        if (Variable::VariableManager::instance != nullptr)
            Variable::VariableManager::instance->Variables().GetValue(kAffectionVariable, affection);
        box->SetLife(affection, 0, 0);
    }
    // A story made here replaces the title (or whatever called the screen) for good: it goes too.
    manager->ChangeSceneClosingCallers(screen, story);
    return true;
}

void SaveLoadScene::Update() {
    // The flag is cleared after the page is rebuilt, so one save causes one new read of the
    // database.
    if (m_refreshPending) {
        ShowPage(m_currentPage);
        m_refreshPending = false;
    }
    m_layout.Update();
    for (PlayDataParts& slot : m_slots) slot.Update();
}

void SaveLoadScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
    for (PlayDataParts& slot : m_slots) slot.Draw();
}

void SaveLoadScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    // The boxes are members and not parts of the layout or the object manager, so they have to be
    // finalized separately.
    for (PlayDataParts& slot : m_slots) slot.Finalize();
}

void SaveLoadScene::OnLeftButtonUp(const Input::Point& point) {
    m_layout.OnLeftButtonUp(point);
    // For the same reason the boxes get mouse events here by hand; the layout doesn't pass them
    // on.
    for (PlayDataParts& slot : m_slots) slot.OnLeftButtonUp(point);
}

void SaveLoadScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    for (PlayDataParts& slot : m_slots) slot.OnMouseMove(point);
}

}  // namespace Scenes
