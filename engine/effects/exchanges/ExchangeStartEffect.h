#pragma once

#include <cstdint>

#include "engine/effects/EffectManager.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/objects/Layer.h"

namespace Effects {

// The Start variant of the transition `Transition`: creates the transition on the frontmost layer
// (the command places the Start after it) and is over when the transition is. It makes no snapshot of
// its own and draws nothing. While the Start is the running exchange effect the story waits until the
// transition has finished its first phase.
template <typename Transition>
class ExchangeStartEffect : public ExchangeEffect {
public:
    // `passArgument`: the transition gets the Start's argument (the colour), else an empty one.
    explicit ExchangeStartEffect(bool passArgument) : m_passArgument(passArgument) { m_done = 2; }

    void Initialize() override {
        EffectManager* effects = EffectManager::instance;
        const EffectManager::Factory factory =
            effects != nullptr ? effects->FindFactory(Transition::kName) : nullptr;
        Effect* transition = factory != nullptr ? factory() : nullptr;
        if (transition == nullptr) return;
        transition->m_argument = m_passArgument ? m_argument : std::string();
        transition->m_position = Objects::LayerTable()[Objects::Layers::Mostfront].name;
        transition->m_name = Transition::kName;
        transition->m_pOwnerScene = nullptr;
        transition->Initialize();
        auto* typed = dynamic_cast<Transition*>(transition);
        if (EffectManager::PlaceOrDiscard(transition)) m_target.Reset(typed);
    }
    void Finalize() override { m_target.Reset(); }
    void Update() override {
        // A transition removed and deleted meanwhile counts as ended; without one the Start waits.
        if (Transition* target = m_target.Get())
            m_finished = target->m_ended;
        else if (m_target.IsGone())
            m_finished = 1;
    }
    void Draw() override {}
    int IsFinished() override { return m_finished; }

    int32_t m_finished = 0;
    WeakRef<Transition> m_target;

private:
    bool m_passArgument;
};

}  // namespace Effects
