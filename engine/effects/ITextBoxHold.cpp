/*
 * Casts across from the scene to the hold interface, so a null scene is ignored too.
 */
#include "engine/effects/ITextBoxHold.h"

#include "engine/scenes/Scene.h"

namespace Effects {

void ITextBoxHold::Set(Scenes::Scene* scene, int held) {
    if (auto* holder = dynamic_cast<ITextBoxHold*>(scene)) holder->SetTextBoxHeld(held);
}

}  // namespace Effects
