#pragma once

#include <string>

#include "engine/objects/controls/TextEdit.h"
#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}

namespace Scenes {

// Where the player names the heroine before a new game: two one-line text edits (given name and
// family name) prefilled with default names, OK and reset. OK with both names stores them and hands
// over to the story at its first script; the names reach the scripts only through the reader's
// placeholders.
class NameEntryScene : public Scene {
public:
    static const char* const kDefaultGivenName;
    static const char* const kDefaultFamilyName;

    NameEntryScene() = default;
    ~NameEntryScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void ReturnToParent() override;

    void OnLeftButtonDown(const Input::Point& point) override;
    // Enter ends the typing in an edit that holds text; Tab moves the typing to the other edit, as a
    // press inside it does.
    void OnKeyUp(int keyCode) override;

    void OnOkDecided(Controls::Control* sender);
    void OnResetDecided(Controls::Control* sender);
    void OnEditPressed(Controls::Control* sender);

    Controls::TextEdit givenNameEdit;
    Controls::TextEdit familyNameEdit;

private:
    // Places an edit at a layout part with its default text; false when the part is missing.
    bool PlaceEdit(Controls::TextEdit& edit, const char* partName, const char* editName, const char* text,
                   int active);
    static void SetEditText(Controls::TextEdit& edit, const std::string& text);
    bool m_givenPlaced = false;
    bool m_familyPlaced = false;
};

}  // namespace Scenes
