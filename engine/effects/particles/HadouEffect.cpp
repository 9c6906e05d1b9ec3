/*
 * Shows square boards at the middle of the game picture, a new one each time an interval has
 * passed, and scales them up every frame until they outgrow it. Initialize turns the argument into
 * interval, growth and count; a rejected field sets m_over, after which Update does nothing.
 * Otherwise Update grows the live rings, adds at most one, then drops those that are too large, so
 * that Draw can simply show what is left in m_rings. m_spawned counts attempts, not boards, and
 * together with the empty list decides the end.
 */
#include "engine/effects/particles/HadouEffect.h"

#include <cstdlib>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<HadouEffect> kRegistration("波動");

// The leading decimal number of a field, 0 without one; a number too long to read gives the limit.
long long FieldNumber(const std::string& field) {
    return std::strtoll(field.c_str(), nullptr, 10);
}

}  // namespace

HadouEffect::~HadouEffect() {
    // Within a destructor this runs this class's own Finalize; after an earlier Finalize the list
    // is empty and nothing is destroyed twice.
    Finalize();
}

std::string HadouEffect::RingPicture(int32_t spawned) {
    return Utility::AppendTwoDigits("wave", spawned % 2 + 1) + ".png";
}

void HadouEffect::Initialize() {
    std::vector<std::string> fields;
    Utility::Tokenize(fields, m_argument, ";");
    if (fields.size() != 3) {
        Debug::Log("波動：引数の数が不正です");
        m_over = 1;
        return;
    }
    const long long interval = FieldNumber(fields[0]);
    // The range is tested before narrowing: 4294967396 fails here, but cast to uint32_t first it
    // would become 100 and pass. A field without a leading number reads as 0 and fails as well.
    if (interval < 100 || interval > 5000) {
        Debug::Log("波動：間隔100～5000(ms)の間で指定してください。");
        m_over = 1;
        return;
    }
    m_interval = static_cast<uint32_t>(interval);
    const long long speed = FieldNumber(fields[1]);
    if (speed < 1 || speed > 1000) {
        Debug::Log("波動：速度は1～1000の間で指定してください。");
        m_over = 1;
        return;
    }
    m_growth = static_cast<float>(speed) / 1000.0f;
    const long long count = FieldNumber(fields[2]);
    if (count < 1 || count > 100) {
        Debug::Log("波動：繰り返し回数は1～100の間で指定してください。");
        m_over = 1;
        return;
    }
    m_count = static_cast<int32_t>(count);
}

void HadouEffect::GameSize(int* width, int* height) {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    // Both sizes must be known, otherwise both fall back, so width and height never come from
    // different sources.
    const bool known = graphics != nullptr && graphics->m_gameWidth > 0 && graphics->m_gameHeight > 0;
    *width = known ? graphics->m_gameWidth : 1024;
    *height = known ? graphics->m_gameHeight : 576;
}

void HadouEffect::SpawnRing() {
    // Update keeps calling on the clock after the last ring; without this check more rings would
    // follow and the list might never run empty.
    if (m_spawned >= m_count) return;
    const std::string path = SpriteStepEffect::PicturePath("Effect\\波動\\", RingPicture(m_spawned));
    Drawing::TextureBoard* ring =
        Drawing::TextureBoardManager::instance != nullptr
            ? Drawing::TextureBoardManager::instance->CreateBoardWithImage(kRingSize, kRingSize, path)
            : nullptr;
    // A ring whose picture is missing still counts, so that the effect does not try every frame for
    // ever; the first one missing is logged.
    if (ring == nullptr) {
        if (!m_missingLogged) Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
        m_missingLogged = true;
    } else {
        int width = 0, height = 0;
        GameSize(&width, &height);
        // On a 1024 by 576 picture the corner is (462, 238). It is set once, and later updates
        // change only the scale.
        ring->m_x = width / 2 - kRingSize / 2;
        ring->m_y = height / 2 - kRingSize / 2;
        SetOpacity(ring, 255);
        m_rings.push_back(ring);
    }
    ++m_spawned;
    m_lastSpawn = Platform::Clock::Now();
}

void HadouEffect::Update() {
    if (m_over == 1) return;
    // Growing comes before spawning, so a new ring keeps its starting scale for its first frame.
    for (Drawing::TextureBoard* ring : m_rings) ring->m_scale += m_growth;
    // The first ring comes on the first update, whatever the clock shows.
    if (m_spawned == 0 || Platform::Clock::Now() - m_lastSpawn > m_interval) SpawnRing();
    int width = 0, height = 0;
    GameSize(&width, &height);
    for (auto it = m_rings.begin(); it != m_rings.end();) {
        Drawing::TextureBoard* ring = *it;
        const int sw = static_cast<int>(static_cast<float>(ring->GetWidth()) * ring->m_scale);
        const int sh = static_cast<int>(static_cast<float>(ring->GetHeight()) * ring->m_scale);
        // A ring must exceed one and a half times the picture in both directions: at 1024 by 576,
        // wider than 1536 and higher than 864.
        if ((width / 2) * 3 < sw && (height / 2) * 3 < sh) {
            DestroyBoard(ring);
            it = m_rings.erase(it);
        } else {
            ++it;
        }
    }
    // An empty list alone is not the end, since fast rings can all be gone before the next one is
    // due.
    if (m_rings.empty() && m_spawned >= m_count) m_over = 1;
}

void HadouEffect::Draw() {
    for (Drawing::TextureBoard* ring : m_rings) ring->Draw(nullptr);
}

void HadouEffect::Finalize() {
    for (Drawing::TextureBoard*& ring : m_rings) DestroyBoard(ring);
    m_rings.clear();
}

int HadouEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects
