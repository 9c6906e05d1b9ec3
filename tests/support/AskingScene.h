#pragma once

#include "engine/scenes/Scene.h"

namespace TestSupport {

// A scene that only counts how often it was asked whether the game should end.
class AskingScene : public Scenes::Scene {
public:
    explicit AskingScene(int* asked) : m_asked(asked) {}
    void AskGameEnd() override { ++*m_asked; }

private:
    int* m_asked;
};

}  // namespace TestSupport
