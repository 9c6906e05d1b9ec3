#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/media/input/Point.h"
#include "engine/scenes/Scene.h"

namespace SQLite {
class Connection;
}
namespace Controls {
class Button;
class Control;
}  // namespace Controls

namespace Scenes {

// The music room: the game's BGM tracks of the game database table "special_sound" as title buttons
// with polygonal hit areas, play, stop and pause buttons, a title strip of the chosen track and two
// mm:ss counters for the track's length and the play position. A track plays once from its start to
// its end, without its loop points; the room notices by itself when it has ended (the sound manager
// releases it). Leaving brings back the music that played before.
class SpecialSoundScene : public Scene {
public:
    enum PlayState : int { None = 0, Playing = 1, Stopped = 2, Paused = 3 };

    struct Track {
        std::string bgmName;  // trimmed
        Input::Point stripCell;
        std::array<Input::Point, 4> polygon{};
    };

    // The two characters of minutes and of seconds that the counters show for a time in milliseconds:
    // each "%02d", cut to its first two characters (a track of 100 minutes shows "10").
    static std::array<std::string, 2> CounterTexts(double milliseconds);
    // The rows of "special_sound" in their order; false in `readable` when the table cannot be read.
    static std::vector<Track> ReadTracks(SQLite::Connection& gameDataBase, bool* readable = nullptr);

    SpecialSoundScene() = default;
    ~SpecialSoundScene() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;

    void SetPlayState(int state);
    void ResetCounters();
    // Null clears the selection of every title.
    void SelectTitle(Controls::Button* button);
    void LoadTrack(int index);
    void PlayTrack(int index);
    void ShowLength();
    void UpdatePosition();
    void CheckTrackEnd();

    void OnTitleDecided(Controls::Control* sender);
    void OnPlay(Controls::Control* sender);
    void OnStop(Controls::Control* sender);
    void OnPause(Controls::Control* sender);

    // The name the sound manager knows the track by, or empty outside the table.
    std::string TrackName(int index) const;

    std::vector<Track> m_tracks;
    int m_playState = None;
    int m_currentTrack = -1;

private:
    void LoadTracks();
    void BindSoundButtons();
    // The strip shows the cell at (u, v) of its picture.
    void ShowStripCell(const Input::Point& cell);
    // The two counter digits of "<prefix>%d" with 10 and 1 show the two characters.
    void ShowDigits(const char* prefix, const std::string& digits);
    void ShowTime(const char* minutePrefix, const char* secondPrefix, double milliseconds);
};

}  // namespace Scenes
