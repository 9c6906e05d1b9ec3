/*
 * Shows one event graphic at a time from rows of the game database, with a button layout drawn
 * over it. SetEvent must run first: it loads the layout, binds the buttons, reads the event's
 * picture rows and shows display 0. The arrows then go through ShowDisplay, which swaps the
 * picture boards, the voice regions and the arrow visibility together, so the three agree on the
 * current display. The click mode flag decides whether a left release is tested against the voice
 * regions, and whether a right release or a return leaves that mode or the screen. Changing the
 * display does not end click mode; the new display's regions simply take over.
 */
#include "engine/screens/SpecialEventGraphicViewScene.h"

#include <cstdint>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialEventGraphicViewScene> kRegistration(
    ScreenNames::kSpecialEventGraphicViewScene);

using Handler = Utility::Delegate<SpecialEventGraphicViewScene, Controls::Control>;

// A button's name in the layout and its four corners, listed in order round the outline. Plain
// bounding boxes would be ambiguous: those of "!_cgclick" (x 898 to 962, y 501 to 571) and
// "!_title" (x 932 to 989, y 482 to 550) overlap, though the slanted shapes lie side by side.
struct ButtonPolygon {
    const char* name;
    Input::Point points[4];
};
// The corner buttons lie askew over the picture's bottom right: each is hit by its own quadrilateral.
constexpr ButtonPolygon kButtonPolygons[] = {
    {"!_cgclick", {{898, 519}, {932, 501}, {962, 551}, {929, 571}}},
    {"!_title", {{932, 497}, {947, 482}, {989, 522}, {963, 550}}},
    {"!_back", {{946, 478}, {956, 462}, {1007, 489}, {991, 521}}},
    {"!_quit", {{960, 438}, {1016, 450}, {1008, 487}, {954, 460}}},
};

// Null while no database manager exists; the loaders then return early and leave their lists as
// they were.
SQLite::Connection* GameDataBase() {
    return IO::DataBaseManager::instance != nullptr ? &IO::DataBaseManager::instance->gameDataBase : nullptr;
}

void StopVoices() {
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->StopCategory(Audio::SoundKindVoice);
}

}  // namespace

SpecialEventGraphicViewScene::~SpecialEventGraphicViewScene() {
    DestroyPictures();
}

void SpecialEventGraphicViewScene::SetEvent(const std::string& eventName) {
    SetupCamera();
    // The layout has to be loaded before the buttons are bound and the arrows updated, since both
    // look their parts up by name in it.
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // Sets displayCount, which ShowDisplay checks first; with a count of 0 even display 0 sends
    // the viewer back to the parent scene.
    LoadPictures(eventName);
    BindViewerButtons();
    ShowDisplay(0);
}

void SpecialEventGraphicViewScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    pictures.clear();
    voiceRects.clear();
    DestroyPictures();
}

// The scene owns its boards, so each is released before the list is emptied. A repeated call finds
// an empty list and does nothing, which lets Finalize and the destructor both call it.
void SpecialEventGraphicViewScene::DestroyPictures() {
    for (Drawing::TextureBoard*& board : pictureBoards) Objects::ReleaseBoard(board);
    pictureBoards.clear();
}

void SpecialEventGraphicViewScene::LoadPictures(const std::string& eventName) {
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    SQLite::StatementPtr select = SQLite::Prepare(
        "select * from eventgraphicclick_info where eventname = ? order by display_order", *database);
    if (!select) {
        Debug::Log("CG viewer: the table eventgraphicclick_info cannot be read");
        return;
    }
    select->BindText(1, eventName);
    pictures.clear();
    while (select->Step()) {
        PictureRow row;
        // Columns are read by position from a "select *", so this depends on the table's column
        // order; column 0 is not used.
        select->GetColumnText(1, row.eventName);
        select->GetColumnText(2, row.imageFile);
        row.display = select->GetColumnInt(3);
        pictures.push_back(row);
    }
    // Counts displays, not rows, as several pictures may share one display: rows with
    // display_order 0, 0 and 1 give 2. ShowDisplay and the arrows treat displays as numbered from
    // 0 without gaps.
    SQLite::StatementPtr count = SQLite::Prepare(
        "SELECT count(distinct display_order) FROM eventgraphicclick_info where eventname = ?", *database);
    if (!count) return;
    count->BindText(1, eventName);
    displayCount = count->Step() ? count->GetColumnInt(0) : 0;
    if (displayCount == 0) Debug::Log("CG viewer: no pictures for %s", eventName.c_str());
}

void SpecialEventGraphicViewScene::LoadVoiceRects(const std::string& eventName, int display) {
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    SQLite::StatementPtr select = SQLite::Prepare(
        "select * from eventgraphicclick_rect where event_name = ? and display_order = ?", *database);
    if (!select) return;
    select->BindText(1, eventName);
    select->BindInt(2, display);
    voiceRects.clear();
    while (select->Step()) {
        VoiceRect rect;
        rect.left = select->GetColumnInt(2);
        rect.top = select->GetColumnInt(3);
        rect.width = select->GetColumnInt(4);
        rect.height = select->GetColumnInt(5);
        select->GetColumnText(6, rect.voice);
        voiceRects.push_back(rect);
    }
}

void SpecialEventGraphicViewScene::ShowDisplay(int display) {
    // Tested before anything is released, and followed by an immediate return, so that no member
    // is touched once the scene has been handed back.
    if (display >= displayCount) {
        if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
        return;
    }
    DestroyPictures();
    std::string eventName;
    for (const PictureRow& row : pictures) {
        if (row.display != display) continue;
        // Taken before the picture is loaded, so the display's voice regions are still found when
        // an image is missing; such an image is logged and skipped while the others are shown.
        eventName = row.eventName;
        Drawing::TextureBoard* board =
            Drawing::TextureBoardManager::instance != nullptr
                ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(
                      Objects::TextureFolder() + ScreenNames::kEventFolder + row.imageFile)
                : nullptr;
        if (board == nullptr) {
            Debug::Log("CG viewer: picture not found: %s", row.imageFile.c_str());
            continue;
        }
        board->m_x = 0;
        board->m_y = 0;
        board->m_scale = 1.0f;
        board->SetSourceRect(0, 0);
        pictureBoards.push_back(board);
    }
    currentDisplay = display;
    LoadVoiceRects(eventName, display);
    UpdateArrows();
}

void SpecialEventGraphicViewScene::BindViewerButtons() {
    if (auto* back = dynamic_cast<Controls::Button*>(m_layout.FindPart(kBackArrow))) {
        back->m_decideEffect = Controls::Button::kZoomEffect;
        back->AddHandler(Controls::Decided, new Handler(this, &SpecialEventGraphicViewScene::OnBack));
    }
    if (auto* next = dynamic_cast<Controls::Button*>(m_layout.FindPart(kNextArrow))) {
        next->m_decideEffect = Controls::Button::kZoomEffect;
        next->AddHandler(Controls::Decided, new Handler(this, &SpecialEventGraphicViewScene::OnNext));
    }
    if (auto* click = dynamic_cast<Controls::Button*>(m_layout.FindPart(kClickButton))) {
        click->m_visible = 1;
        click->m_decideEffect = Controls::Button::kZoomEffect;
        click->AddHandler(Controls::Decided, new Handler(this, &SpecialEventGraphicViewScene::OnCgClick));
    }
    // The cast yields null for a part that is absent or not a button, so a layout without one of
    // these names just goes without that region.
    for (const ButtonPolygon& polygon : kButtonPolygons)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(polygon.name)))
            button->SetRegion(polygon.points, 4);
}

// The back arrow hides on display 0 and the next arrow on the last one: with 3 displays, next
// disappears at display 2, because 2 + 1 equals the count.
void SpecialEventGraphicViewScene::UpdateArrows() {
    if (Objects::Object* back = m_layout.FindPart(kBackArrow)) back->m_visible = currentDisplay != 0 ? 1 : 0;
    if (Objects::Object* next = m_layout.FindPart(kNextArrow))
        next->m_visible = displayCount != currentDisplay + 1 ? 1 : 0;
}

// Left and top edges count as inside, right and bottom do not: left 100 with width 50 covers x 100
// to 149. The sums are made in 64 bits so that large values cannot overflow. Where regions
// overlap, the first one loaded wins. The result points into voiceRects and is valid only until
// that list is next changed.
const SpecialEventGraphicViewScene::VoiceRect* SpecialEventGraphicViewScene::HitVoiceRect(
    const Input::Point& point) const {
    for (const VoiceRect& rect : voiceRects)
        if (point.x >= rect.left && point.x < int64_t{rect.left} + rect.width && point.y >= rect.top &&
            point.y < int64_t{rect.top} + rect.height)
            return &rect;
    return nullptr;
}

void SpecialEventGraphicViewScene::OnBack(Controls::Control*) {
    if (currentDisplay == 0) return;
    StopVoices();
    ShowDisplay(currentDisplay - 1);
}

void SpecialEventGraphicViewScene::OnNext(Controls::Control*) {
    // Keeps the handler from running past the last display, where ShowDisplay would leave the
    // viewer.
    if (displayCount == currentDisplay + 1) return;
    StopVoices();
    ShowDisplay(currentDisplay + 1);
}

void SpecialEventGraphicViewScene::OnCgClick(Controls::Control*) {
    if (clickMode != 0) return;
    clickMode = 1;
    // The button stays disabled for as long as click mode lasts; LeaveClickMode enables it again
    // and restarts the music stopped here.
    if (auto* click = dynamic_cast<Controls::Button*>(m_layout.FindPart(kClickButton))) click->m_enabled = 0;
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->StopCategory(Audio::SoundKindBgm);
}

void SpecialEventGraphicViewScene::LeaveClickMode() {
    clickMode = 0;
    if (auto* click = dynamic_cast<Controls::Button*>(m_layout.FindPart(kClickButton))) click->m_enabled = 1;
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
}

// Works in two stages: in click mode the first call only ends that mode, and the next one leaves
// the screen and silences any voice still playing.
void SpecialEventGraphicViewScene::ReturnToParent() {
    if (clickMode != 0) {
        LeaveClickMode();
        return;
    }
    if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
    StopVoices();
}

void SpecialEventGraphicViewScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    // Pictures come first so that the layout's buttons lie on top of them.
    for (Drawing::TextureBoard* board : pictureBoards) board->Draw();
    m_layout.Draw();
}

void SpecialEventGraphicViewScene::OnLeftButtonUp(const Input::Point& point) {
    if (clickMode != 0)
        if (const VoiceRect* rect = HitVoiceRect(point))
            if (Audio::SoundManager* sound = Audio::SoundManager::instance) {
                // Earlier voices are unloaded first, so a new click replaces the line being
                // spoken.
                sound->UnloadCategory(Audio::SoundKindVoice);
                if (sound->Load(rect->voice, Audio::SoundKindVoice, false, true))
                    sound->Play(rect->voice, 0);
                else
                    Debug::Log("CG viewer: voice not found: %s", rect->voice.c_str());
            }
    // The layout receives the release even when a voice region was hit, so its buttons keep
    // working in click mode.
    m_layout.OnLeftButtonUp(point);
}

void SpecialEventGraphicViewScene::OnRightButtonUp(const Input::Point& point) {
    if (clickMode != 0) {
        LeaveClickMode();
        return;
    }
    Scene::OnRightButtonUp(point);
}

void SpecialEventGraphicViewScene::OnMouseMove(const Input::Point& point) {
    // The hand appears only where a click would speak, using the same hit test as OnLeftButtonUp.
    Input::MouseDecorater::Ask(clickMode != 0 && HitVoiceRect(point) != nullptr
                                   ? Input::MouseDecorater::Hand
                                   : Input::MouseDecorater::Arrow);
    m_layout.OnMouseMove(point);
}

}  // namespace Scenes
