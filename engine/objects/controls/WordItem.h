#pragma once

#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Control.h"

namespace Objects {
class BoardObject;
}

namespace Controls {

// One row of the glossary's word list: the word's title, or ten full-width question marks while the
// word is locked, with a "new" badge and a cursor. Its parts come from the small layout "Word_Box".
// It has no size of its own: the glossary passes it the mouse.
class WordItem : public Control {
public:
    static constexpr const char* kLayoutName = "Word_Box";
    static constexpr const char* kCursorPart = "word_cursor";
    static constexpr const char* kNewPart = "word_new";
    static constexpr const char* kTitlePart = "word_title";
    static constexpr uint32_t kTitleColor = 0xFF000000u;
    // Ten full-width question marks.
    static constexpr const char* kLockedTitle = "？？？？？？？？？？";

    WordItem() = default;
    ~WordItem() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;

    // The title shows `title` when the word's system variable is 1 or more, else the locked text.
    void SetTitle(const std::string& title);
    std::string GetWordKey() const { return wordKey; }

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    int selected = 0;
    Objects::Text title;
    Objects::BoardObject* cursorPart = nullptr;  // owned by box
    Objects::BoardObject* newBadge = nullptr;    // owned by box
    Objects::LayoutObject box;
    std::string wordKey;

private:
    // Only the upper half of the title takes the pointer.
    bool OverTitle(const Input::Point& point);
};

}  // namespace Controls
