#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "波動": wave rings growing from the middle of the screen. The argument "interval;speed;count" gives
// the milliseconds between rings (100-5000), the growth in thousandths of the ring's size a frame
// (1-1000) and the number of rings (1-100); the effect ends once the last ring has grown out of the
// screen. A rejected argument is logged and ends the effect at once.
class HadouEffect : public Effect {
public:
    static constexpr int kRingSize = 100;

    ~HadouEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_over; }
    int GetLayer() override;

    // The ring picture of a ring number: wave01 for the 1st, 3rd, ... and wave02 for the others.
    static std::string RingPicture(int32_t spawned);

    int32_t m_count = 0;
    uint32_t m_interval = 0;
    uint32_t m_lastSpawn = 0;
    int32_t m_over = 0;
    int32_t m_spawned = 0;
    float m_growth = 0.1f;
    std::list<Drawing::TextureBoard*> m_rings;

private:
    void SpawnRing();
    bool m_missingLogged = false;
    // The game picture's size, where the rings are centred and which they must outgrow.
    static void GameSize(int* width, int* height);
};

}  // namespace Effects
