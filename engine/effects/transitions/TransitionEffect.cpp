/*
 * Shows a picture through a mask that changes with each step of a transition. Initialize checks
 * the argument field by field and sets m_finished at the first one it refuses, before a board is
 * made; otherwise it creates the picture's board and hands its texture, the rule's path, speed,
 * band and direction to m_transition. Update steps that transition and turns a result of 0 into
 * m_finished, which IsFinished returns. Draw puts the current mask on the device only around the
 * picture's own draw.
 */
#include "engine/effects/transitions/TransitionEffect.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<TransitionEffect> kRegistration("トランジション");

constexpr const char* kFolder = "Effect\\トランジション\\";
constexpr const char* kShow = "Show";
constexpr const char* kHide = "Hide";

// As atoi reads it: an optional sign and leading digits; anything else, or a number beyond int, reads
// as 0, which no field accepts.
int NumberField(const std::string& field) {
    // strtol reports an overflow only through errno and never clears it, so an ERANGE left from
    // earlier would turn a good number into 0.
    errno = 0;
    const long value = std::strtol(field.c_str(), nullptr, 10);
    // The limits also keep the value inside int for the cast below. "12abc" reads as 12, "abc" as
    // 0.
    if (errno == ERANGE || value < -1000000 || value > 1000000) return 0;
    return static_cast<int>(value);
}

}  // namespace

TransitionEffect::~TransitionEffect() {
    DestroyBoard(m_pictureBoard);
    m_transition.Release();
}

int TransitionEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

void TransitionEffect::Initialize() {
    std::vector<std::string> fields;
    Utility::Tokenize(fields, m_argument, ";");
    // The count comes first because the code below indexes fields 0 to 4 directly.
    if (fields.size() != 5) {
        Debug::Log("トランジション：引数の数が不正です");
        m_finished = 1;
        return;
    }
    const int speed = NumberField(fields[2]);
    if (speed < 1 || speed > 100) {
        Debug::Log("トランジション：速度は1～100の間で指定してください。");
        m_finished = 1;
        return;
    }
    const int band = NumberField(fields[3]);
    if (band < 1 || band > 128) {
        Debug::Log("トランジション：閾値は1～128の間で指定してください。");
        m_finished = 1;
        return;
    }
    if (fields[4] != kShow && fields[4] != kHide) {
        Debug::Log("トランジション：モードの指定が不正です。");
        m_finished = 1;
        return;
    }
    const int appear = fields[4] == kShow ? 1 : 0;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    m_pictureBoard =
        boards != nullptr
            ? boards->CreateBoardFromImage(Objects::TextureFolder() + kFolder + fields[0] + ".png")
            : nullptr;
    if (m_pictureBoard == nullptr) {
        m_finished = 1;
        return;
    }
    SetOpacity(m_pictureBoard, 255);
    // Without its rule the picture shows as it is and the first step ends the effect.
    m_transition.Setup(m_pictureBoard->GetD3DTexture(),
                       Objects::TextureFolder() + kFolder + fields[1] + ".png", speed, band, appear);
}

void TransitionEffect::Update() {
    // Once m_finished is set the transition is not stepped again; this also covers a refused
    // argument, after which Setup was never called.
    if (m_finished == 0 && m_transition.Step() == 0) m_finished = 1;
}

void TransitionEffect::Draw() {
    if (m_pictureBoard == nullptr) return;
    Platform::GraphicsDevice* device = Drawing::DirectXGraphics::CurrentDevice();
    // The mask is set on the device, not on the board, so it is taken off again after the draw and
    // does not reach what is drawn next.
    if (device != nullptr) device->SetLevelMask(m_transition.Mask());
    m_pictureBoard->Draw(nullptr);
    if (device != nullptr) device->SetLevelMask(nullptr);
}

void TransitionEffect::Finalize() {
    DestroyBoard(m_pictureBoard);
}

}  // namespace Effects
