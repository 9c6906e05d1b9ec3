#pragma once

#include <memory>
#include <vector>

#include "engine/core/utility/Singleton.h"
#include "engine/media/input/Point.h"

namespace Objects {
class BoardObject;
}
namespace Platform {
class SystemCursor;
}

namespace Input {

// The game's mouse cursor: either one of three pictures of the game's own (arrow, hand, I-beam), drawn
// by the scene manager at the pointer over the finished frame, or the system's cursors, as the
// designed-cursor preference says. Controls ask for a kind; it falls back to the arrow every frame
// unless asked again, and a request for the arrow yields to a hand or I-beam asked earlier that frame.
class MouseDecorater : public Utility::Singleton<MouseDecorater> {
public:
    enum Kind : int { Arrow = 0, Hand = 1, IBeam = 2 };
    static constexpr int kKindCount = 3;
    // The pictures are drawn with their top-left corner this far above the pointer's hot spot.
    static constexpr int kHotSpotDrop = 24;

    // The system cursors through the window system.
    MouseDecorater();
    // The same with a system cursor of the caller's (tests).
    explicit MouseDecorater(std::unique_ptr<Platform::SystemCursor> systemCursor);
    ~MouseDecorater() override;

    // The three pictures of the `System` settings CursorArrow, CursorHand and CursorIBeam, from "UI\"
    // of the texture folder. Always 1.
    int Load();
    // Forgets the current picture and deletes every picture.
    void Clear();
    // Ignored for a kind outside 0-2, and for the arrow when another kind was asked since the last
    // Update.
    void SetKind(int kind);
    // Once per frame: back to the arrow, the pictures to the pointer, the system cursor hidden or shown.
    void Update();
    // The current picture, when there is one (the scene manager, after the frame is on the back buffer).
    void Draw();

    // SetKind on the running decorator; nothing without one.
    static void Ask(int kind);

    int m_kind = Arrow;
    std::vector<Objects::BoardObject*> m_images;  // owned, in kind order
    Objects::BoardObject* m_pCurrent = nullptr;

private:
    static bool DesignedCursorOn();
    // The picture of the kind when the designed cursor is on and the picture could be loaded.
    Objects::BoardObject* Picture(int kind) const;
    void HideSystemCursor();
    void ShowSystemCursor();

    std::unique_ptr<Platform::SystemCursor> m_systemCursor;
};

}  // namespace Input
