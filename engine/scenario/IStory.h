#pragma once

#include <map>
#include <string>
#include <vector>

namespace Scenes {
class Scene;
}
namespace Drawing {
class MovableCamera;
}
namespace Objects {
class LayoutObject;
class ObjectManager;
class TextBox;
}  // namespace Objects

namespace Scenario {

class ScenarioConductor;

// One choice of a "case" block, kept until the choice is made.
class CaseItem {
public:
    virtual ~CaseItem() = default;
    std::string value;
    std::string jumpBlock;
    std::string name;
    int point = 0;  // affection added to the variable `name` when chosen
    int enabled = 1;
    std::string argument;
};

// The story as the script commands and the conductor's states see it: what they read and change of
// the scene that plays the story, and the few of its steps they call. The scenario scene implements
// it; a command asks `CommandSupport` for it once and works on it alone, so that the commands, the
// states and the effects need not know the scene.
class IStory {
public:
    virtual ~IStory() = default;

    // The scene that plays the story, as the parent of the screens it calls.
    virtual Scenes::Scene& StoryScreen() = 0;
    virtual ScenarioConductor& Conductor() = 0;
    // The scene's displayed objects and its 25 layers.
    virtual Objects::ObjectManager& SceneObjects() = 0;

    // The text boxes by name, the current one's name and the current box (null for none).
    virtual std::map<std::string, Objects::TextBox*>& TextBoxes() = 0;
    virtual std::string& CurrentTextBoxName() = 0;
    virtual Objects::TextBox* GetCurrentTextBox() const = 0;
    // Whether the text box is drawn over or under the story's layers.
    virtual int& TextBoxBase() = 0;

    // The open "case" block's choices, owned by the story.
    virtual std::vector<CaseItem*>& CaseItems() = 0;
    virtual void ClearCaseItems() = 0;

    // The text-box button pressed while its decide effect runs.
    virtual std::string& PendingButtonName() = 0;
    // The speakers whose voices the next "voice" lines play.
    virtual std::string& VoiceTargets() = 0;
    virtual Drawing::MovableCamera& StoryCamera() = 0;

    // The event picture's button that opens it alone on the screen.
    virtual Objects::LayoutObject& EventGraphicClickLayout() = 0;
    virtual int& EventGraphicDisplayIndex() = 0;
    virtual void ShowEventGraphicClickButton(int displayIndex) = 0;

    virtual void LeaveJumpMode() = 0;

    // The load road: before a slot's rows are read, and after.
    virtual void ResetForLoad() = 0;
    virtual void ResumeFromPlayData() = 0;

    // Whether the pages read here count as read in the player's marks (not in a replay).
    virtual bool MarksPagesRead() const { return true; }
};

}  // namespace Scenario
