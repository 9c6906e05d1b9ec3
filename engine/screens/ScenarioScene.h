#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/effects/IStoryCamera.h"
#include "engine/effects/ITextBoxHold.h"
#include "engine/media/drawing/MovableCamera.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/TipsBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenes/Scene.h"

namespace Objects {
class BoardObject;
class TextBox;
}  // namespace Objects

namespace Scenes {

// The screen the story plays on: its conductor runs the script, its text boxes show the pages, and the
// player's clicks, wheel and keys reach the conductor's current state after the scene's own handling.
class ScenarioScene : public Scene,
                      public Effects::ITextBoxHold,
                      public Effects::IStoryCamera,
                      public Scenario::IStory {
public:
    // One choice item collected by the case command for the next choice.
    using CaseItem = Scenario::CaseItem;

    ScenarioScene();
    ~ScenarioScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(Platform::GraphicsDevice* device) override;
    using Scene::Draw;
    void OnDeactivate() override;
    void OnActivate() override;
    // In the skip modes and in jump mode.
    bool UpdatesFast() const override;

    // One text box per entry of the `TextBox` setting (the backlog's "history" entry skipped); a later
    // entry of a type already made is not built.
    virtual void CreateTextBoxes();
    virtual void OnTextBoxButton(const std::string& buttonName);
    virtual void ToggleTextBox();
    virtual void ShowTextBoxOnInput();
    // Back to the calling scene, else to a new title screen.
    virtual void OnScenarioEnd();

    // The box named by m_currentTextBoxName, or null.
    Objects::TextBox* GetCurrentTextBox() const override;
    void ClearCaseItems() override;
    // Jump to the next choice: the story's objects, effects and sounds go, a black cover fades in and
    // the text box hides and is held until the jump ends.
    void EnterJumpMode();
    // Ends jump mode at a choice point: the dialogue box becomes current and shows, its jump button is
    // locked, the music resumes and the select-item flag clears. The display mode is the caller's.
    void LeaveJumpMode() override;
    void HideTextBox();
    // Auto, skip and normal mode by the text box's buttons.
    void ToggleAutoMode();
    void ToggleSkipMode();
    void EnterSkipMode();
    // A click or key during auto or skip mode (outside the choice and scene-wait states) stops it.
    void StopAutoOrSkip();
    void SetModePartsVisible(const std::string& suffix, int visible);
    // On every text box: the auto and skip buttons shown pressed or not.
    void SetModeButtons(int skipSelected, int autoSelected);
    void ResetModeIndicators();

    // The load road: before the slot's rows are read, and after.
    void ResetForLoad() override;
    void ResumeFromPlayData() override;
    // The line a loaded game resumes at: one earlier when the line before it is a voice tag, so that
    // the speaker's voice plays again.
    static int ResumeLine(const std::string& scriptName, int line);

    void ShowEventGraphicClickButton(int displayIndex) override;
    // The viewer of the event graphic on screen, opened in click mode at the click button's display.
    void OpenEventGraphicScene();
    // A screen exchange keeps the current text box hidden while it runs.
    void SetTextBoxHeld(int held) override;
    // The glossary pop-up is open from the moment it starts opening until it has closed.
    bool TipsOpen() const { return m_tipsBox.m_state != Objects::TipsBox::kClosed; }

    // The story as the commands and states see it.
    Scene& StoryScreen() override { return *this; }
    Scenario::ScenarioConductor& Conductor() override { return m_conductor; }
    Objects::ObjectManager& SceneObjects() override { return m_objectManager; }
    std::map<std::string, Objects::TextBox*>& TextBoxes() override { return m_textBoxes; }
    std::string& CurrentTextBoxName() override { return m_currentTextBoxName; }
    int& TextBoxBase() override { return m_bTextBoxBase; }
    std::vector<CaseItem*>& CaseItems() override { return m_caseItems; }
    std::string& PendingButtonName() override { return m_pendingButtonName; }
    std::string& VoiceTargets() override { return m_voiceTargets; }
    Drawing::MovableCamera& StoryCamera() override { return m_movableCamera; }
    Objects::LayoutObject& EventGraphicClickLayout() override { return m_cgClickLayout; }
    int& EventGraphicDisplayIndex() override { return m_cgDisplayIndex; }

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonDown(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override;
    void OnMouseMove(const Input::Point& point) override;
    void OnKeyDown(int keyCode) override;
    void OnKeyUp(int keyCode) override;

    std::map<std::string, Objects::TextBox*> m_textBoxes;
    std::string m_currentTextBoxName;
    std::vector<CaseItem*> m_caseItems;
    Scenario::ScenarioConductor m_conductor;
    Objects::TipsBox m_tipsBox;
    Drawing::MovableCamera m_movableCamera;
    std::string m_pendingButtonName;
    Objects::LayoutObject m_cgClickLayout;
    int m_cgDisplayIndex = 0;
    int m_bTextBoxBase = 0;
    // The layers whose characters move their lips with the page's voice (blanks or commas between).
    std::string m_voiceTargets;

protected:
    // Makes the box of one setting entry; the game's variant makes its own kind for "dialogue".
    virtual Objects::TextBox* MakeTextBox(const std::string& type);
    void DeleteTextBoxes();
    // What every return to the story resumes: its paused voices and sound effects, the if-branch
    // flag of the play record and the jump button of the current box.
    void ResumeOnActivate();
    // "tbU_JUMP" of the current box: enabled unless the jump is locked or off in the preferences.
    void EnableJumpButton();

private:
    void CreateEventGraphicClickButton();
    void OnClickButtonDecideStarted(Controls::Control* sender);
    void OnClickButtonDecided(Controls::Control* sender);
    bool OpenTipAtPoint(const Input::Point& point);
    bool InputOpen() const;
    void CloseInput() const;
    // A picture of the screen as it was last drawn, at (0, 0); null when it cannot be taken.
    Objects::BoardObject* CaptureStill() const;
    void CallNamedScene(const char* name);
    // The same for a screen drawn over a still of the story (a screen that takes none goes without).
    void CallSnapshotScene(const char* name);
    // The mode buttons as the display mode says: auto pressed in auto mode, skip in skip and jump mode.
    void ShowModeOnButtons();
};

}  // namespace Scenes
