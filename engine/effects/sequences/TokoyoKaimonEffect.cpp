/*
 * Plays a movie once and then holds two still pictures, the second with a pulsing opacity.
 * Initialize opens the movie, loads both pictures hidden and starts playback, unless the argument
 * skips it. Update waits for the movie's renderer to finish and sets m_movieDone, which switches
 * Draw from the movie to the pictures. m_cannotShow guards both methods: while it is false both
 * boards exist, so neither tests them for null. It is also the only thing that makes IsFinished
 * give 1.
 */
#include "engine/effects/sequences/TokoyoKaimonEffect.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<TokoyoKaimonEffect> kRegistration("常世開門");

constexpr char kMovieName[] = "tokoya";
constexpr char kPicturePattern[] = "Effect\\常世開門\\last%02d.png";

}  // namespace

TokoyoKaimonEffect::~TokoyoKaimonEffect() {
    for (Drawing::TextureBoard*& board : m_lastBoards) DestroyBoard(board);
}

void TokoyoKaimonEffect::Initialize() {
    const std::string moviePath = Objects::MovieFolder() + kMovieName;
    m_movie.Open(moviePath, 1);
    // The width is read after Open, as it belongs to the opened movie. A width of 800 would put
    // the left edge at 112, centred on x 512.
    const int x = 512 - m_movie.GetWidth() / 2;
    m_movie.m_x = static_cast<float>(x);
    m_movie.m_y = 50.0f;
    if (m_movie.m_pBoard != nullptr) {
        m_movie.m_pBoard->m_x = x;
        m_movie.m_pBoard->m_y = 50;
    }
    for (int i = 0; i < 2; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, kPicturePattern, i + 1);
        const std::string path = Objects::TextureFolder() + file;
        Drawing::TextureBoard*& board = m_lastBoards[static_cast<size_t>(i)];
        if (Drawing::TextureBoardManager::instance != nullptr)
            board = Drawing::TextureBoardManager::instance->CreateBoardFromImage(path);
        if (board == nullptr) {
            if (!m_cannotShow)
                Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), path.c_str());
            m_cannotShow = true;
            // The loop goes on to the second picture, but the flag keeps a further failure out of
            // the log.
            continue;
        }
        SetOpacity(board, 0);
        board->m_x = 512 - board->GetWidth() / 2;
        board->m_y = 50;
    }
    m_counter = 0;
    // This comes before the movie check, so a missing movie does not matter here, while a missing
    // picture still ends the effect.
    if (GetArgument() == "nomovie") {
        m_movieDone = 1;
        return;
    }
    if (m_movie.m_pBoard == nullptr) {
        // Waiting for a movie that never plays would hide the gate for good.
        if (!m_cannotShow)
            Debug::Log("<effect>%s: movie not found, nothing shown: %s.dat", m_name.c_str(),
                       moviePath.c_str());
        m_cannotShow = true;
        return;
    }
    // Looping is turned off before the start; Update waits for the end of playback, and a looping
    // movie might not reach one.
    m_movie.m_loop = 0;
    m_movie.m_renderer.Run();
}

void TokoyoKaimonEffect::Update() {
    if (m_cannotShow) return;
    m_movie.Update();
    if (m_movieDone == 0) {
        if (m_movie.m_renderer.HasFinished() == 0) return;
        // Control goes on to the opacities in the same update. Returning here would give one empty
        // frame, as Draw would already show pictures that are still at opacity 0.
        m_movieDone = 1;
    }
    SetOpacity(m_lastBoards[0], 255);
    // The absolute cosine repeats about every 314 updates. Count 0 gives 51 and opacity 153, count
    // 100 gives 27 and 129, count 157 gives 0 and 102.
    const int pulse = static_cast<int>(std::fabs(std::cos(static_cast<double>(m_counter) / 100.0)) * 51.0);
    SetOpacity(m_lastBoards[1], pulse + 102);
    m_counter += 1;
}

void TokoyoKaimonEffect::Draw() {
    if (m_cannotShow) return;
    if (m_movieDone == 0) {
        m_movie.Draw();
        return;
    }
    for (Drawing::TextureBoard* board : m_lastBoards) board->Draw(nullptr);
}

int TokoyoKaimonEffect::IsFinished() {
    return m_cannotShow ? 1 : 0;
}

void TokoyoKaimonEffect::Finalize() {
    m_movie.Finalize();
    for (Drawing::TextureBoard*& board : m_lastBoards) DestroyBoard(board);
    // Keeps a later Update or Draw away from the destroyed boards.
    m_cannotShow = true;
}

int TokoyoKaimonEffect::GetLayer() {
    return Objects::Layers::EffectLower;
}

}  // namespace Effects
