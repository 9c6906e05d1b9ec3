#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scenes/Scene.h"

namespace TestSupport {

// A scene that writes what happens to it into a shared journal ("A.Initialize", "A.Update",
// "A.deleted", ...) and runs optional actions inside its Initialize and Update.
class RecordingScene : public Scenes::Scene {
public:
    RecordingScene(std::string label, std::vector<std::string>& journal)
        : m_label(std::move(label)), m_journal(journal) {}
    ~RecordingScene() override { Note("deleted"); }

    void Initialize() override {
        Note("Initialize");
        Scenes::Scene::Initialize();
        if (onInitialize) onInitialize();
    }
    void Finalize() override {
        Note("Finalize");
        Scenes::Scene::Finalize();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
        Note("Update done");
    }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnDialogResult(const std::string& name, int result) override {
        Note("OnDialogResult " + name + " " + std::to_string(result));
        if (onDialogResult) onDialogResult(name, result);
        Scenes::Scene::OnDialogResult(name, result);
    }
    void OnKeyDown(int keyCode) override { Note("OnKeyDown " + std::to_string(keyCode)); }
    void OnLeftButtonUp(const Input::Point& point) override {
        Note("OnLeftButtonUp " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnWheel(int delta) override { Note("OnWheel " + std::to_string(delta)); }

    std::function<void()> onInitialize;
    std::function<void()> onUpdate;
    std::function<void(const std::string&, int)> onDialogResult;

private:
    void Note(const std::string& what) { m_journal.push_back(m_label + "." + what); }

    std::string m_label;
    std::vector<std::string>& m_journal;
};

// How many journal lines equal `line`.
inline size_t CountOf(const std::vector<std::string>& journal, const std::string& line) {
    size_t count = 0;
    for (const auto& entry : journal) count += entry == line ? 1 : 0;
    return count;
}

// The index of the first journal line equal to `line`, or the journal's size when there is none.
inline size_t IndexOf(const std::vector<std::string>& journal, const std::string& line) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == line) return i;
    return journal.size();
}

}  // namespace TestSupport
