/*
 * Runs two bands on top of DriftEffect's piece list. The sand clouds move through DriftRight and
 * end after a second instance, created with "off", finds them by name and sets their fading flag.
 * The speed lines have a movement of their own, with one state per piece in the same order as the
 * list, and do not end by themselves.
 */
#include "engine/effects/drifts/DriftingBandEffects.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<SandFogEffect> kSandFog("砂煙");
const EffectRegistration<RunEffect> kRun("疾走");

constexpr int kClouds = 10;
constexpr int kLines = 50;

}  // namespace

void SandFogEffect::Initialize() {
    if (m_argument == "off") {
        Objects::Object* found = m_pOwnerScene != nullptr
                                     ? m_pOwnerScene->m_objectManager.FindInLayer(GetLayer(), m_name)
                                     : nullptr;
        if (auto* running = dynamic_cast<SandFogEffect*>(found))
            running->m_fading = 1;
        else
            Debug::Log("<effect>%s: off, but no sand cloud is running", m_name.c_str());
        // The request itself shows nothing and goes at once, whether or not it found the clouds.
        m_finished = 1;
        return;
    }
    const std::string path = PicturePath("砂煙", "sand_s.png");
    for (int i = 0; i < kClouds; ++i) {
        // Speed 1 or 2 becomes 2 or 3 pixels a frame, as DriftRight adds one.
        const float speed = static_cast<float>(Utility::Random::Next() % 2 + 1);
        const int32_t x = Utility::Random::Next() % 2048 - 1024;
        AddPiece(path, 256, 256, x, 400, 2.0f).speed = speed;
    }
}

void SandFogEffect::Update() {
    if (m_fading != 0) {
        for (DriftPiece& cloud : m_pieces) {
            // From 255 in steps of 5, alpha reaches 0 after 51 updates; the clouds drift on
            // meanwhile.
            cloud.alpha = std::max(cloud.alpha - kFadeStep, 0);
            SetOpacity(cloud.board, cloud.alpha);
        }
        // The clouds fade in step, so the last one speaks for them; the empty test keeps back()
        // off an empty list.
        if (m_pieces.empty() || m_pieces.back().alpha == 0) m_finished = 1;
    }
    DriftRight();
}

void RunEffect::Initialize() {
    const std::string path = PicturePath("疾走", "line32.png");
    for (int i = 0; i < kLines; ++i) {
        const int32_t x = Utility::Random::Next() % 1024;
        const int32_t y = Utility::Random::Next() % 512 + 32;
        DriftPiece& line = AddPiece(path, 256, 32, x, y, 2.0f);
        line.speed = kSpeed;
        line.alpha = 200;
        SetOpacity(line.board, line.alpha);
        m_states.push_back(0);
    }
}

void RunEffect::Update() {
    for (size_t i = 0; i < m_pieces.size() && i < m_states.size(); ++i) {
        DriftPiece& line = m_pieces[i];
        // The first update just arms the line, which stays where AddPiece put it.
        if (m_states[i] == 0) {
            m_states[i] = 1;
            continue;
        }
        line.x = static_cast<int32_t>(line.speed + static_cast<float>(line.x));
        if (line.board != nullptr) {
            line.board->m_x = line.x - 128;
            line.board->m_y = line.y - 16;
        }
        // Tested after the board is placed: x 1000 becomes 1045, the board goes to 917, and then x
        // restarts at -256.
        if (line.x > 1024) line.x = -256;
    }
}

}  // namespace Effects
