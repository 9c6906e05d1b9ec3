/*
 * Loads the rows of one event, shows them display by display, and moves pictures and click regions
 * together while panning. Setup reads the rows once; ShowDisplay then picks those of one display,
 * creates their boards, reads the regions and works out the pan stops. m_mode decides what input
 * does: view mode steps displays or starts a pan, click mode plays voices, and Panning ignores the
 * mouse until Update reaches the target stop. Positions are derived from the stored places plus
 * one shared offset, so the database values themselves are never changed.
 */
#include "engine/screens/EventGraphicScene.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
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

const SceneRegistration<EventGraphicScene> kRegistration(ScreenNames::kEventGraphicScene);

using Handler = Utility::Delegate<EventGraphicScene, Controls::Control>;

constexpr const char* kCloseButton = "sp_graphic_click_x";
constexpr const char* kIconButton = "sp_graphic_click_icon";
constexpr const char* kUpButton = "sp_graphic_click_up";
constexpr const char* kDownButton = "sp_graphic_click_down";
constexpr const char* kLeftButton = "sp_graphic_click_left";
constexpr const char* kRightButton = "sp_graphic_click_right";

// ReadInfoRows takes the columns by position (1 event name, 2 image, 3 display, 4 to 7 the place),
// so a change of the table's column order must be matched there.
constexpr const char* kInfoQuery =
    "select * from eventgraphicclick_info where eventname = ? order by display_order";
// A display can have several pictures, hence distinct: rows with orders 0, 0, 1 count as 2
// displays. ShowDisplay compares display numbers with this count, so the orders have to run from 0
// without gaps.
constexpr const char* kCountQuery =
    "SELECT count(distinct display_order) FROM eventgraphicclick_info where eventname = ?";
// Read by position as well: 1 event name, 2 to 5 the area, 6 the voice.
constexpr const char* kRectQuery =
    "select * from eventgraphicclick_rect where event_name = ? and display_order = ?";

SQLite::Connection* GameDataBase() {
    return IO::DataBaseManager::instance != nullptr ? &IO::DataBaseManager::instance->gameDataBase : nullptr;
}

void ScreenSize(int* width, int* height) {
    *width = 1024;
    *height = 576;
    if (const Setting::SettingManager* settings = Setting::SettingManager::instance) {
        *width = settings->System.Window.Size.Width;
        *height = settings->System.Window.Size.Height;
    }
}

// Positions and sizes come from the game database: sums are taken wide, so that no value overflows.
using Wide = int64_t;

// Clamps instead of wrapping, so a huge sum ends at the nearest int limit and keeps its sign.
int Narrow(Wide value) {
    return static_cast<int>(
        std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Left and top edges belong to the rectangle, right and bottom ones do not, so neighbours that
// touch never both match. A width or height of zero or less holds no point.
bool Contains(const EventGraphicScene::Rect& rect, const Input::Point& point) {
    return point.x >= rect.x && point.x < Wide{rect.x} + rect.width && point.y >= rect.y &&
           point.y < Wide{rect.y} + rect.height;
}

std::string ColumnText(SQLite::PreparedStatement& statement, int column) {
    std::string text;
    statement.GetColumnText(column, text);
    return text;
}

}  // namespace

// ---- the arithmetic ----

std::optional<EventGraphicScene::PanStops> EventGraphicScene::ComputePanStops(
    const std::vector<Rect>& pictures, int screenWidth, int screenHeight) {
    if (pictures.empty()) return std::nullopt;
    PanStops pan;
    // The default result has the axis NoPan and all stops at zero.
    if (pictures.size() == 1) return pan;
    Wide right = Wide{pictures.front().x} + pictures.front().width;
    Wide bottom = Wide{pictures.front().y} + pictures.front().height;
    Wide left = 0;
    Wide top = 0;
    for (const Rect& picture : pictures) {
        // Example on a 1024 × 576 screen: two pictures 1024 wide at x = 0 and x = 1024 give right
        // = 2048 and left = 0. The x stops become 0, (2048 - 1024 - 0) / -2 = -512 and 1024 - 2048
        // = -1024.
        right = std::max(right, Wide{picture.x} + picture.width);
        bottom = std::max(bottom, Wide{picture.y} + picture.height);
        left = std::min<Wide>(left, picture.x);
        top = std::min<Wide>(top, picture.y);
    }
    // The middle stop centres the whole display; C++ division truncates toward zero as intended.
    pan.stops[0] = {Narrow(left), Narrow(top)};
    pan.stops[1] = {Narrow((right - screenWidth - left) / -2), Narrow((bottom - screenHeight - top) / -2)};
    pan.stops[2] = {Narrow(screenWidth - right), Narrow(screenHeight - bottom)};
    // Only one axis is ever chosen. A display that exceeds the screen both ways pans horizontally.
    pan.axis = right > screenWidth ? Horizontal : bottom > screenHeight ? Vertical : NoPan;
    return pan;
}

std::optional<int> EventGraphicScene::StepStop(int current, int step) {
    const int target = current + step;
    if (target < 0 || target > 2) return std::nullopt;
    return target;
}

const EventGraphicScene::ClickRect* EventGraphicScene::RegionAt(const std::vector<ClickRect>& regions,
                                                                const Input::Point& point,
                                                                const Input::Point& offset) {
    // Where regions overlap, the earlier one in the list wins. The pointer returned refers into
    // the list and is lost once ReadClickRects refills it.
    for (const ClickRect& region : regions) {
        // An area at x = 1500 with the offset -1024 is tested at x = 476, where its picture is
        // drawn.
        const Rect moved{Narrow(Wide{region.area.x} + offset.x), Narrow(Wide{region.area.y} + offset.y),
                         region.area.width, region.area.height};
        if (Contains(moved, point)) return &region;
    }
    return nullptr;
}

// The axis is checked as well as the index, because m_stops can still hold the values of an
// earlier display when the current one does not pan.
int EventGraphicScene::StopCoordinate(int stop) const {
    if (stop < 0 || stop > 2) return 0;
    if (m_panAxis == Horizontal) return m_stops[stop].x;
    if (m_panAxis == Vertical) return m_stops[stop].y;
    return 0;
}

// ---- set-up and the displays ----

EventGraphicScene::~EventGraphicScene() {
    // Covers a scene destroyed without Finalize; after Finalize the list is already empty.
    DestroyPictures();
}

void EventGraphicScene::Setup(const std::string& eventName, int displayIndex) {
    SetupCamera();
    m_layout.Load(ScreenNames::kEventGraphicLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // ShowDisplay depends on the rows and the display count, so they have to be read first.
    ReadInfoRows(eventName);

    const struct {
        const char* name;
        void (EventGraphicScene::*handler)(Controls::Control*);
    } bindings[] = {{kCloseButton, &EventGraphicScene::OnCloseDecided},
                    {kIconButton, &EventGraphicScene::OnIconDecided},
                    {kUpButton, &EventGraphicScene::OnUpDecided},
                    {kDownButton, &EventGraphicScene::OnDownDecided},
                    {kLeftButton, &EventGraphicScene::OnLeftDecided},
                    {kRightButton, &EventGraphicScene::OnRightDecided}};
    for (const auto& binding : bindings)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(binding.name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, binding.handler));
        }
    ShowDisplay(displayIndex);
    // m_mode is still Unset while ShowDisplay runs for the first time, and RefreshButtons does
    // nothing then. This change of mode is what first sets the buttons, using the axis and regions
    // just found.
    SetMode(ViewMode);
}

void EventGraphicScene::ReadInfoRows(const std::string& eventName) {
    // Cleared before the database is looked up, so a failure leaves no rows and a count of 0, and
    // ShowDisplay then finds nothing to show.
    m_infoRows.clear();
    m_displayCount = 0;
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    if (SQLite::StatementPtr rows = SQLite::Prepare(kInfoQuery, *database); rows != nullptr) {
        rows->BindText(1, eventName);
        while (rows->Step()) {
            InfoRow row;
            row.eventName = ColumnText(*rows, 1);
            row.imageFile = ColumnText(*rows, 2);
            row.displayOrder = rows->GetColumnInt(3);
            row.place = {rows->GetColumnInt(4), rows->GetColumnInt(5), rows->GetColumnInt(6),
                         rows->GetColumnInt(7)};
            m_infoRows.push_back(std::move(row));
        }
    }
    if (SQLite::StatementPtr count = SQLite::Prepare(kCountQuery, *database); count != nullptr) {
        count->BindText(1, eventName);
        if (count->Step()) m_displayCount = count->GetColumnInt(0);
    }
}

void EventGraphicScene::ReadClickRects(const std::string& eventName, int display) {
    // The old regions go first: if the query fails the display has none, and RefreshButtons hides
    // the icon.
    m_clickRects.clear();
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    SQLite::StatementPtr rects = SQLite::Prepare(kRectQuery, *database);
    if (rects == nullptr) return;
    rects->BindText(1, eventName);
    rects->BindInt(2, display);
    while (rects->Step())
        m_clickRects.push_back(
            {ColumnText(*rects, 1),
             {rects->GetColumnInt(2), rects->GetColumnInt(3), rects->GetColumnInt(4), rects->GetColumnInt(5)},
             ColumnText(*rects, 6)});
}

void EventGraphicScene::DestroyPictures() {
    for (Picture& picture : m_images) Objects::ReleaseBoard(picture.board);
    m_images.clear();
}

void EventGraphicScene::ShowDisplay(int n) {
    // With 2 displays, a step from display 1 asks for 2 and ends here. The current pictures stay
    // in place, as nothing has been released yet.
    if (n >= m_displayCount) {
        // While the opener sets the viewer up it is not its parent yet: the viewer then opens empty.
        if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
        return;
    }
    DestroyPictures();
    std::string eventName;
    std::vector<Rect> places;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    for (const InfoRow& row : m_infoRows) {
        if (row.displayOrder != n) continue;
        // Taken before the image is loaded, so the display keeps its regions even if none of its
        // pictures can be read.
        eventName = row.eventName;
        Drawing::TextureBoard* board =
            boards != nullptr ? boards->CreateBoardFromImage(Objects::TextureFolder() +
                                                             ScreenNames::kEventFolder + row.imageFile)
                              : nullptr;
        if (board == nullptr) continue;  // a picture that cannot be read is left out
        board->m_pVertex->m_width = row.place.width;
        board->m_pVertex->m_height = row.place.height;
        board->SetSourceRect(0, 0);
        m_images.push_back({board, row.place.x, row.place.y});
        // Only pictures that were loaded are added, so one left out does not widen the range to
        // pan over.
        places.push_back(row.place);
    }
    m_displayIndex = n;
    ReadClickRects(eventName, n);

    // Reset first, because a display without pictures yields no stops and would otherwise keep the
    // previous display's axis.
    m_panAxis = NoPan;
    m_stopIndex = 1;
    int width = 0, height = 0;
    ScreenSize(&width, &height);
    if (const std::optional<PanStops> pan = ComputePanStops(places, width, height)) {
        m_panAxis = pan->axis;
        m_stops = pan->stops;
    }
    // Needs the new axis for the arrows and the new regions for the icon, so it follows both.
    RefreshButtons();
    m_stopIndex = 1;
    // A display that pans opens at its middle stop, for the 2048 pixel example at -512; any other
    // opens at 0.
    m_panOffset = StopOffset();
}

// The other coordinate stays 0, so the pictures move along the pan axis alone.
Input::Point EventGraphicScene::StopOffset() const {
    const int coordinate = StopCoordinate(m_stopIndex);
    return {m_panAxis == Horizontal ? coordinate : 0, m_panAxis == Vertical ? coordinate : 0};
}

// ---- modes and buttons ----

void EventGraphicScene::SetMode(int mode) {
    // Asking for the current mode changes nothing, and a voice that is playing goes on. A real
    // change ends it.
    if (mode == m_mode) return;
    m_mode = mode;
    RefreshButtons();
    UnloadPlayingVoice();
}

void EventGraphicScene::SetButtonVisible(const char* name, int visible, int alpha) {
    Objects::Object* part = m_layout.FindPart(name);
    if (part == nullptr) return;
    part->m_visible = visible;
    // The default alpha of -1 leaves the part's alpha as it is.
    if (alpha >= 0) part->m_alpha = alpha;
}

// Has no branch for Unset and Panning: during a pan the buttons keep the state they had in view
// mode.
void EventGraphicScene::RefreshButtons() {
    if (m_mode == ClickMode) {
        SetButtonVisible(kCloseButton, 1);
        for (const char* name : {kIconButton, kUpButton, kDownButton, kLeftButton, kRightButton})
            SetButtonVisible(name, 0);
    } else if (m_mode == ViewMode) {
        SetButtonVisible(kCloseButton, 0);
        SetButtonVisible(kUpButton, m_panAxis == Vertical ? 1 : 0);
        SetButtonVisible(kDownButton, m_panAxis == Vertical ? 1 : 0);
        SetButtonVisible(kLeftButton, m_panAxis == Horizontal ? 1 : 0);
        SetButtonVisible(kRightButton, m_panAxis == Horizontal ? 1 : 0);
        const bool regions = !m_clickRects.empty();
        SetButtonVisible(kIconButton, regions ? 1 : 0, regions ? 255 : 0);
    }
}

// Hidden buttons are passed over, so their area acts as part of the picture. Only a visible value
// of exactly 1 counts.
bool EventGraphicScene::OnVisibleButton(const Input::Point& point) const {
    for (const char* name : ScreenNames::kEventGraphicButtons) {
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name));
        if (button == nullptr || button->m_visible != 1) continue;
        const Rect area{static_cast<int>(button->m_x), static_cast<int>(button->m_y), button->GetWidth(),
                        button->GetHeight()};
        if (Contains(area, point)) return true;
    }
    return false;
}

void EventGraphicScene::StartPan(int step) {
    const std::optional<int> target = StepStop(m_stopIndex, step);
    // At either end the arrow does nothing: from stop 2 a step of +1 would ask for 3.
    if (!target) return;
    // The curve covers the distance between the stops, not the target itself: from -512 to -1024
    // it runs to -512, and Update adds the starting stop.
    m_panCurve.Initialize(Utility::IncrementCalculator::EaseOut,
                          static_cast<float>(Wide{StopCoordinate(*target)} - StopCoordinate(m_stopIndex)),
                          kPanFrames);
    m_panFrom = m_stopIndex;
    m_panTo = *target;
    m_panFrame = 0;
    // Set directly and not through SetMode, which would also unload the voice. m_stopIndex keeps
    // the old stop until the pan is over.
    m_mode = Panning;
}

void EventGraphicScene::OnCloseDecided(Controls::Control*) {
    // Opened from the story, the viewer closes as a whole; otherwise the button only leaves click
    // mode and the display stays.
    if (m_openedFromStory == 1) {
        if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
    } else {
        SetMode(ViewMode);
    }
}

void EventGraphicScene::OnIconDecided(Controls::Control*) {
    SetMode(ClickMode);
}

// Up and left step toward stop 0, the top or left end; down and right step toward stop 2. Each
// handler checks the axis itself and does not rely on its button being hidden.
void EventGraphicScene::OnUpDecided(Controls::Control*) {
    if (m_panAxis == Vertical) StartPan(-1);
}

void EventGraphicScene::OnDownDecided(Controls::Control*) {
    if (m_panAxis == Vertical) StartPan(+1);
}

void EventGraphicScene::OnLeftDecided(Controls::Control*) {
    if (m_panAxis == Horizontal) StartPan(-1);
}

void EventGraphicScene::OnRightDecided(Controls::Control*) {
    if (m_panAxis == Horizontal) StartPan(+1);
}

// ---- voices ----

void EventGraphicScene::UnloadPlayingVoice() {
    // An empty name means that no voice is held, so repeated calls, such as from SetMode and then
    // Finalize, do nothing more.
    if (m_playingVoice.empty()) return;
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->Unload(m_playingVoice);
    m_playingVoice.clear();
}

void EventGraphicScene::PlayVoice(const std::string& voice) {
    // Unloading first keeps at most one voice at a time. A region without a voice still ends the
    // previous one.
    UnloadPlayingVoice();
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (sound == nullptr || voice.empty()) return;
    if (sound->Load(voice, Audio::SoundKindVoice, false, true)) sound->Play(voice, 0);
    m_playingVoice = voice;
}

// ---- the frame ----

void EventGraphicScene::Update() {
    if (m_mode == Panning && m_panAxis != NoPan) {
        // Calculated anew from the starting stop in every frame, so rounding does not add up over
        // the pan.
        int coordinate =
            Narrow(static_cast<Wide>(m_panCurve.GetValue(m_panFrame)) + StopCoordinate(m_panFrom));
        ++m_panFrame;
        // Frames 0 to 29 follow the curve; the 31st update passes kPanFrames and writes the exact
        // target, whatever the curve has rounded to. Only then does the target become the current
        // stop and the mouse work again.
        if (m_panFrame > kPanFrames) {
            coordinate = StopCoordinate(m_panTo);
            m_mode = ViewMode;
            m_stopIndex = m_panTo;
        }
        (m_panAxis == Horizontal ? m_panOffset.x : m_panOffset.y) = coordinate;
    }
    for (Picture& picture : m_images) {
        // The offset is added to the stored place and not to the board's last position, which
        // would make the pictures drift.
        picture.board->m_x = Narrow(Wide{picture.x} + m_panOffset.x);
        picture.board->m_y = Narrow(Wide{picture.y} + m_panOffset.y);
    }
    m_layout.Update();
}

void EventGraphicScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    // Pictures are drawn in row order, later ones over earlier ones, and the layout with its
    // buttons comes on top.
    for (Picture& picture : m_images) picture.board->Draw();
    m_layout.Draw();
}

void EventGraphicScene::OnLeftButtonUp(const Input::Point& point) {
    // A click during a pan is dropped, so neither the display nor the target stop can change
    // halfway.
    if (m_mode == Panning) return;
    m_layout.OnLeftButtonUp(point);
    // A click on a visible button belongs to that button; it neither steps to the next display nor
    // plays a region beneath it.
    if (OnVisibleButton(point)) return;
    if (m_mode == ViewMode) {
        ShowDisplay(m_displayIndex + 1);
    } else if (m_mode == ClickMode) {
        // Outside a pan StopOffset equals the offset the pictures are drawn with, so the regions
        // lie where they are seen.
        if (const ClickRect* region = RegionAt(m_clickRects, point, StopOffset())) PlayVoice(region->voice);
    }
}

void EventGraphicScene::OnRightButtonUp(const Input::Point& point) {
    if (m_mode == Panning) return;
    Scene::OnRightButtonUp(point);
    // Leaves click mode only in a viewer not opened from the story; there the right button changes
    // no mode.
    if (m_mode == ClickMode && m_openedFromStory == 0) SetMode(ViewMode);
}

void EventGraphicScene::OnMouseMove(const Input::Point& point) {
    if (m_mode == Panning) return;
    m_layout.OnMouseMove(point);
    // The hand cursor is asked for over regions only in click mode, the one mode in which they
    // respond.
    if (m_mode != ClickMode) return;
    if (RegionAt(m_clickRects, point, StopOffset()) != nullptr)
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
}

void EventGraphicScene::Finalize() {
    // Boards and voice are released here and their records emptied, so the destructor finds no
    // picture to release a second time.
    m_layout.Finalize();
    m_objectManager.Terminate();
    m_infoRows.clear();
    m_clickRects.clear();
    DestroyPictures();
    UnloadPlayingVoice();
}

}  // namespace Scenes
