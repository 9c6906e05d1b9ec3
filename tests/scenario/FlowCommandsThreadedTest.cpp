// Jumps and conditions restart the conductor while its worker reads the next page ahead: a story
// that loops through its pages by clicks, run under the thread sanitizer.
#include <gtest/gtest.h>

#include "engine/scenario/states/StateId.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

class LoopingStory : public TestSupport::ScriptWorld {};

TEST_F(LoopingStory, JumpsBackWhileThePageAfterIsReadAhead) {
    DeclarePlayVariable("r", 0);
    Script("loop",
           "<block name=\"top\">\n"
           "<value name=\"r\" value=\"+1\">あ<pb>\n"
           "い<pb>\n"
           "<if condition=\"r < 12\">\n"
           "<jump block=\"top\">\n"
           "</if>\n"
           "う<pb>\n"
           "<test>\n");
    Conductor().Start("loop");
    int frames = 0;
    for (; frames < 3000 && Conductor().stateId != StateStopped; ++frames) {
        Frame();
        Conductor().LButtonUp({10, 10});
    }
    EXPECT_EQ(Conductor().stateId, StateStopped);
    EXPECT_EQ(PlayVariable("r"), 12);
    EXPECT_FALSE(Conductor().IsParsingAhead());
}

}  // namespace
