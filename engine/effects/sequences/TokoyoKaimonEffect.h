#pragma once

#include <array>
#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/objects/MovieBoard.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "常世開門": the opening of a gate behind the characters. A movie with its own alpha plays once, then
// two pictures stay, the second pulsing between 102 and 153, until the effects are cleared. "nomovie"
// shows the pictures at once. A movie or a picture that cannot be read ends the effect on its first
// update, with one log line.
class TokoyoKaimonEffect : public Effect {
public:
    ~TokoyoKaimonEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    Objects::MovieBoard m_movie;
    std::array<Drawing::TextureBoard*, 2> m_lastBoards = {nullptr, nullptr};
    int32_t m_movieDone = 0;
    int32_t m_counter = 0;

private:
    bool m_cannotShow = false;
};

}  // namespace Effects
