#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/media/input/Point.h"
#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}
namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// The viewer of one event graphic of the story: the pictures of one display of the event, placed side
// by side or one above the other, with regions that play a voice when clicked. The story opens it in
// click mode: regions speak and the x button closes it. In view mode a display wider or taller than
// the screen pans between three stops by the arrows, and a click outside the buttons steps to the next
// display, returning to the opener after the last one. Pictures, placement and regions come from the
// game database tables "eventgraphicclick_info" and "eventgraphicclick_rect".
class EventGraphicScene : public Scene {
public:
    enum Mode : int { Unset = -1, ViewMode = 0, ClickMode = 1, Panning = 2 };
    enum Axis : int { NoPan = 0, Horizontal = 1, Vertical = 2 };
    static constexpr int kPanFrames = 30;

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct InfoRow {
        std::string eventName;
        std::string imageFile;  // below "Event\" of the texture folder
        int displayOrder = 0;
        Rect place;
    };
    struct ClickRect {
        std::string eventName;
        Rect area;  // in the pictures' coordinates, before panning
        std::string voice;
    };
    struct Picture {
        Drawing::TextureBoard* board = nullptr;  // owned
        int x = 0;
        int y = 0;
    };
    // Where a display pans: along which axis, and the offsets of its three stops.
    struct PanStops {
        int axis = NoPan;
        std::array<Input::Point, 3> stops{};
    };

    // The stops of a display whose pictures take these places on a screen of that size; nothing for
    // no picture. A single picture never pans, whatever its size.
    static std::optional<PanStops> ComputePanStops(const std::vector<Rect>& pictures, int screenWidth,
                                                   int screenHeight);
    // The stop one step on from `current` (step -1 or +1), or nothing past either end.
    static std::optional<int> StepStop(int current, int step);
    // The first region holding the point once the regions are moved by `offset`, or null.
    static const ClickRect* RegionAt(const std::vector<ClickRect>& regions, const Input::Point& point,
                                     const Input::Point& offset);

    EventGraphicScene() = default;
    ~EventGraphicScene() override;

    // Nothing: the opener sets the viewer up with Setup right after creating it.
    void Initialize() override {}
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // Loads the layout and the event's rows and shows one display, in view mode.
    void Setup(const std::string& eventName, int displayIndex);
    void SetMode(int mode);
    // Shows display n; at or past the number of displays the viewer returns to its opener instead.
    void ShowDisplay(int n);
    // The offset of stop i along the pan axis (0 without panning).
    int StopCoordinate(int stop) const;
    // The current stop as an offset of the pictures (its coordinate on the pan axis).
    Input::Point StopOffset() const;

    int m_mode = Unset;
    int m_panAxis = NoPan;
    int m_stopIndex = 1;
    std::array<Input::Point, 3> m_stops{};
    int m_displayIndex = 0;
    int m_displayCount = 0;
    Input::Point m_panOffset;
    std::vector<InfoRow> m_infoRows;
    std::vector<ClickRect> m_clickRects;
    std::vector<Picture> m_images;
    Utility::IncrementCalculator m_panCurve;
    int m_panFrame = 0;
    int m_panFrom = 1;
    int m_panTo = 1;
    int m_openedFromStory = 0;
    std::string m_playingVoice;

private:
    void ReadInfoRows(const std::string& eventName);
    void ReadClickRects(const std::string& eventName, int display);
    void DestroyPictures();
    void RefreshButtons();
    void SetButtonVisible(const char* name, int visible, int alpha = -1);
    // Whether the point lies on one of the viewer's buttons that is visible.
    bool OnVisibleButton(const Input::Point& point) const;
    void StartPan(int step);
    void UnloadPlayingVoice();
    void PlayVoice(const std::string& voice);

    void OnCloseDecided(Controls::Control* sender);
    void OnIconDecided(Controls::Control* sender);
    void OnUpDecided(Controls::Control* sender);
    void OnDownDecided(Controls::Control* sender);
    void OnLeftDecided(Controls::Control* sender);
    void OnRightDecided(Controls::Control* sender);
};

}  // namespace Scenes
