/*
 * Checks the one-line registrations of scenes, commands and effects in two directions. The source
 * text is searched for them, and each name found must also be in the registry of the running
 * program, which shows that its object file was linked. A second pass over the engine and game
 * sources reports a name written twice for the same kind. Names are compared in code page 932, the
 * form the registries hold, and turned back to UTF-8 for the messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/effects/EffectRegistrar.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneRegistrar.h"

namespace {

// Registered through the same one line as every real scene, so the scan below always has one to find.
class RegistrationProbeScene : public Scenes::Scene {};
const Scenes::SceneRegistration<RegistrationProbeScene> kProbe("RegistrationProbeScene");

struct Found {
    std::string kind;  // "Scene", "Command" or "Effect"
    std::string name;  // as the program holds it (code page 932)
    std::string where;
};

// Every one-line registration written in the sources below `folder`.
std::vector<Found> ScanRegistrations(const std::filesystem::path& folder) {
    std::vector<Found> found;
    // A missing folder gives an empty list, where the directory iterator would throw.
    if (!std::filesystem::exists(folder)) return found;
    const std::regex line(R"((Scene|Command|Effect)Registration<[^;]*>\s+\w+\s*\(\s*"([^"]*)\"\s*\))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterator keeps pointing into this string, so it must be a named variable that
        // outlives the loop.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), line), end; it != end; ++it)
            found.push_back(
                {(*it)[1], Platform::TextCodec::Utf8ToCp932((*it)[2].str()), entry.path().string()});
    }
    return found;
}

const std::vector<std::string>& NamesOf(const std::string& kind) {
    if (kind == "Scene") return Scenes::SceneRegistry().Names();
    if (kind == "Command") return Scenario::CommandRegistry().Names();
    return Effects::EffectRegistry().Names();
}

TEST(RegisteredNames, EveryRegistrationInTheSourcesIsInTheLinkedProgram) {
    const std::filesystem::path source = QUELMAR_SOURCE_DIR;
    std::vector<Found> found;
    for (const char* folder : {"engine", "game", "tests/scenes"}) {
        const auto more = ScanRegistrations(source / folder);
        found.insert(found.end(), more.begin(), more.end());
    }
    const bool sawProbe = std::any_of(found.begin(), found.end(), [](const Found& f) {
        return f.kind == "Scene" && f.name == "RegistrationProbeScene";
    });
    // Without this check a scan that found nothing would let the loop below pass.
    ASSERT_TRUE(sawProbe) << "the scan does not recognise the registration line";
    for (const Found& f : found) {
        const auto& names = NamesOf(f.kind);
        EXPECT_NE(std::find(names.begin(), names.end(), f.name), names.end())
            << f.kind << " \"" << Platform::TextCodec::Cp932ToUtf8(f.name) << "\" of " << f.where
            << " is not registered: the linker dropped its object file";
    }
}

TEST(RegisteredNames, NoNameIsRegisteredTwiceByTheProgram) {
    // Which of two registrations of one name runs first depends on the link order, so the program
    // must not depend on it.
    const std::filesystem::path source = QUELMAR_SOURCE_DIR;
    // Maps kind and name to the first file seen. emplace leaves an existing entry alone, so on a
    // duplicate it->second still names the earlier file. The kind is in the key because a scene
    // and a command may share a name.
    std::map<std::string, std::string> seen;
    for (const char* folder : {"engine", "game"}) {
        for (const Found& f : ScanRegistrations(source / folder)) {
            const std::string key = f.kind + ":" + f.name;
            const auto [it, added] = seen.emplace(key, f.where);
            EXPECT_TRUE(added) << f.kind << " \"" << Platform::TextCodec::Cp932ToUtf8(f.name) << "\" in "
                               << f.where << " and " << it->second;
        }
    }
}

}  // namespace
