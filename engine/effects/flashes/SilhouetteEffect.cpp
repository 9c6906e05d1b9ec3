/*
 * Shows three figures of one kind that fade in one after the other and then stay. Initialize picks
 * the kind from the argument, loads the three pictures and sets only the left figure fading.
 * Update passes the turn from left to right to centre through the figures' states, then copies
 * each alpha to its board. m_finished stays 0, so the effect does not end by itself.
 */
#include "engine/effects/flashes/SilhouetteEffect.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {
namespace {

const EffectRegistration<SilhouetteEffect> kRegistration("シルエット");

struct Kind {
    const char* word;
    int width;
    int height;
    // left, centre, right
    const char* files[3];
};

// The row order gives the index that KindOf returns, and row 0 is the fallback. The files follow
// the order of Place, not the order of appearance.
constexpr Kind kKinds[] = {
    {"猫兵士", 512, 1024, {"heishi01.png", "heishi02.png", "heishi03.png"}},
    {"兵士", 512, 1024, {"heishi04.png", "heishi05.png", "heishi06.png"}},
    {"狼", 512, 512, {"ookami01.png", "ookami02.png", "ookami03.png"}},
    {"村人", 512, 512, {"murabito01.png", "murabito02.png", "murabito03.png"}},
};

// Brings a figure's alpha up by one step; true on the update it passes full opacity.
bool FadeIn(SilhouetteEffect::Figure& figure, bool atFull) {
    figure.alpha += SilhouetteEffect::kStep;
    // In steps of 5, the alpha is 255 after 51 updates. With atFull that already counts; without
    // it the 52nd update is needed, which passes 255 and is clamped.
    if (atFull ? figure.alpha >= 255.0f : figure.alpha > 255.0f) {
        figure.alpha = 255.0f;
        return true;
    }
    return false;
}

}  // namespace

SilhouetteEffect::~SilhouetteEffect() {
    for (Figure& figure : m_figures) DestroyBoard(figure.board);
}

int SilhouetteEffect::KindOf(const std::string& argument) {
    // The bound is the length of kKinds and has to grow with it, or a new row would never be
    // found.
    for (int kind = 0; kind < 4; ++kind)
        if (argument == kKinds[kind].word) return kind;
    return 0;
}

void SilhouetteEffect::Initialize() {
    m_finished = 0;
    m_figures = {};
    if (m_argument.empty()) return;
    m_kind = KindOf(m_argument);
    const Kind& kind = kKinds[m_kind];
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    // The centre figure is centred on x 512: at width 512 it starts at 256. Below, a height of 512
    // gives y 64, while 1024 would give -448 and is held at 0.
    const int xs[3] = {0, 512 - kind.width / 2, 512};
    for (int i = 0; i < 3; ++i) {
        Figure& figure = m_figures[i];
        figure.x = xs[i];
        figure.y = std::max(0, 576 - kind.height);
        figure.state = i == Left ? FadingIn : Idle;
        const std::string path = SpriteStepEffect::PicturePath("Effect\\シルエット\\", kind.files[i]);
        figure.board =
            boards != nullptr ? boards->CreateBoardWithImage(kind.width, kind.height, path) : nullptr;
        if (figure.board == nullptr) {
            Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
            // The figure keeps its state without a board, so its turn still takes its time and the
            // next figure still appears.
            continue;
        }
        figure.board->m_x = figure.x;
        figure.board->m_y = figure.y;
        figure.board->m_scale = 1.0f;
        SetOpacity(figure.board, 0);
    }
}

void SilhouetteEffect::Update() {
    Figure& left = m_figures[Left];
    Figure& right = m_figures[Right];
    Figure& centre = m_figures[Centre];
    // The checks run in order of appearance, so a handover takes effect in the same update: left
    // ends on update 52 and right gets its first step there, as centre does on update 103.
    if (left.state == FadingIn && FadeIn(left, false)) {
        left.state = Holding;
        right.state = FadingIn;
    }
    if (right.state == FadingIn && FadeIn(right, false)) {
        right.state = Holding;
        centre.state = FadingIn;
    }
    if (centre.state == FadingIn) {
        if (FadeIn(centre, true)) {
            centre.timer = kCentreHold;
            centre.state = Holding;
        }
    } else if (centre.state == Holding) {
        if (--centre.timer <= 0)
            for (Figure& figure : m_figures) figure.state = Idle;
    }
    for (Figure& figure : m_figures) {
        if (figure.board == nullptr) continue;
        figure.scale = 1.0f;
        figure.board->m_scale = figure.scale;
        SetOpacity(figure.board, static_cast<int>(figure.alpha));
    }
}

void SilhouetteEffect::Draw() {
    for (int i : {Left, Centre, Right})
        if (m_figures[i].board != nullptr) m_figures[i].board->Draw(nullptr);
}

void SilhouetteEffect::Finalize() {
    for (Figure& figure : m_figures) DestroyBoard(figure.board);
}

}  // namespace Effects
