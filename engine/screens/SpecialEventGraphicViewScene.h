#pragma once

#include <string>
#include <vector>

#include "engine/media/input/Point.h"
#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}
namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// The CG gallery's viewer: one event graphic full size, its displays (variants) stepped by the arrows.
// In click mode, entered by its button, the music stops and the picture's regions speak their voices
// when clicked; a right click or back leaves click mode, a second back returns to the gallery.
class SpecialEventGraphicViewScene : public Scene {
public:
    struct PictureRow {
        std::string eventName;
        std::string imageFile;  // below "Event\" of the texture folder
        int display = 0;
    };
    struct VoiceRect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::string voice;
    };

    static constexpr const char* kLayoutName = "SP_Illust";
    static constexpr const char* kBackArrow = "Illust_back";
    static constexpr const char* kNextArrow = "Illust_next";
    static constexpr const char* kClickButton = "!_cgclick";

    SpecialEventGraphicViewScene() = default;
    ~SpecialEventGraphicViewScene() override;

    // Nothing: the gallery builds the viewer with SetEvent before it becomes current.
    void Initialize() override {}
    void Finalize() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void ReturnToParent() override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    void SetEvent(const std::string& eventName);
    void LoadPictures(const std::string& eventName);
    void LoadVoiceRects(const std::string& eventName, int display);
    // Display d; at or past the number of displays the viewer goes back to the gallery instead.
    void ShowDisplay(int display);
    void BindViewerButtons();
    void UpdateArrows();
    const VoiceRect* HitVoiceRect(const Input::Point& point) const;
    void LeaveClickMode();

    void OnBack(Controls::Control* sender);
    void OnNext(Controls::Control* sender);
    void OnCgClick(Controls::Control* sender);

    int clickMode = 0;
    int currentDisplay = 0;
    int displayCount = 0;
    std::vector<PictureRow> pictures;
    std::vector<VoiceRect> voiceRects;
    // The display's pictures, drawn in row order from the screen's top-left corner (owned).
    std::vector<Drawing::TextureBoard*> pictureBoards;

private:
    void DestroyPictures();
};

}  // namespace Scenes
