/*
 * Shows the backlog as a scrolling window of rows over a snapshot, and can replay a voice, open a
 * monologue or take the story back to a record. m_topIndex is the centre of it: buttons, wheel and
 * scrollbar change it, and RefreshRows then refills the rows from the history manager. Row buttons
 * carry their row number in their name, which is how one handler serves all the rows. While the
 * monologue box is not hidden, it keeps mouse input, wheel and scrollbar changes from the list.
 * Initialize must run before any of this, and Finalize stops the voice and frees the snapshot.
 */
#include "game/scenes/HistoryScene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"
#include "game/objects/FennaFennaTextBox.h"

namespace Scenes {
namespace {

const SceneRegistration<HistoryScene> kRegistration(ScreenNames::kHistoryScene);

using Handler = Utility::Delegate<HistoryScene, Controls::Control>;

constexpr const char* kLayoutName = "History";
constexpr const char* kPlateQuery = "SELECT u, v FROM history WHERE name = ?";
// The row of the table whose plate stands in for speakers that have none of their own.
constexpr const char* kDefaultPlateName = "その他";
constexpr const char* kAffectionVariable = "対象好感度";
// Read with sscanf in RowOf, so these must match the names that Initialize gives the row buttons.
// The "02" also limits the number read to two digits.
constexpr const char* kVoicePattern = "history_voice%02d";
constexpr const char* kReturnPattern = "history_return%02d";
constexpr const char* kMonologuePattern = "history_monologue%02d";

IO::DataBaseManager* DataBases() {
    return IO::DataBaseManager::instance;
}

int RecordCount() {
    return Scenario::HistoryManager::instance != nullptr ? Scenario::HistoryManager::instance->GetCount() : 0;
}

// The plate of the name, or (-1, -1) when the table has none or the name cannot be looked up.
HistoryDataParts::Plate FindPlate(SQLite::PreparedStatement* plates, const std::string& name) {
    // The statement is shared by several lookups, so it is reset before the next name is bound;
    // SQLite refuses to bind to a statement that is still being stepped. If several table rows
    // match, the last one counts.
    HistoryDataParts::Plate plate{-1, -1};
    if (plates == nullptr) return plate;
    plates->Reset();
    if (plates->BindText(1, name) != 1) return plate;
    while (plates->Step()) {
        plate.u = plates->GetColumnInt(0);
        plate.v = plates->GetColumnInt(1);
    }
    return plate;
}

}  // namespace

// Finalize has already set the pointer to null if it ran, so the snapshot is not deleted twice.
HistoryScene::~HistoryScene() {
    delete m_pBackground;
    m_pBackground = nullptr;
}

// Takes ownership of the snapshot and deletes the one held before, so the same pointer must not be
// passed again.
void HistoryScene::SetSnapshot(Objects::BoardObject* snapshot) {
    delete m_pBackground;
    m_pBackground = snapshot;
}

// The highest index the window may start at. If a page held 4 records, 10 records would give 6,
// and 3 records would give 0.
int HistoryScene::LastTopIndex() const {
    return std::max(m_recordCount - Scenario::HistoryManager::kRecordsPerPage, 0);
}

int HistoryScene::BoxState() const {
    // The box is set up hidden but starts in the shown state: it must not take the first click.
    return m_historyBox.m_visible == 0 ? Objects::TextBox::kHidden : m_historyBox.m_transitionState;
}

// The order matters: the layout is loaded before its parts are looked up, and the record count and
// the default plate are ready before the first RefreshRows. Buttons or anchors missing from the
// layout are passed over.
void HistoryScene::Initialize() {
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_alpha = 255;
    m_layout.m_visible = 1;
    BindCommonButtons();
    m_recordCount = RecordCount();

    const struct {
        const char* name;
        Handler::Method method;
    } scrollButtons[] = {{"history_upup", &HistoryScene::OnUpUpDecided},
                         {"history_up", &HistoryScene::OnUpDecided},
                         {"history_down", &HistoryScene::OnDownDecided},
                         {"history_downdown", &HistoryScene::OnDownDownDecided}};
    for (const auto& entry : scrollButtons)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(entry.name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, entry.method));
        }
    m_pScrollbar = dynamic_cast<Controls::Scrollbar*>(m_layout.FindPart("history_scroll"));
    if (m_pScrollbar != nullptr)
        m_pScrollbar->AddHandler(Controls::ValueChanged,
                                 new Handler(this, &HistoryScene::OnScrollbarChanged));

    for (int i = 0; i < kRowCount; ++i) {
        HistoryDataParts& row = m_rows[i];
        row.Initialize();
        row.m_visible = 0;
        char anchorName[32];
        // Anchors are numbered from 1 but rows from 0, so row 0 sits at "history_box1".
        std::snprintf(anchorName, sizeof anchorName, "history_box%d", i + 1);
        if (const Objects::Object* anchor = m_layout.FindPart(anchorName))
            row.Offset(static_cast<int>(anchor->m_x), static_cast<int>(anchor->m_y));
        const struct {
            const char* partialName;
            Handler::Method method;
        } rowButtons[] = {{"history_voice", &HistoryScene::OnVoiceDecided},
                          {"history_return", &HistoryScene::OnReturnDecided},
                          {"history_monologue", &HistoryScene::OnMonologueDecided}};
        for (const auto& entry : rowButtons) {
            auto* button =
                dynamic_cast<Controls::Button*>(row.m_layout.FindPartByPartialName(entry.partialName));
            if (button == nullptr) continue;
            char name[96];
            // Makes the name unique to the row: "history_voice" in row 2 becomes
            // "history_voice02", from which RowOf gets the 2 back.
            std::snprintf(name, sizeof name, "%s%02d", button->m_name.c_str(), i);
            button->m_name = name;
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, entry.method));
        }
    }

    // Without a "history" entry the box stays as constructed, but hidden all the same.
    m_historyBox.m_visible = 0;
    m_historyBox.m_transitionState = Objects::TextBox::kHidden;
    if (const Setting::SettingManager* settings = Setting::SettingManager::instance) {
        for (const auto& entry : settings->TextBox.TextBox) {
            if (entry.Type != ScreenNames::kHistoryBox) continue;
            m_historyBox.m_name = entry.Type;
            m_historyBox.SetConductor(nullptr);
            m_historyBox.m_transitionKind = entry.IsSlide;
            m_historyBox.Setup(entry.Object, entry.IconFile);
            // Name and size are joined without a separator: "Gothic" and 24 give "Gothic24".
            m_historyBox.m_historyFontSpec = entry.Font.Name + std::to_string(entry.Font.Size);
            m_historyBox.m_foreColor = entry.Font.ForeColor;
            m_historyBox.m_shadowColor = entry.Font.ShadowColor;
            m_historyBox.m_lineColor = entry.Font.LineColor;
            // Set up invisible, so hidden: the first click of the screen goes to what it hits.
            m_historyBox.m_transitionState = Objects::TextBox::kHidden;
            break;
        }
    }

    if (DataBases() != nullptr) {
        SQLite::StatementPtr plates = SQLite::Prepare(kPlateQuery, DataBases()->gameDataBase);
        const HistoryDataParts::Plate plate = FindPlate(plates.get(), kDefaultPlateName);
        // If the table has no such row, m_defaultPlate keeps the value it had.
        if (plate.u != -1 && plate.v != -1) m_defaultPlate = plate;
    }

    // The screen opens at the end of the list, with the last full page in view.
    m_topIndex = LastTopIndex();
    SyncScrollbar();
    RefreshRows();
}

// Turns the index into a position from 0 to 1: with a range of 8, index 6 gives 0.75. If all
// records fit on one page, the position is 0, which also avoids dividing by zero.
void HistoryScene::SyncScrollbar() {
    if (m_pScrollbar == nullptr) return;
    const int range = m_recordCount - Scenario::HistoryManager::kRecordsPerPage;
    m_pScrollbar->SetPosition(range > 0 ? static_cast<double>(m_topIndex) / range : 0.0);
}

// Only fills the fields; the row shows them after its Refresh. The two marker records skip the
// lookup and leave the old plate in place, which does no harm because Refresh hides the plate for
// them.
void HistoryScene::SetRowData(HistoryDataParts& row, SQLite::PreparedStatement* plates,
                              const std::string& name, const std::string& voice, const std::string& text) {
    if (name != kMonologueSpeaker && name != ScreenNames::kSceneBackRecord)
        row.m_namePlate = FindPlate(plates, name);
    // A name that cannot be looked up shows the default plate; the row still shows its own page.
    row.m_defaultPlate = m_defaultPlate;
    row.m_voice = voice;
    row.m_speakerName = name;
    row.m_text = text;
}

// GetRecords hands over records that have to be deleted here. The rows copy the strings, so they
// do not depend on the records afterwards.
void HistoryScene::RefreshRows() {
    std::vector<Scenario::HistoryRecord*> records;
    if (Scenario::HistoryManager::instance != nullptr)
        Scenario::HistoryManager::instance->GetRecords(m_topIndex, records);
    SQLite::StatementPtr plates;
    if (DataBases() != nullptr) plates = SQLite::Prepare(kPlateQuery, DataBases()->gameDataBase);
    // Hidden first, so rows beyond the last record do not keep showing an old one.
    for (HistoryDataParts& row : m_rows) row.m_visible = 0;
    for (size_t k = 0; k < records.size() && k < static_cast<size_t>(kRowCount); ++k) {
        HistoryDataParts& row = m_rows[k];
        // The index in the whole list, not on the page: row 2 with top index 6 holds record 8.
        // OnReturnDecided finds the save slot with it.
        row.m_recordIndex = m_topIndex + static_cast<int>(k);
        SetRowData(row, plates.get(), records[k]->speaker, records[k]->voice, records[k]->text);
        row.Refresh();
        row.m_visible = 1;
    }
    for (Scenario::HistoryRecord* record : records) delete record;
}

// Clamps to the valid range, so callers can ask for any index: from 2, a step of -4 ends at 0. The
// scrollbar follows, unlike in OnScrollbarChanged.
void HistoryScene::ScrollTo(int topIndex) {
    m_topIndex = std::max(std::min(topIndex, LastTopIndex()), 0);
    SyncScrollbar();
    RefreshRows();
}

void HistoryScene::OnUpUpDecided(Controls::Control*) {
    ScrollTo(m_topIndex - 4);
}
void HistoryScene::OnUpDecided(Controls::Control*) {
    ScrollTo(m_topIndex - 1);
}
void HistoryScene::OnDownDecided(Controls::Control*) {
    ScrollTo(m_topIndex + 1);
}
void HistoryScene::OnDownDownDecided(Controls::Control*) {
    ScrollTo(m_topIndex + 4);
}

void HistoryScene::OnScrollbarChanged(Controls::Control*) {
    if (BoxState() != Objects::TextBox::kHidden || m_pScrollbar == nullptr) return;
    // The fraction is cut off: position 0.8 of a range of 8 is 6.4 and gives index 6. With less
    // than a page of records the range is negative, and the outer max brings the result back to 0.
    const int range = m_recordCount - Scenario::HistoryManager::kRecordsPerPage;
    m_topIndex = std::max(static_cast<int>(m_pScrollbar->GetPosition() * range), 0);
    // The knob stays where the player put it.
    RefreshRows();
}

// "history_return03" read with the return pattern gives row 3. A name that does not fit the
// pattern, or a number outside the rows, gives null, which the handlers take as nothing to do.
HistoryDataParts* HistoryScene::RowOf(Controls::Control* sender, const char* pattern) {
    if (sender == nullptr) return nullptr;
    int number = -1;
    if (std::sscanf(sender->m_name.c_str(), pattern, &number) != 1) return nullptr;
    return number >= 0 && number < kRowCount ? &m_rows[number] : nullptr;
}

void HistoryScene::OnVoiceDecided(Controls::Control* sender) {
    HistoryDataParts* row = RowOf(sender, kVoicePattern);
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (row == nullptr || row->m_voice.empty() || sound == nullptr) return;
    // One voice at a time: the previous replay is stopped before the next starts. The name is
    // remembered so that Finalize can stop it too.
    if (!m_playingVoice.empty()) sound->Stop(m_playingVoice);
    if (sound->Load(row->m_voice, Audio::SoundKindVoice, false, true)) sound->Play(row->m_voice, 0);
    m_playingVoice = row->m_voice;
}

// Once the box leaves the hidden state, the input handlers below stop passing events to the list
// until it is hidden again.
void HistoryScene::OnMonologueDecided(Controls::Control* sender) {
    HistoryDataParts* row = RowOf(sender, kMonologuePattern);
    if (row == nullptr || row->m_text.empty()) return;
    m_historyBox.SetText(row->m_text);
    m_historyBox.SetTransitionState(Objects::TextBox::kShowing);
}

// Puts the story back to the state saved with the record, then returns to the story scene. The
// managers, the slot and the parent scene are checked before anything is changed, so a record
// without a saved state leaves the backlog as it is.
void HistoryScene::OnReturnDecided(Controls::Control* sender) {
    HistoryDataParts* row = RowOf(sender, kReturnPattern);
    IO::SaveManager* saves = IO::SaveManager::instance;
    SceneManager* manager = SceneManager::instance;
    if (row == nullptr || saves == nullptr || DataBases() == nullptr || manager == nullptr) return;
    // Each record has its own slot, counted from the first history slot: record 8 uses
    // kFirstHistorySlot + 8.
    const int slot = IO::PlayDataSerializer::kFirstHistorySlot + row->m_recordIndex;
    SQLite::Connection& history = DataBases()->historyDataBase;
    if (!saves->CheckSlot(slot, history)) return;
    auto* story = dynamic_cast<ScenarioScene*>(m_pParent);
    if (story == nullptr) return;
    // Sounds of the point being left are released before the load, so that they do not run on into
    // the restored scene or take away what it starts.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->ReleaseAll();
    if (!saves->serializer.Load(slot, history, story)) return;
    // Loading changes the variable but not the gauge, which CreateTextBoxes reads only when the
    // boxes are made. It is therefore set here, after the load.
    if (auto* box = dynamic_cast<Objects::FennaFennaTextBox*>(story->GetCurrentTextBox())) {
        int affection = 0;
        if (Variable::VariableManager::instance != nullptr)
            Variable::VariableManager::instance->Variables().GetValue(kAffectionVariable, affection);
        box->SetLife(affection, 0, 0);
    }
    // Adds the marker that HistoryDataParts shows as a return point. It goes in before
    // SaveHistory.
    if (Scenario::HistoryManager::instance != nullptr)
        Scenario::HistoryManager::instance->AddRecord("", "", ScreenNames::kSceneBackRecord, "", 0);
    saves->SaveHistory(story);
    // Comes last, because nothing of this scene should be used once the change has been asked for.
    manager->ChangeScene(this, story);
}

// One routine for press, release and move: the member pointer selects the event, and the virtual
// call still reaches each class's own override. Layout, scrollbar and rows all receive the event;
// none of them can hold it back from the others.
void HistoryScene::PassMouse(void (Input::IMouseListener::*call)(const Input::Point&),
                             const Input::Point& point) {
    (m_layout.*call)(point);
    if (m_pScrollbar != nullptr) (static_cast<Input::IMouseListener*>(m_pScrollbar)->*call)(point);
    for (HistoryDataParts& row : m_rows) (static_cast<Input::IMouseListener&>(row).*call)(point);
}

// A click on the open box only closes it. While the box is moving in or out, the click is dropped,
// so it neither reverses the transition nor hits a button underneath.
void HistoryScene::OnLeftButtonDown(const Input::Point& point) {
    const int state = BoxState();
    if (state == Objects::TextBox::kShown)
        m_historyBox.SetTransitionState(Objects::TextBox::kHiding);
    else if (state == Objects::TextBox::kHidden)
        PassMouse(&Input::IMouseListener::OnLeftButtonDown, point);
}

// The release that follows a closing click finds the box still hiding, so it does not reach the
// list.
void HistoryScene::OnLeftButtonUp(const Input::Point& point) {
    if (BoxState() == Objects::TextBox::kHidden) PassMouse(&Input::IMouseListener::OnLeftButtonUp, point);
}

void HistoryScene::OnMouseMove(const Input::Point& point) {
    if (BoxState() == Objects::TextBox::kHidden) PassMouse(&Input::IMouseListener::OnMouseMove, point);
}

// With the box open, a right click closes just the box; the scene's usual reaction needs a hidden
// box.
void HistoryScene::OnRightButtonUp(const Input::Point& point) {
    const int state = BoxState();
    if (state == Objects::TextBox::kShown)
        m_historyBox.SetTransitionState(Objects::TextBox::kHiding);
    else if (state == Objects::TextBox::kHidden)
        Scene::OnRightButtonUp(point);
}

// Only the sign of delta counts: each event moves the list by one record, however large the value.
void HistoryScene::OnWheel(int delta) {
    if (BoxState() != Objects::TextBox::kHidden) return;
    if (delta > 0)
        ScrollTo(m_topIndex - 1);
    else if (delta < 0)
        ScrollTo(m_topIndex + 1);
}

void HistoryScene::Update() {
    m_layout.Update();
    for (HistoryDataParts& row : m_rows) row.Update();
    m_historyBox.Update();
    if (m_pBackground != nullptr) m_pBackground->Update();
}

// Drawn from back to front. The snapshot comes before ApplyCamera, so this scene's camera is not
// yet set for it, and the monologue box comes last to cover the rows.
void HistoryScene::Draw(Platform::GraphicsDevice* device) {
    if (m_pBackground != nullptr) m_pBackground->Draw();
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    for (HistoryDataParts& row : m_rows) row.Draw();
    m_historyBox.Draw();
}

// Stops a replayed voice so that it does not run on after the screen is gone. The snapshot pointer
// is cleared because the destructor deletes it as well.
void HistoryScene::Finalize() {
    if (!m_playingVoice.empty() && Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->Stop(m_playingVoice);
    m_layout.Finalize();
    m_objectManager.Terminate();
    for (HistoryDataParts& row : m_rows) row.Finalize();
    m_historyBox.Finalize();
    delete m_pBackground;
    m_pBackground = nullptr;
}

}  // namespace Scenes
