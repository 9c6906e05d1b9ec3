/*
 * Moves small pictures down the screen and sends each back to the top once it passes the bottom.
 * The rain start keeps its own list of boards, moves them itself and ends by a countdown of
 * updates. Petals and confetti share FallingPiecesEffect, which owns, draws and finalises the
 * pieces, while their own Initialize and Update set speeds, starts and restarts. If a picture or
 * animation fails to load, the pieces made so far are removed and the effect reports itself
 * finished.
 */
#include "engine/effects/weather/FallingEffects.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/weather/EffectAnimation.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<RainStartEffect> kRainStart("雨ふりはじめ");
const EffectRegistration<SakuraEffect> kSakura("桜");
const EffectRegistration<ConfettiEffect> kConfetti("紙ふぶき");

// The straight rain's streak, 16 x 128, centred on the drop.
constexpr const char* kRainPicture = "Effect/雨/rain02.png";
constexpr int32_t kStreakHalfWidth = 8;
constexpr int32_t kStreakHalfHeight = 64;
constexpr uint32_t kStreakColor = 0x88FFFFFFu;
constexpr int kStreakAlpha = 65;
constexpr int32_t kStreakWait = 60;

constexpr const char* kPetals[] = {"sakura_eff_01", "sakura_eff_02", "sakura_eff_04"};
constexpr const char* kPapers[] = {"kami01", "kami02", "kami03"};

// One update's movement; the cast drops any fraction toward zero. The speeds set in this file are
// whole numbers, so no movement is lost.
int32_t Step(int32_t position, float velocity) {
    return static_cast<int32_t>(velocity + static_cast<float>(position));
}

}  // namespace

// --- 雨ふりはじめ ---

int32_t RainStartEffect::FramesOf(const std::string& argument) {
    // As "%d" reads it: leading blanks, a sign and digits; anything else (or nothing) is one second.
    long long ms = 1000;
    if (!argument.empty()) {
        // Cleared first, since strtoll sets errno on overflow but does not reset it on success.
        errno = 0;
        char* end = nullptr;
        const long long read = std::strtoll(argument.c_str(), &end, 10);
        // If end has not moved there were no digits and the default of 1000 stays. An overflow is
        // pinned to the int limit on its own side.
        if (end != argument.c_str()) ms = errno == ERANGE ? (read < 0 ? INT_MIN : INT_MAX) : read;
        if (ms > INT_MAX) ms = INT_MAX;
        if (ms < INT_MIN) ms = INT_MIN;
    }
    // The division comes first, so part seconds are dropped: 2500 gives 2 * 60 = 120 updates. 999
    // gives 0, which ends the effect on its first update.
    return static_cast<int32_t>(ms / 1000 * 60);
}

RainStartEffect::~RainStartEffect() {
    // A destructor does not dispatch to overrides of derived classes, and the qualified name makes
    // that plain. Finalize empties the list, so running it a second time destroys nothing twice.
    RainStartEffect::Finalize();
}

void RainStartEffect::Initialize() {
    m_kind = 1;
    m_frames = FramesOf(m_argument);
    const std::string path = Objects::TextureFolder() + kRainPicture;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    for (int i = 0; i < kDropCount; ++i) {
        Drop drop;
        drop.x = DrawBelow(512) + 256;
        // From -64 up to -1215, so the streaks start above the screen and come in at different
        // times.
        drop.y = -DrawBelow(1152) - 64;
        drop.velocityX = 0.0f;
        drop.velocityY = 35.0f;
        drop.board = boards != nullptr ? boards->CreateBoardFromImage(path) : nullptr;
        // A drop is listed only once it has its board, so Update and Draw can use the boards
        // without a null check. Finalize here removes the boards of earlier drops.
        if (drop.board == nullptr) {
            Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), path.c_str());
            Finalize();
            m_state = kFinished;
            return;
        }
        drop.board->SetCornerColors(kStreakColor, kStreakColor, kStreakColor, kStreakColor, 0);
        drop.board->m_x = drop.x;
        drop.board->m_y = drop.y;
        SetOpacity(drop.board, kStreakAlpha);
        m_drops.push_back(drop);
    }
    m_state = kRunning;
}

void RainStartEffect::Update() {
    // With m_frames at 120 the effect finishes on the 120th update; the drops still move in that
    // one.
    if (--m_frames <= 0) m_state = kFinished;
    for (Drop& drop : m_drops) {
        if (drop.state == kWaiting) {
            // A counter of 60 holds the drop for 60 updates, and it moves again on the 61st.
            if (--drop.counter <= 0) {
                drop.counter = 0;
                drop.state = kFalling;
            }
            continue;
        }
        drop.x = Step(drop.x, drop.velocityX);
        drop.y = Step(drop.y, drop.velocityY);
        drop.board->m_x = drop.x - kStreakHalfWidth;
        drop.board->m_y = drop.y - kStreakHalfHeight;
        // y is the streak's centre, so the limit is 576 - 64 = 512, where its lower end reaches
        // 576. From -64 at 35 an update, the 17th step gives 531 and passes it.
        if (drop.y > 576 - kStreakHalfHeight) {
            drop.x = DrawBelow(1200);
            drop.y = -kStreakHalfHeight;
            drop.counter = kStreakWait;
            drop.state = kWaiting;
            // The streak waits at its new start above the screen, not frozen where it left it.
            drop.board->m_x = drop.x - kStreakHalfWidth;
            drop.board->m_y = drop.y - kStreakHalfHeight;
        }
    }
}

void RainStartEffect::Draw() {
    for (Drop& drop : m_drops) drop.board->Draw(nullptr);
}

void RainStartEffect::Finalize() {
    for (Drop& drop : m_drops) DestroyBoard(drop.board);
    m_drops.clear();
}

int RainStartEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// --- the falling pieces ---

FallingPiecesEffect::~FallingPiecesEffect() {
    FallingPiecesEffect::Finalize();
}

// Puts a piece in the list only after it has loaded. On failure the whole list is emptied, so
// pointers returned earlier are dead and the caller must stop at once. While the list stands, a
// returned pointer stays valid as the vector grows, because the vector holds unique_ptrs and not
// the pieces themselves.
FallingPiece* FallingPiecesEffect::AddPiece(const char* animation) {
    auto piece = std::make_unique<FallingPiece>();
    piece->Initialize();
    if (piece->Load(animation) != 1) {
        Debug::Log("<effect>%s: animation not found, nothing shown: %s", m_name.c_str(), animation);
        m_cannotShow = true;
        Finalize();
        return nullptr;
    }
    m_pieces.push_back(std::move(piece));
    return m_pieces.back().get();
}

void FallingPiecesEffect::Draw() {
    for (std::unique_ptr<FallingPiece>& piece : m_pieces) piece->Draw(nullptr);
}

void FallingPiecesEffect::Finalize() {
    // Each piece is finalised before clear deletes it. After that the list is empty, so the
    // destructor's call does nothing more.
    for (std::unique_ptr<FallingPiece>& piece : m_pieces) piece->Finalize();
    m_pieces.clear();
}

int FallingPiecesEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// --- 桜 ---

void SakuraEffect::Initialize() {
    for (int i = 0; i < kPetalCount; ++i) {
        FallingPiece* petal = AddPiece(kPetals[DrawBelow(3)]);
        if (petal == nullptr) return;
        // Odd speeds from -1 to -11, so every petal drifts left.
        petal->vx = static_cast<float>(-1 - 2 * DrawBelow(6));
        petal->vy = static_cast<float>(DrawBelow(12));
        // The draw is 0 to 11, and anything below 4 is raised so that no petal hangs still or
        // sinks too slowly; five of the twelve draws end up as 4.
        if (petal->vy < 4.0f) petal->vy = 4.0f;
        petal->x = DrawBelow(1024);
        petal->y = -100;
        petal->alpha = 200.0f;
        // 5 to 8, which scales the sheet to between a fifth and an eighth. The same number sets
        // how far the petal falls in Update.
        petal->shrink = DrawBelow(4) + 5;
        petal->delay = DrawBelow(90);
        petal->state = kWaiting;
        SetOpacity(petal->m_pBoard, 200);
        petal->m_pBoard->m_x = petal->x;
        petal->m_pBoard->m_y = -100;
        petal->m_pBoard->m_scale = 1.0f / static_cast<float>(petal->shrink);
        PlayFromStart(*petal, 1);
    }
}

void SakuraEffect::Update() {
    for (std::unique_ptr<FallingPiece>& petal : m_pieces) {
        if (petal->state == kWaiting) {
            // A waiting petal neither moves nor advances its animation. Delays of 0 and 1 both
            // last one update.
            if (--petal->delay <= 0) petal->state = kFalling;
            continue;
        }
        petal->x = Step(petal->x, petal->vx);
        petal->y = Step(petal->y, petal->vy);
        // The base class has a float position of its own, which is filled from x and y before its
        // Update runs.
        petal->m_x = static_cast<float>(petal->x);
        petal->m_y = static_cast<float>(petal->y);
        petal->Update();
        // At shrink 5 the limit is 2880; a petal falling 4 an update from -100 passes it after 746
        // updates. A restart changes the position only: speed, size and state stay, and there is
        // no new delay.
        if (576 * petal->shrink < petal->y) {
            petal->x = DrawBelow(1024) + 200;
            petal->y = -100;
        }
    }
}

// --- 紙ふぶき ---

void ConfettiEffect::Initialize() {
    for (int i = 0; i < kPieceCount; ++i) {
        const int d = DrawBelow(4) + 3;
        FallingPiece* piece = AddPiece(kPapers[DrawBelow(3)]);
        if (piece == nullptr) return;
        piece->vx = static_cast<float>(-1 - 2 * DrawBelow(5));
        // Odd-numbered pieces replace the speed above (-1 to -9) with one from -10 to -6, so half
        // of the pieces are sure to drift left quickly.
        if (i % 2 == 1) piece->vx = static_cast<float>(DrawBelow(5) - 10);
        piece->vy = static_cast<float>(DrawBelow(16));
        if (piece->vy < 6.0f) piece->vy = 6.0f;
        const uint32_t color = kColors[DrawBelow(7)];
        piece->m_pBoard->SetCornerColors(color, color, color, color, 0);
        piece->shrink = d;
        piece->m_pBoard->m_scale = 1.0f / static_cast<float>(d);
        // The range of starts widens with d: 256 to 3327 at d = 3, and 256 to 6399 at d = 6.
        piece->x = DrawBelow(d * 1024) + 256;
        // Between -420 and -800. Confetti has no waiting state, so this spread alone staggers the
        // pieces.
        piece->y = -20 * (21 + DrawBelow(20));
        PlayFromStart(*piece, 1);
    }
}

void ConfettiEffect::Update() {
    for (std::unique_ptr<FallingPiece>& piece : m_pieces) {
        piece->x = Step(piece->x, piece->vx);
        piece->y = Step(piece->y, piece->vy);
        piece->m_x = static_cast<float>(piece->x);
        piece->m_y = static_cast<float>(piece->y);
        piece->Update();
        if (576 * piece->shrink < piece->y) {
            const int b = DrawBelow(4);
            piece->x = DrawBelow((b + 3) * 1024) + 256;
            // Restarts lie between -405 and -500, a narrower band than the first starts.
            piece->y = -5 * DrawBelow(20) - 405;
        }
    }
}

}  // namespace Effects
