#pragma once

#include <string>

#include "engine/core/io/StdioFileMediator.h"

namespace Scenario {

class ElementCollector;
class ElementParser;
class ScenarioConductor;

// Reads a ".qm" script of the scenario folder page by page into the conductor's fill queue. A page
// runs up to and including the first line that holds a "pb" or "wait" element.
class ScenarioParser {
public:
    // Lines longer than this are reported and give no elements: nothing a script writes comes near
    // it, and a damaged file must not cost the frame seconds of matching or gigabytes of letters.
    static constexpr size_t kMaxLineLength = 8192;

    // Reads into the conductor's fill queue while the conductor has an owner scene.
    explicit ScenarioParser(ScenarioConductor* conductor);
    // Reads into `queue` (tools, tests and the benchmarks, which have no conductor).
    explicit ScenarioParser(ElementCollector* queue);
    virtual ~ScenarioParser();
    ScenarioParser(const ScenarioParser&) = delete;
    ScenarioParser& operator=(const ScenarioParser&) = delete;

    // The path of a script: the scenario folder + name + ".qm".
    static std::string ScriptPath(const std::string& scriptName);
    // Opens a script the way every reader of scripts does: from the archive when the Pack setting is 2,
    // else the loose file. False for a name that would leave the scenario folder (logged) or a script
    // that is not there.
    static bool OpenScript(IO::StdioFileMediator& source, const std::string& scriptName);

    // Why the script cannot be run at all, or empty when it can: it cannot be opened, is empty or
    // blank, holds bytes no text has, ends its lines with CR alone, or gives the reader nothing to
    // run. `lineCount`, when given, receives its number of lines (0 when it cannot be opened).
    static std::string CheckScript(const std::string& scriptName, int* lineCount = nullptr);

    // True when the script is open at its first line. The already-read marks scan it on its first
    // opening. No message is written: callers decide.
    bool Open(const std::string& scriptName);
    void Close();
    bool IsOpen() const;

    // 1 when a page ended at a "pb" or "wait" line; 0 at the end of the script (after queueing
    // "scenarioend" once), with no script open, or without an owner scene.
    int ParseNext();
    // Reads and drops lines until `count` lines have been read in total or the file ends.
    void SkipLines(unsigned int count);
    // "%name%" then "%family%" replaced by the play record's names, except on speaker lines (a line
    // that begins with the speaker mark as read).
    std::string SubstituteNames(const std::string& line) const;

    unsigned int GetLineNumber() const { return m_lineNumber; }
    const std::string& GetScriptName() const { return m_scriptName; }

private:
    ElementCollector* Target() const;

    ScenarioConductor* m_conductor = nullptr;
    ElementCollector* m_queue = nullptr;
    ElementParser* m_elementParser;
    IO::StdioFileMediator m_source;
    unsigned int m_lineNumber = 0;
    std::string m_scriptName;
};

// The line with everything from its first "//" on cut away (quotes are not respected).
std::string CutComment(const std::string& line);

}  // namespace Scenario
