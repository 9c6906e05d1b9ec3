#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"

namespace Effects {

// A shake of every occupied picture layer at once: one child shake per layer, made directly (not by
// name) and run here, never placed in a layer. Ends when the last child has ended.
class ShakeContainerEffect : public Effect {
public:
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override { return m_children.empty() ? 1 : 0; }

    std::vector<std::unique_ptr<Effect>> m_children;

protected:
    // One initialised child for each shake layer that holds an object in `objects`, with the layer's
    // name as its position and the given owner and argument.
    template <typename Child>
    void AddChildren(Scenes::Scene* owner, const Objects::ObjectManager* objects,
                     const std::string& argument) {
        AddChildrenWith(owner, objects, argument, [] { return std::unique_ptr<Effect>(new Child()); });
    }

private:
    void AddChildrenWith(Scenes::Scene* owner, const Objects::ObjectManager* objects,
                         const std::string& argument, std::unique_ptr<Effect> (*make)());
};

// "横揺れ": every occupied picture layer of the owner scene shaken left and right ("個別横揺れ").
class AllHorizontalShakeEffect : public ShakeContainerEffect {
public:
    void Initialize() override;
};

// "縦揺れ": the same up and down ("個別縦揺れ").
class AllVirticalShakeEffect : public ShakeContainerEffect {
public:
    void Initialize() override;
};

// "画面振動": every occupied picture layer of the current scene shaken by a "キャラ振動".
class AllShakeEffect : public ShakeContainerEffect {
public:
    void Initialize() override;
};

}  // namespace Effects
