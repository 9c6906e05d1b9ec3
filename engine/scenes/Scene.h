#pragma once

#include <string>

#include "engine/media/drawing/Camera.h"
#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/ObjectManager.h"

namespace Platform {
class GraphicsDevice;
}

namespace Controls {
class Control;
}

namespace Scenes {

// The base of every screen: a display object with its own 25 layers, camera and layout, listening to
// the mouse and the keyboard. The scene manager owns every scene from its construction on, runs its
// Initialize once before its first update or draw, and finalises and deletes it.
class Scene : public Objects::Object, public Input::IKeyboardListener, public Input::IMouseListener {
public:
    // Registers the new scene with the scene manager, which owns it from here on.
    Scene();
    ~Scene() override;

    // Default: SetupCamera. Screens load their layout and objects here.
    void Initialize() override;
    // Default: the layout's Finalize, then every object of the scene's layers finalised and deleted.
    void Finalize() override;
    // Default: the layout's Update (screens that use their layers update them themselves).
    void Update() override;
    using Objects::Object::Draw;

    // Binds the layout's common buttons "!_title", "!_quit" and "!_back" to AskTitle, AskGameEnd and
    // ReturnToParent, with the decide effect "拡大". Each call adds one more handler.
    virtual void BindCommonButtons();
    // A viewport of the game size and a projection of one unit per game pixel, y growing downward.
    virtual void SetupCamera();
    virtual void ApplyCamera(Drawing::Camera& camera, Platform::GraphicsDevice* device);
    // Default: ApplyCamera with the scene's camera, then the layout's Draw.
    virtual void Draw(Platform::GraphicsDevice* device);
    virtual void OnDeactivate() {}
    virtual void OnActivate() {}
    // True while the screen may run several updates for one drawn frame (the story while it skips).
    virtual bool UpdatesFast() const { return false; }
    virtual void AskTitle();
    virtual void AskGameEnd();
    virtual void ReturnToParent();
    // Base: "yes" (2) to "Title" goes to a new title screen with every other scene closed; "yes" to
    // "GameEnd" plays the game-end voice and then closes the program. Either answer to
    // kCannotGoOnDialog goes to the title as "yes" to "Title" does.
    virtual void OnDialogResult(const std::string& dialogName, int result);

    // The game cannot go on with what it has (a story whose script cannot run, a save that cannot be
    // resumed): the reason is logged and shown in the confirmation dialog, and whatever the player
    // answers brings them back to the title.
    static void TellCannotGoOn(const std::string& reason);
    static const char* const kCannotGoOnDialog;

    // The same camera with another size (the back buffer's, for drawing in full screen).
    void SetupCamera(int width, int height);
    // One random game-end system voice, played to its end (never longer than the voice and a margin).
    void PlayGameEndVoice();

    // To the layout's controls; then, unless a question is open over the screen, the arrows and Enter
    // walk and decide the layout's buttons, so that a screen without keys of its own is played by keys
    // alone as well.
    void OnKeyDown(int keyCode) override;
    void OnKeyUp(int keyCode) override { m_layout.OnKeyUp(keyCode); }
    void OnLeftButtonDown(const Input::Point& point) override { m_layout.OnLeftButtonDown(point); }
    void OnLeftButtonUp(const Input::Point& point) override { m_layout.OnLeftButtonUp(point); }
    void OnRightButtonDown(const Input::Point& point) override { m_layout.OnRightButtonDown(point); }
    // Also goes back to the calling screen when the layout has a "!_back" button, wherever the click is.
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override { m_layout.OnWheel(delta); }
    void OnMouseMove(const Input::Point& point) override { m_layout.OnMouseMove(point); }

    Scene* m_pParent = nullptr;  // the calling scene, not owned
    Objects::ObjectManager m_objectManager;
    Drawing::Camera m_camera;
    Objects::LayoutObject m_layout;

private:
    void OnTitleButton(Controls::Control* sender);
    void OnQuitButton(Controls::Control* sender);
    void OnBackButton(Controls::Control* sender);
};

}  // namespace Scenes
