// The script fuzz target, run here on a few inputs so that it builds and holds with every change.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/script_fuzz.cpp"

namespace {

TEST(ScriptFuzzTarget, RunsCleanOnScriptsGoodAndBad) {
    const std::string inputs[] = {
        "",
        "＠%name%\nあいう<pb>\n<set file=\"a\" time=\"5\">\n",
        std::string("<\"\xFF\x81<pb><pb\n\r\n\0<wait>", 20),
        "[a=b],[c=d],[=],[x=ゾ],",
        std::string(20000, '<') + "\n<pb>",
    };
    for (const std::string& input : inputs)
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
}

}  // namespace
