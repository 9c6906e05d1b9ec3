/*
 * Runs the step lists that a derived effect fills through Add, passing each frame's update and
 * draw on to them. One missing picture sets a flag that stops updating and drawing and makes the
 * effect count as finished. The helpers at the end turn script arguments and layer names into
 * angles and positions.
 */
#include "engine/effects/sprites/SpriteStepEffect.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/debug/Log.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {

SpriteStepEffect::~SpriteStepEffect() {
    for (SpriteStepList& list : m_stepLists) ClearSpriteSteps(list);
}

std::string SpriteStepEffect::PicturePath(const std::string& folder, const std::string& file) {
    return Objects::TextureFolder() + folder + file;
}

void SpriteStepEffect::Add(SpriteStepList& list, std::unique_ptr<SpriteStep> step) {
    if (step->board == nullptr && !m_cannotShow) {
        Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(),
                   step->imagePath.c_str());
        m_cannotShow = true;
    }
    // The step is stored even without a board; the flag, not the list, keeps the effect from
    // showing.
    AddSpriteStep(std::move(step), list);
}

void SpriteStepEffect::Finalize() {
    for (SpriteStepList& list : m_stepLists) ClearSpriteSteps(list);
    m_stepLists.clear();
}

void SpriteStepEffect::Update() {
    if (m_cannotShow) return;
    for (SpriteStepList& list : m_stepLists) UpdateSpriteSteps(list);
}

void SpriteStepEffect::Draw() {
    if (m_cannotShow) return;
    for (SpriteStepList& list : m_stepLists) DrawSpriteSteps(list);
}

int SpriteStepEffect::IsFinished() {
    if (m_cannotShow) return 1;
    for (const SpriteStepList& list : m_stepLists)
        if (!SpriteStepsFinished(list)) return 0;
    return 1;
}

int SpriteStepEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

float DegreesArgument(const std::string& argument) {
    // As atoi reads it: leading digits, 0 for anything else and for a number out of range; a whole turn
    // more or less is the same picture.
    errno = 0;
    // strtol reports overflow only through errno, which it does not clear itself. The remainder
    // keeps the sign: "450" gives 90 degrees and "-370" gives -10.
    long degrees = std::strtol(argument.c_str(), nullptr, 10);
    if (errno == ERANGE) degrees = 0;
    return static_cast<float>(degrees % 360) * 0.017453292f;
}

int LayerAnchorX(const std::string& position) {
    // The index is checked before it is used, because a name may match no layer.
    const int layer = Objects::ObjectManager::LayerIndexFromName(position);
    return layer >= 0 && layer < Objects::kLayerCount ? Objects::ObjectManager::GetLayerPosition(layer).x : 0;
}

}  // namespace Effects
