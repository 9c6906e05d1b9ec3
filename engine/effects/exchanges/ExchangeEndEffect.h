#pragma once

#include <cstdint>

#include "engine/effects/EffectManager.h"
#include "engine/effects/ITextBoxHold.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {

// The End variant of the transition `Transition`: finds the last one on the frontmost layer, tells it
// to take its cover away (Begin) and is over when it is; one that finds none is over at once. Its
// Finalize lets the story's text box go again.
template <typename Transition>
class ExchangeEndEffect : public ExchangeEffect {
public:
    ExchangeEndEffect() { m_done = 2; }

    void Initialize() override {
        Objects::ObjectManager* objects = CurrentObjectManager();
        Objects::Object* found = objects != nullptr
                                     ? objects->FindInLayer(Objects::Layers::Mostfront, Transition::kName)
                                     : nullptr;
        auto* target = dynamic_cast<Transition*>(found);
        if (target == nullptr) {
            m_finished = 1;
            return;
        }
        m_target.Reset(target);
        Begin(*target);
    }
    void Finalize() override {
        m_target.Reset();
        ITextBoxHold::Set(CurrentScene(), 0);
    }
    void Update() override {
        // A transition removed and deleted meanwhile counts as ended.
        Transition* target = m_target.Get();
        m_finished = target != nullptr ? target->m_ended : 1;
    }
    void Draw() override {}
    int IsFinished() override { return m_finished; }

    int32_t m_finished = 0;
    WeakRef<Transition> m_target;

protected:
    // Starts the transition's way back.
    virtual void Begin(Transition& target) = 0;
};

}  // namespace Effects
