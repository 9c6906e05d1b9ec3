#pragma once

#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Control.h"

namespace Scenes {

// One thumbnail of the CG gallery: a small layout of its own (frame, thumbnail, "new" badge, number)
// drawn at the item's place. An item is open once the story has shown its picture, as the system
// variable of its event name records (0 unseen, 1 new, 2 opened in the gallery); only an open item is
// hit, and a click on it marks it opened and raises Decided. The gallery owns, updates, draws and feeds
// its items itself.
class EventGraphicItem : public Controls::Control {
public:
    static constexpr const char* kPictureLayout = "SP_Graphic_CG";
    static constexpr const char* kOpeningLayout = "sp_graphic_op";
    static constexpr const char* kEndingLayout = "sp_graphic_ed";
    static constexpr const char* kCompleteEvent = "complete";
    static constexpr int kDigitWidth = 16;
    static constexpr int kOptionWidth = 63;
    static constexpr int kOptionV = 52;

    EventGraphicItem() = default;
    ~EventGraphicItem() override = default;

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Initialize() override {}
    void Finalize() override { m_layout.Finalize(); }
    void Update() override { m_layout.Update(); }
    using Controls::Control::Draw;
    void Draw() override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // Loads the layout of the kind (a movie's by its index), works out whether the item is open and
    // shows its badge, thumbnail and (pictures only) its number.
    void Setup(int movie, const std::string& name, int index);
    void UpdateOpen();
    void UpdateNewBadge();
    void LoadThumbnail();
    void SetNumber(int number);
    bool HitBase(const Input::Point& point);

    Objects::LayoutObject m_layout;
    int m_isMovie = 0;
    std::string m_eventName;
    int m_isOpen = 0;
};

}  // namespace Scenes
