/*
 * Runs a group of child shakes as one effect. A subclass's Initialize picks the child type, the
 * owner and the object manager; the shared loop then makes the children, and Update drives them
 * and drops those that have ended. With no owner scene, no object manager or no occupied layer the
 * list stays empty, which already counts as finished.
 */
#include "engine/effects/shakes/ShakeContainerEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/shakes/ObjectShakeEffect.h"
#include "engine/effects/shakes/ShakeEffect.h"
#include "engine/effects/shakes/ShakeTargets.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<AllHorizontalShakeEffect> kHorizontal("横揺れ");
const EffectRegistration<AllVirticalShakeEffect> kVirtical("縦揺れ");
const EffectRegistration<AllShakeEffect> kAll("画面振動");

}  // namespace

void ShakeContainerEffect::AddChildrenWith(Scenes::Scene* owner, const Objects::ObjectManager* objects,
                                           const std::string& argument, std::unique_ptr<Effect> (*make)()) {
    if (objects == nullptr) return;
    for (const char* layerName : kShakeLayerNames) {
        std::vector<Objects::Object*> held;
        objects->GetLayerObjects(Objects::ObjectManager::LayerIndexFromName(layerName), held);
        // Occupied means holding any object, shakeable or not; a child that finds no target
        // reports itself finished at its first update.
        if (held.empty()) continue;
        std::unique_ptr<Effect> child = make();
        // These fields must be set before Initialize, which looks for the target by the position.
        child->m_pOwnerScene = owner;
        child->m_position = layerName;
        child->m_argument = argument;
        child->Initialize();
        m_children.push_back(std::move(child));
    }
}

void ShakeContainerEffect::Update() {
    for (auto it = m_children.begin(); it != m_children.end();) {
        (*it)->Update();
        // The check follows the child's own update, and Finalize comes before the erase because
        // erasing destroys the child. The iterator erase returns already points to the next child,
        // so it is not advanced again.
        if ((*it)->IsFinished() != 0) {
            (*it)->Finalize();
            it = m_children.erase(it);
        } else {
            ++it;
        }
    }
}

void ShakeContainerEffect::Finalize() {
    for (std::unique_ptr<Effect>& child : m_children) child->Finalize();
    m_children.clear();
}

void AllHorizontalShakeEffect::Initialize() {
    if (m_pOwnerScene != nullptr)
        AddChildren<HorizontalShakeEffect>(m_pOwnerScene, &m_pOwnerScene->m_objectManager, GetArgument());
}

void AllVirticalShakeEffect::Initialize() {
    if (m_pOwnerScene != nullptr)
        AddChildren<VirticalShakeEffect>(m_pOwnerScene, &m_pOwnerScene->m_objectManager, GetArgument());
}

void AllShakeEffect::Initialize() {
    // Its children find their targets in the current scene, as it does; no owner, no argument.
    AddChildren<ShakeEffect>(nullptr, CurrentObjectManager(), std::string());
}

}  // namespace Effects
