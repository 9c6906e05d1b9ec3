#pragma once

#include <string>

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "eventgraphic": an event picture (CG) fades in over the scene, is flagged as seen (unlocking the
// bonus picture once the whole gallery has been seen) and offers its click button when it has one.
class EventGraphicCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // The picture of the event's display index on the upper event layer, fading in; the picture shown
    // before stays fully visible on the lower layer, and anything else on the two layers goes.
    static void ShowEventGraphic(Scenes::Scene* scene, const std::string& eventName, int displayIndex);
    // Once every gallery event is seen, the banner "イラスト追加" is queued and "FF_00_02" becomes 1.
    static void CheckGalleryComplete();
};

}  // namespace Scenario
