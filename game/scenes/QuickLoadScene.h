#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scenes/Scene.h"
#include "engine/screens/ISnapshotScreen.h"
#include "engine/screens/QuickLoadPlayData.h"
#include "engine/screens/QuickLoadWindow.h"

namespace Controls {
class Control;
class Scrollbar;
}  // namespace Controls
namespace Objects {
class BoardObject;
}

namespace Scenes {

// The quick-load list over a still picture of the story: a window of boxes over the ring of quick
// saves (ids 100-199), opened with the newest save last and moved by four arrows, the wheel and a
// scroll bar. A box with a save loads it after the load question, and the story replaces the screen.
class QuickLoadScene : public Scene, public ISnapshotScreen {
public:
    QuickLoadScene();
    ~QuickLoadScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnDialogResult(const std::string& dialogName, int result) override;
    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;
    void OnWheel(int delta) override;

    // Takes the picture of the story drawn behind the list (owned from here on).
    void SetSnapshot(Objects::BoardObject* snapshot) override;
    void RefreshItems();
    void SetScrollbarFromTop();
    // The quick saves in the ring; 0 when they cannot be counted.
    static int CountQuickSaves();

    int m_itemCount = 0;
    std::vector<std::unique_ptr<QuickLoadPlayData>> m_items;
    int m_topOffset = 0;
    Controls::Scrollbar* m_pScrollbar = nullptr;  // a part of the layout
    Objects::BoardObject* m_pSnapshot = nullptr;

private:
    void MoveTo(int top);
    void OnPageUp(Controls::Control* sender);
    void OnUp(Controls::Control* sender);
    void OnDown(Controls::Control* sender);
    void OnPageDown(Controls::Control* sender);
    void OnItemDecided(Controls::Control* sender);
    void OnScrollbarChanged(Controls::Control* sender);

    QuickLoadWindow m_window;
};

}  // namespace Scenes
