#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/sprites/SpriteStep.h"

namespace Effects {

// An effect that plays one or more lists of sprite steps over the effect layer and ends when every
// step has. One whose pictures cannot all be read shows nothing and ends at once, with one log line.
class SpriteStepEffect : public Effect {
public:
    ~SpriteStepEffect() override;

    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    // Folder below the texture folder + file name.
    static std::string PicturePath(const std::string& folder, const std::string& file);

    std::vector<SpriteStepList> m_stepLists;

protected:
    // Adds the step to the list; a step whose picture could not be read is reported and makes the
    // effect end at once. Makers of steps stop at the first such one (CannotShow).
    void Add(SpriteStepList& list, std::unique_ptr<SpriteStep> step);
    bool CannotShow() const { return m_cannotShow; }

private:
    bool m_cannotShow = false;
};

// The angle in radians an argument of decimal degrees gives; 0 for a word that is not a number.
float DegreesArgument(const std::string& argument);

// The anchor x of the layer a position names, or 0 for a name that is no layer.
int LayerAnchorX(const std::string& position);

}  // namespace Effects
