/*
 * Plays the game's music on demand and shows which track runs, how long it is and how far it has
 * got. LoadTracks fills m_tracks, where index k belongs to the title button numbered k + 1. The
 * button handlers set m_currentTrack (-1 for none) and m_playState; Update reads both each frame,
 * first in CheckTrackEnd, which notices that a track was released at its end, then in
 * UpdatePosition. Starting, pausing and unloading act on the whole music category, so LoadTrack
 * empties it before it loads the next track.
 */
#include "engine/screens/SpecialSoundScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialSoundScene> kRegistration(ScreenNames::kSpecialSoundScene);

using Handler = Utility::Delegate<SpecialSoundScene, Controls::Control>;

// The order decides which title button a track gets. The brackets are needed because index is an
// SQL keyword.
constexpr const char* kTrackQuery = "select * from special_sound order by [index]";

Audio::SoundManager* Sounds() {
    return Audio::SoundManager::instance;
}

// Takes a pointer to member, so the strip and the digits can share it. Without a settings manager
// the cell is (0, 0).
Input::Point SettingCell(const Setting::SettingPoint Setting::SpecialSetting::*point) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return {0, 0};
    const Setting::SettingPoint& cell = settings->Special.*point;
    return {cell.X, cell.Y};
}

}  // namespace

std::array<std::string, 2> SpecialSoundScene::CounterTexts(double milliseconds) {
    // Lengths and positions come from the sound; anything odd shows as 00:00.
    const double clamped = std::isfinite(milliseconds) ? std::clamp(milliseconds, 0.0, 4.0e12) : 0.0;
    // The bound above keeps this cast within range. Parts of a second are dropped: 125999 ms is
    // 125 s, shown as "02" and "05".
    const int64_t total = static_cast<int64_t>(clamped) / 1000;
    char minutes[24];
    char seconds[8];
    std::snprintf(minutes, sizeof minutes, "%02lld", static_cast<long long>(total / 60));
    std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(total % 60));
    // The format pads to at least two characters, so taking two is always possible; ShowDigits has
    // one place for tens and one for units.
    return {std::string(minutes, 2), std::string(seconds, 2)};
}

// ---- set-up ----

void SpecialSoundScene::Initialize() {
    SetupCamera();
    m_layout.Load(ScreenNames::kSoundRoomLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // Must come before BindSoundButtons, which takes the polygons from m_tracks and hides the
    // title buttons beyond its size.
    LoadTracks();
    BindSoundButtons();
    // The menu's music stops; it stays loaded until a track is chosen.
    if (Audio::SoundManager* sounds = Sounds()) sounds->StopCategory(Audio::SoundKindBgm);
    // The calls from here on find their parts by name, so they need the loaded layout.
    ResetCounters();
    SetPlayState(Stopped);
    m_currentTrack = -1;
}

std::vector<SpecialSoundScene::Track> SpecialSoundScene::ReadTracks(SQLite::Connection& gameDataBase,
                                                                    bool* readable) {
    std::vector<Track> tracks;
    SQLite::StatementPtr rows = SQLite::Prepare(kTrackQuery, gameDataBase);
    // Lets the caller tell an empty table from one that cannot be read, as both return no tracks.
    // The pointer may be null.
    if (readable != nullptr) *readable = rows != nullptr;
    if (rows == nullptr) return tracks;
    while (rows->Step()) {
        Track track;
        std::string name;
        rows->GetColumnText(1, name);
        // This trimmed name is the key for every later call to the sound manager. An empty one
        // makes the track count as having nothing to play.
        track.bgmName = Utility::Trim(name);
        track.stripCell = {rows->GetColumnInt(2), rows->GetColumnInt(3)};
        // Four corners as x, y pairs: corner 0 is in columns 4 and 5, corner 3 in columns 10 and
        // 11.
        for (int i = 0; i < 4; ++i)
            track.polygon[static_cast<size_t>(i)] = {rows->GetColumnInt(4 + 2 * i),
                                                     rows->GetColumnInt(5 + 2 * i)};
        tracks.push_back(std::move(track));
    }
    return tracks;
}

void SpecialSoundScene::LoadTracks() {
    // Stays false without a database manager, so that case is logged like an unreadable table.
    bool readable = false;
    m_tracks.clear();
    if (IO::DataBaseManager::instance != nullptr)
        m_tracks = ReadTracks(IO::DataBaseManager::instance->gameDataBase, &readable);
    if (!readable) Debug::Log("music room: the track table cannot be read");
}

void SpecialSoundScene::BindSoundButtons() {
    char name[32];
    int missing = 0;
    for (size_t k = 0; k < m_tracks.size(); ++k) {
        std::snprintf(name, sizeof name, ScreenNames::kSoundRoomTitle, static_cast<int>(k + 1));
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name));
        if (button == nullptr) {
            // Only counted here, so that many missing buttons make one log line. The track keeps
            // its index, and later tracks still match their numbers.
            ++missing;
            continue;
        }
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->SetRegion(m_tracks[k].polygon.data(), static_cast<int>(m_tracks[k].polygon.size()));
        button->AddHandler(Controls::Decided, new Handler(this, &SpecialSoundScene::OnTitleDecided));
    }
    if (missing > 0) Debug::Log("music room: %d tracks have no title button", missing);
    // Title buttons beyond the table have nothing to play.
    for (size_t k = m_tracks.size() + 1;; ++k) {
        std::snprintf(name, sizeof name, ScreenNames::kSoundRoomTitle, static_cast<int>(k));
        Objects::Object* extra = m_layout.FindPart(name);
        // The loop has no other end: with 20 tracks it hides number 21, 22 and so on up to the
        // first number the layout lacks. Title parts must therefore be numbered without a gap.
        if (extra == nullptr) break;
        extra->m_visible = 0;
    }

    // Pairs each button with its handler, so all three are bound by the same loop.
    const struct {
        const char* name;
        void (SpecialSoundScene::*handler)(Controls::Control*);
    } transport[] = {{ScreenNames::kSoundRoomPlay, &SpecialSoundScene::OnPlay},
                     {ScreenNames::kSoundRoomStop, &SpecialSoundScene::OnStop},
                     {ScreenNames::kSoundRoomPause, &SpecialSoundScene::OnPause}};
    for (const auto& entry : transport)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(entry.name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, entry.handler));
        }
}

std::string SpecialSoundScene::TrackName(int index) const {
    // Also covers -1, the value for "no track". Callers read the empty name as nothing to load,
    // measure or check.
    if (index < 0 || index >= static_cast<int>(m_tracks.size())) return {};
    return m_tracks[static_cast<size_t>(index)].bgmName;
}

// ---- what the screen shows ----

void SpecialSoundScene::SetPlayState(int state) {
    // The order is tied to the values of the play states through names[state - 1]: state 1 lights
    // the first name, state 3 the third. Change both together.
    const char* const names[] = {ScreenNames::kSoundRoomPlay, ScreenNames::kSoundRoomStop,
                                 ScreenNames::kSoundRoomPause};
    // All lit buttons are cleared before the new one is set, so at most one stays selected.
    for (const char* name : names)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name));
            button && button->m_selected)
            button->Unselect();
    m_playState = state;
    if (state >= Playing && state <= Paused)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(names[state - 1])))
            button->m_selected = 1;
}

// Clears every selected title and then marks the given one; null just clears.
void SpecialSoundScene::SelectTitle(Controls::Button* selected) {
    char name[32];
    for (size_t k = 1; k <= m_tracks.size(); ++k) {
        std::snprintf(name, sizeof name, ScreenNames::kSoundRoomTitle, static_cast<int>(k));
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name));
            button && button->m_selected)
            button->Unselect();
    }
    if (selected != nullptr) selected->m_selected = 1;
}

void SpecialSoundScene::ShowStripCell(const Input::Point& cell) {
    auto* strip = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(ScreenNames::kSoundRoomStrip));
    if (strip != nullptr && strip->m_pBoard != nullptr) strip->m_pBoard->SetSourceRect(cell.x, cell.y);
}

// The two parts are named by the prefix followed by 10 and 1, for tens and units.
void SpecialSoundScene::ShowDigits(const char* prefix, const std::string& digits) {
    const Input::Point origin = SettingCell(&Setting::SpecialSetting::SoundNumberUV);
    const int places[] = {10, 1};
    for (size_t i = 0; i < 2; ++i) {
        const std::string name = prefix + std::to_string(places[i]);
        auto* part = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(name));
        if (part == nullptr || part->m_pBoard == nullptr) continue;
        // A missing or odd character shows as 0, so the digit stays within the ten cells of the
        // strip.
        const char letter = i < digits.size() ? digits[i] : '0';
        const int digit = letter >= '0' && letter <= '9' ? letter - '0' : 0;
        // The digits stand side by side from the origin, each as wide as the part: with origin x
        // 100 and width 20, a 7 starts at 100 + 7 * 20 = 240.
        part->m_pBoard->SetSourceRect(origin.x + digit * part->GetWidth(), origin.y);
    }
}

void SpecialSoundScene::ShowTime(const char* minutePrefix, const char* secondPrefix, double milliseconds) {
    const std::array<std::string, 2> texts = CounterTexts(milliseconds);
    ShowDigits(minutePrefix, texts[0]);
    ShowDigits(secondPrefix, texts[1]);
}

void SpecialSoundScene::ResetCounters() {
    ShowStripCell(SettingCell(&Setting::SpecialSetting::SoundTitleUV));
    ShowTime(ScreenNames::kSoundRoomLengthMinutes, ScreenNames::kSoundRoomLengthSeconds, 0);
    ShowTime(ScreenNames::kSoundRoomPositionMinutes, ScreenNames::kSoundRoomPositionSeconds, 0);
}

// Called after LoadTrack and after m_currentTrack is set, since it asks for that track's length by
// name. Without a track or a sound manager the digits stay as they are.
void SpecialSoundScene::ShowLength() {
    const std::string name = TrackName(m_currentTrack);
    Audio::SoundManager* sounds = Sounds();
    if (name.empty() || sounds == nullptr) return;
    ShowTime(ScreenNames::kSoundRoomLengthMinutes, ScreenNames::kSoundRoomLengthSeconds,
             sounds->GetLength(name));
}

// ---- playing ----

void SpecialSoundScene::LoadTrack(int index) {
    Audio::SoundManager* sounds = Sounds();
    const std::string name = TrackName(index);
    if (sounds == nullptr) return;
    // Unloads before the name is tested, so choosing a track with an empty name still silences the
    // last one. CheckTrackEnd then finds nothing to play and returns the room to stopped.
    sounds->UnloadCategory(Audio::SoundKindBgm);
    if (name.empty()) return;
    // Once through, loop points ignored, and released at its end, which is how the room sees the end.
    sounds->Load(name, Audio::SoundKindBgm, true, true);
}

void SpecialSoundScene::PlayTrack(int index) {
    // OnStop and CheckTrackEnd leave -1 behind, so nothing is loaded until a title is chosen
    // again.
    if (index < 0 || index >= static_cast<int>(m_tracks.size())) return;
    // Must be read before SetPlayState changes it. A paused track is still loaded and goes on
    // where it was; loading it again would start it from the beginning.
    if (m_playState != Paused) LoadTrack(index);
    SetPlayState(Playing);
    if (Audio::SoundManager* sounds = Sounds()) sounds->ResumeCategory(Audio::SoundKindBgm, 1);
    ShowLength();
}

void SpecialSoundScene::OnTitleDecided(Controls::Control* sender) {
    int number = 0;
    // The number comes from the button's name through the same pattern that BindSoundButtons used
    // to find it.
    if (sender == nullptr || std::sscanf(sender->m_name.c_str(), ScreenNames::kSoundRoomTitle, &number) != 1)
        return;
    const int index = number - 1;
    if (index < 0 || index >= static_cast<int>(m_tracks.size())) return;
    ShowStripCell(m_tracks[static_cast<size_t>(index)].stripCell);
    // Set before ShowLength below, which takes its track from here.
    m_currentTrack = index;
    SelectTitle(dynamic_cast<Controls::Button*>(sender));
    // A chosen title always starts from its beginning, also over a paused one.
    LoadTrack(index);
    SetPlayState(Playing);
    if (Audio::SoundManager* sounds = Sounds()) sounds->ResumeCategory(Audio::SoundKindBgm, 1);
    ShowLength();
}

void SpecialSoundScene::OnPlay(Controls::Control*) {
    PlayTrack(m_currentTrack);
    SetPlayState(Playing);
}

// Forgets the track and clears the title, unlike the end of a track, which leaves the title
// selected.
void SpecialSoundScene::OnStop(Controls::Control*) {
    if (Audio::SoundManager* sounds = Sounds()) sounds->StopCategory(Audio::SoundKindBgm);
    ResetCounters();
    SetPlayState(Stopped);
    m_currentTrack = -1;
    SelectTitle(nullptr);
}

void SpecialSoundScene::OnPause(Controls::Control*) {
    // m_currentTrack is kept, and together with the Paused state it lets PlayTrack continue
    // without loading.
    if (Audio::SoundManager* sounds = Sounds()) sounds->PauseCategory(Audio::SoundKindBgm);
    SetPlayState(Paused);
}

void SpecialSoundScene::UpdatePosition() {
    if (m_currentTrack < 0 || m_playState != Playing) return;
    Audio::SoundManager* sounds = Sounds();
    const std::string name = TrackName(m_currentTrack);
    if (sounds == nullptr || name.empty()) return;
    const double position = sounds->GetPosition(name);
    // A position of 0 leaves the counter showing what it showed before.
    if (position == 0) return;
    const double length = sounds->GetLength(name);
    // Capped so that the position never reads higher than the length beside it.
    ShowTime(ScreenNames::kSoundRoomPositionMinutes, ScreenNames::kSoundRoomPositionSeconds,
             std::min(position, length));
}

void SpecialSoundScene::CheckTrackEnd() {
    // Only a playing track can end. Without this test a stopped room would reset its counters in
    // every frame.
    if (m_currentTrack < 0 || m_playState != Playing) return;
    Audio::SoundManager* sounds = Sounds();
    const std::string name = TrackName(m_currentTrack);
    if (sounds != nullptr && !name.empty() && sounds->IsLoaded(name)) return;
    // Played to its end (or never loaded): back to stopped, the finished title still selected.
    ResetCounters();
    SetPlayState(Stopped);
    m_currentTrack = -1;
}

// ---- the frame ----

void SpecialSoundScene::Update() {
    m_layout.Update();
    // Goes before UpdatePosition: in the frame where a track has ended it sets m_currentTrack to
    // -1, so the position of a released sound is not asked for and the reset counters stay at
    // zero.
    CheckTrackEnd();
    UpdatePosition();
}

void SpecialSoundScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
}

void SpecialSoundScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    m_tracks.clear();
    // The room's track has to go before PlayLast: the unload takes the whole music category and
    // would otherwise hit the menu's music as well.
    if (Audio::SoundManager* sounds = Sounds()) sounds->UnloadCategory(Audio::SoundKindBgm);
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
}

}  // namespace Scenes
