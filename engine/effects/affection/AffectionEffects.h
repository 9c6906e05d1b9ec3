#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/sprites/SpriteStepEffect.h"

namespace Drawing {
class TextureBoard;
}
namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// "キャラ上昇": a fountain of twenty heart sparkles thrown up from a character's place, for 61 updates.
// Without a position nothing is made and the effect ends at once.
class CharaUpEffect : public Effect {
public:
    CharaUpEffect();
    ~CharaUpEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_sprites;
};

// "キャラ上昇アイコン": a character's icon slides in from the right edge at the height the position
// names ("上", "中", "下") with a trail of ten sparkles, holds and fades; 112 updates.
class CharaUpIconEffect : public Effect {
public:
    struct Icon {
        Drawing::TextureBoard* board = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        float velocityX = -4.0f;
        float opacity = 255.0f;
        int32_t hold = 60;
        int32_t state = 0;  // 0 sliding in, 2 holding, 3 fading, 4 done
    };

    CharaUpIconEffect();
    ~CharaUpIconEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    // The icon's centre y for a position; 64 for a word that is none of the three.
    static float IconHeight(const std::string& position);
    // The icon file for a character name as the scripts write it; the first icon for any other.
    static std::string IconFile(const std::string& character);

    std::unique_ptr<Icon> m_icon;
    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> m_sprites;

private:
    void UpdateSparkle(Objects::StopMotionAnimation& sparkle);
};

// "好感度ちょっと上昇" and "好感度上昇": pictures of a character and glowing fluff drift up around a
// character's place, turning and fading. The argument names the character; a name that has no
// picture makes nothing (one log line) and the effect ends at once.
class LoveUpBaseEffect : public SpriteStepEffect {
public:
    void Initialize() override;

    // The picture file for a character name as the scripts write it, or empty.
    static std::string PictureFile(const std::string& character);

protected:
    LoveUpBaseEffect(int pictures, int picturesLeft, int fluffs, int fluffsLeft)
        : m_pictures(pictures), m_picturesLeft(picturesLeft), m_fluffs(fluffs), m_fluffsLeft(fluffsLeft) {}

private:
    int m_pictures;
    int m_picturesLeft;
    int m_fluffs;
    int m_fluffsLeft;
};

class LoveLittleBitUpEffect : public LoveUpBaseEffect {
public:
    LoveLittleBitUpEffect() : LoveUpBaseEffect(4, 2, 8, 4) {}
};

class LoveUpEffect : public LoveUpBaseEffect {
public:
    LoveUpEffect() : LoveUpBaseEffect(8, 4, 15, 7) {}
};

}  // namespace Effects
