/*
 * Runs a fixed set of animated particles, each switching between a hidden wait and a visible
 * flight. Initialize gives every particle a random speed, place and delay and stores them in the
 * animation object itself. Update counts the delay down, then moves the particle and its board
 * until it passes the top, where it gets a new place and waits again. An empty m_particles is what
 * marks the effect as finished, so a failed load only has to clear the list.
 */
#include "engine/effects/particles/TokoyoEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<TokoyoEffect> kRegistration("常世");

// The three entries are the same name, so the index drawn in Initialize does not change the
// picture, though it does take one number from the random generator.
constexpr const char* kAnimations[] = {"LoveUp02", "LoveUp02", "LoveUp02"};

int Draw6() {
    return Utility::Random::Next() % 6;
}

}  // namespace

// Defined here and not in the header because the unique_ptr members need the complete
// StopMotionAnimation type, which the header only declares.
TokoyoEffect::TokoyoEffect() = default;

TokoyoEffect::~TokoyoEffect() {
    Finalize();
}

void TokoyoEffect::Initialize() {
    for (int i = 0; i < kParticles; ++i) {
        auto particle = std::make_unique<Objects::StopMotionAnimation>();
        particle->Initialize();
        const char* name = kAnimations[Utility::Random::Next() % 3];
        if (particle->Load(name) != 1 || particle->m_pBoard == nullptr) {
            // Without its animation there is nothing to float: the effect shows nothing and ends.
            Debug::Log("<effect>%s: animation not found, nothing shown: %s", m_name.c_str(), name);
            // This particle is not in m_particles yet, so it is finalized on its own before
            // Finalize deals with those loaded earlier.
            particle->Finalize();
            Finalize();
            return;
        }
        int vx = Draw6();
        // Draws of 0 and 1 are raised to 2, so the speed is 2 to 5 pixels an update to the right
        // and, below, 2 to 5 upwards. No particle can stand still.
        if (vx < 2) vx = 2;
        int vy = -Draw6();
        if (vy > -2) vy = -2;
        particle->m_velocityX = static_cast<float>(vx);
        particle->m_velocityY = static_cast<float>(vy);
        particle->m_effectX = Utility::Random::Next() % 1024 - 128;
        particle->m_effectY = Utility::Random::Next() % 300 + 288;
        particle->m_delay = Utility::Random::Next() % 90;
        particle->m_effectState = kWaiting;
        Drawing::TextureBoard* board = particle->m_pBoard;
        SetOpacity(board, 0);
        board->m_x = particle->m_effectX;
        board->m_y = particle->m_effectY;
        board->m_scale = 1.0f;
        particle->m_mode = 0;
        particle->m_frameIndex = 0;
        m_particles.push_back(std::move(particle));
    }
}

void TokoyoEffect::Update() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& particle : m_particles) {
        Drawing::TextureBoard* board = particle->m_pBoard;
        if (particle->m_effectState == kWaiting) {
            // A delay of 0 or 1 launches on the first update, one of 60 on the 60th. Movement
            // starts an update later because of the continue.
            if (--particle->m_delay < 1) {
                SetOpacity(board, 255);
                particle->m_mode = 1;
                particle->m_frameIndex = 0;
                particle->m_lastTick = Platform::Clock::Now();
                particle->m_effectState = kFlying;
            }
            continue;
        }
        particle->m_effectX =
            static_cast<int>(static_cast<float>(particle->m_effectX) + particle->m_velocityX);
        particle->m_effectY =
            static_cast<int>(static_cast<float>(particle->m_effectY) + particle->m_velocityY);
        // While flying, m_effectX and m_effectY are the middle of the cell, and the board's corner
        // lies 32 pixels to the left of and above it.
        board->m_x = particle->m_effectX - kCellWidth / 2;
        board->m_y = particle->m_effectY - kCellHeight / 2;
        particle->Update();
        // From y 300 at speed -2 a particle reaches 0 after 150 updates and restarts on the 151st.
        // It keeps its speed; only the place is drawn again, with y from 277 to 576.
        if (particle->m_effectY < 0) {
            particle->m_effectX = Utility::Random::Next() % 1024 - 256;
            particle->m_effectY = 576 - Utility::Random::Next() % 300;
            SetOpacity(board, 0);
            particle->m_delay = 60;
            particle->m_effectState = kWaiting;
        }
    }
}

void TokoyoEffect::Draw() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& particle : m_particles) particle->Draw(nullptr);
}

void TokoyoEffect::Finalize() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& particle : m_particles) particle->Finalize();
    m_particles.clear();
}

int TokoyoEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects
