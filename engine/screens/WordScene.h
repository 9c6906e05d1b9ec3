#pragma once

#include <string>
#include <vector>

#include "engine/objects/Text.h"
#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
class Scrollbar;
class WordItem;
}  // namespace Controls

namespace Scenes {

// The glossary, called over the story by the text box's word button: the words of the game
// database's `tips` under kana tabs in kana order, a window of word items that scrolls over the
// selected tab, and the chosen word's title and explanation. A word can be read once the story has
// shown it (its system variable 1, "new"); reading it here makes it 2.
class WordScene : public Scene {
public:
    struct Entry {
        int kanaType = 0;
        std::string kana;
        std::string word;
        std::string explanation;
        std::string variableName;
        std::string secondExplanation;  // shown instead of the explanation when not empty
    };

    static constexpr int kExplanationSize = 16;

    WordScene() = default;
    ~WordScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;
    void OnWheel(int delta) override;

    void SelectTab(Controls::Control* sender);
    // The words of kana type `tab`; a tab outside the kana pages is ignored.
    void LoadWords(int tab);
    void ShowWordsFrom(int top);
    void OnWordDecided(Controls::Control* sender);
    void HighlightSelected();

    int WordsCount() const { return static_cast<int>(wordItems.size()); }
    int PageCount() const;

    std::vector<Controls::WordItem*> wordItems;  // owned
    std::vector<Entry> entries;
    int topIndex = 0;
    int selectedIndex = -1;
    Objects::Text titleText;
    Objects::Text explanationText;

private:
    void ReadEntries(int tab);
    void SetCursorButtons();
    void ClearTexts();
    void MoveBarTo(int top);
    void OnUpDecided(Controls::Control* sender);
    void OnDownDecided(Controls::Control* sender);
    void OnScrollbarChanged(Controls::Control* sender);
    void ShowPart(const std::string& name, int visible);

    Controls::Scrollbar* m_pScrollbar = nullptr;  // the layout's
};

}  // namespace Scenes
