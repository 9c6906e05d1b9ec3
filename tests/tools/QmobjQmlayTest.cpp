// The qmobj and qmlay programs: a description in, the writer's bytes out, and a description they cannot
// write refused with the field named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/common/LayoutFileWriter.h"
#include "tools/common/ObjectFileWriter.h"

namespace {

// One run of a tool, copied out of its temporary folder so that it can be checked after RunTool
// has returned.
struct ToolRun {
    int status;
    std::string output;  // what the program printed
    std::string bytes;   // the file it wrote
};

// Writes the description to in.json, runs the tool on it and collects the exit code, the log and
// the output file. A status of -1 means that the shell did not end normally, which matches neither
// the 0 nor the 1 the tests expect.
ToolRun RunTool(const char* tool, const std::string& description) {
    TestSupport::TempDir dir;
    const std::string input = dir.Write("in.json", description).string();
    const std::string log = dir.Folder() + "log";
    const std::string command = std::string("'") + QUELMAR_TOOLS_DIR + "/" + tool + "' '" + input + "' '" +
                                dir.Folder() + "out' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TestSupport::ReadFile(log),
            TestSupport::ReadFile(dir.Path() / "out")};
}

// The expected bytes come from calling the writer directly on the same JSON, so the programs are
// held to the writers and not to a stored file. A change of format in a writer needs no new
// expected bytes here.
TEST(QmobjQmlay, TheProgramsWriteWhatTheWritersMake) {
    // The source's literals are code page 932: give the JSON its UTF-8 form, as a description file has.
    const std::string utf8Button =
        std::string(R"({"type": "button", "name": "ok", "image": "ok.png", "effect": ")") +
        reinterpret_cast<const char*>(u8"拡大") +
        R"(", "cells": {"normal": [0, 0, 4, 4], "hover": [0, 4, 4, 4], "decided": [0, 8, 4, 4], "disabled": [0, 12, 4, 4]}})";
    const ToolRun object = RunTool("qmobj", utf8Button);
    ASSERT_EQ(object.status, 0) << object.output;
    EXPECT_EQ(object.bytes, ToolSupport::WriteObjectFile(nlohmann::json::parse(utf8Button)));
    // The comparison above would also pass if both sides converted the effect name alike; this one
    // shows that its UTF-8 bytes arrive unchanged.
    EXPECT_NE(object.bytes.find(reinterpret_cast<const char*>(u8"拡大")), std::string::npos);

    const std::string layout = R"({"records": [{"x": 1, "y": 2, "type": "button", "file": "ok.qmobj#ok"}]})";
    const ToolRun written = RunTool("qmlay", layout);
    ASSERT_EQ(written.status, 0) << written.output;
    EXPECT_EQ(written.bytes, ToolSupport::WriteLayoutFile(nlohmann::json::parse(layout)));
}

TEST(QmobjQmlay, ADescriptionThatCannotBeWrittenIsRefusedNamingTheField) {
    struct Case {
        const char* tool;
        const char* description;
        const char* reason;
    };
    // A reason is a fragment of the expected message, with the field or the rejected value in it.
    // With only `normal` among a button's cells, `hover` is the one reported missing. 4294967296
    // is 2 to the power of 32, one more than the largest 32-bit unsigned value. The unfinished
    // object already fails in the JSON parser, so its reason names no field.
    const Case cases[] = {
        {"qmobj", R"({"type": "knob", "name": "k", "image": "k.png"})", "\"knob\" is not"},
        {"qmobj", R"({"type": "button", "image": "k.png"})", "name: missing"},
        {"qmobj", R"({"type": "scrollbar", "name": "b", "image": "b.png", "vertical": "yes"})",
         "vertical: an integer"},
        {"qmobj",
         R"({"type": "accessory", "name": "a", "image": "a.png", "hotSpot": [1], "cell": [0, 0, 1, 1]})",
         "hotSpot: [x, y]"},
        {"qmobj",
         R"({"type": "character", "name": "c", "image": "c.png", "hotSpot": [0, 0], "body": [0, 0, 1]})",
         "body: [u, v, width, height]"},
        {"qmobj",
         R"({"type": "character", "name": "c", "image": "c.png", "hotSpot": [0, 0], "body": [0, 0, 1, 1],
                      "eyes": {"name": "e"}})",
         "eyes: an array"},
        {"qmobj", R"({"type": "button", "name": "b", "image": "b.png", "cells": {"normal": [0, 0, 1, 1]}})",
         "hover: missing"},
        {"qmobj", R"({"type": "button", )", "parse error"},
        {"qmlay", R"({"records": [{"x": 0, "y": 0, "type": "text", "file": "t"}]})", "\"text\" is not"},
        {"qmlay", R"({"records": [{"x": 0, "type": "button", "file": "t"}]})", "y: missing"},
        {"qmlay", R"({"records": [{"x": 4294967296, "y": 0, "type": "button", "file": "t"}]})",
         "x: the value does not fit"},
        {"qmlay", R"({"rows": []})", "records: missing"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.tool, c.description);
        EXPECT_EQ(run.status, 1) << c.description;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.description << "\n" << run.output;
        // A refused description must leave no bytes behind, not even the start of a file.
        EXPECT_TRUE(run.bytes.empty()) << c.description;
    }
}

}  // namespace
