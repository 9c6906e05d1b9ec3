#pragma once

// Where the launcher's window puts its title picture and its five picture buttons, in client
// coordinates: the picture at the top left, the buttons in one row below it without gaps, the
// install button first, and the client area just large enough for the last button.
#include <array>

namespace Launcher {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    bool operator==(const Rect&) const = default;
};

// The buttons by the control numbers of the dialog they come from, in the order of the row.
enum class ButtonId { Install = 1006, Uninstall = 1005, WebSite = 1007, Support = 1009, Exit = 1008 };

struct ButtonPictures {
    ButtonId id;
    int normal;   // picture number shown at rest
    int pressed;  // shown while pushed and while the button has the keyboard focus
};

constexpr int kButtonCount = 5;
constexpr std::array<ButtonPictures, kButtonCount> kButtons{{
    {ButtonId::Install, 132, 133},
    {ButtonId::Uninstall, 134, 135},
    {ButtonId::WebSite, 136, 137},
    {ButtonId::Support, 138, 139},
    {ButtonId::Exit, 141, 140},  // the exit button's pair runs the other way
}};

struct Size {
    int width = 0;
    int height = 0;
};

constexpr Size kTitleSize{497, 293};
constexpr Size kButtonSize{100, 90};

struct DialogLayout {
    Rect title;
    std::array<Rect, kButtonCount> buttons;
    Size client;
};

// The layout for a title picture and buttons of these sizes: the first button's top is the picture's
// bottom, each further button starts at the previous one's right edge, and the client area reaches
// the last button's right and bottom edges.
DialogLayout LayOut(Size title, Size button);

}  // namespace Launcher
