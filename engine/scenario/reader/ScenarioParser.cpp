#include "engine/scenario/reader/ScenarioParser.h"

#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/io/StdioFile.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/platform/Cp932.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ElementParser.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"

namespace Scenario {

// Quotes are not looked at: "//" inside an attribute value cuts the line there too.
std::string CutComment(const std::string& line) {
    // '/' is never a trail byte: a line without one has no comment, and most lines have none.
    if (line.find('/') == std::string::npos) return line;
    const size_t comment = Platform::Cp932::Find(line, "//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

ScenarioParser::ScenarioParser(ScenarioConductor* conductor)
    : m_conductor(conductor), m_elementParser(new ElementParser()) {}

// The queue stays the caller's and must outlive the parser's use of it; the destructor deletes
// only the element parser.
ScenarioParser::ScenarioParser(ElementCollector* queue)
    : m_queue(queue), m_elementParser(new ElementParser()) {}

ScenarioParser::~ScenarioParser() {
    Close();
    delete m_elementParser;
}

// Without a file manager the folder is empty, so "a" becomes the relative path "a.qm".
std::string ScenarioParser::ScriptPath(const std::string& scriptName) {
    const std::string folder = IO::FileManager::instance != nullptr
                                   ? IO::FileManager::instance->GetPath(IO::FileManager::Scenario)
                                   : "";
    return folder + scriptName + ".qm";
}

// On success the source is left open for the caller. On failure it is closed, and a std::exception
// thrown while opening counts as a failure too. The name is checked before any path is built from
// it.
bool ScenarioParser::OpenScript(IO::StdioFileMediator& source, const std::string& scriptName) {
    source.Close();
    if (!IO::IsSafeResourceName(scriptName)) return false;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const int mode = settings != nullptr && settings->System.Pack == 2 ? IO::StdioFileMediator::Archive
                                                                       : IO::StdioFileMediator::Disk;
    try {
        if (source.Open(mode, ScriptPath(scriptName), IO::StdioFile::kTextShareDenyNone) == 0 ||
            source.GetFile() == nullptr || !source.GetFile()->IsOpen()) {
            source.Close();
            return false;
        }
    } catch (const std::exception&) {
        source.Close();
        return false;
    }
    return true;
}

// Returns an empty string for a usable script, else the message to show. The first pass looks at
// the raw bytes and counts the lines; the second parses, and stops at the first element that is
// not "scenarioend".
std::string ScenarioParser::CheckScript(const std::string& scriptName, int* lineCount) {
    const std::string name = "(" + scriptName + ")";
    if (lineCount != nullptr) *lineCount = 0;
    IO::StdioFileMediator source;
    if (!OpenScript(source, scriptName)) return "スクリプトが開けません。" + name;
    int lines = 0;
    bool blank = true;
    bool crInside = false;
    bool notText = false;
    std::string line;
    while (source.GetFile()->ReadString(line)) {
        ++lines;
        for (size_t pos = 0; pos < line.size(); pos = Platform::Cp932::NextChar(line, pos)) {
            const auto byte = static_cast<unsigned char>(line[pos]);
            if (Platform::Cp932::IsLeadByte(byte)) {
                // A double-byte character: cut off by the line's end, or with a byte no trail can be.
                const auto trail = pos + 1 < line.size() ? static_cast<unsigned char>(line[pos + 1]) : 0;
                // A lead byte at the end of the line gets trail 0, which is below 0x40 and so
                // fails here as well.
                if (trail < 0x40 || trail == 0x7F || trail > 0xFC) notText = true;
                blank = false;
            } else if (byte == '\r') {
                crInside = true;
            } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F || byte >= 0xFD) {
                notText = true;  // control characters, and bytes code page 932 never uses
            } else if (byte != ' ' && byte != '\t') {
                blank = false;
            }
        }
    }
    source.Close();
    if (lineCount != nullptr) *lineCount = lines;
    // This comes before the blank test because control bytes do not clear the blank flag: a file
    // holding only such bytes would otherwise be reported as empty.
    if (notText) return "スクリプトがテキストではありません。" + name;
    if (blank) return "スクリプトが空です。" + name;
    if (crInside && lines == 1) return "スクリプトの改行がCRだけです。" + name;
    // Something the story can run: any element before the end.
    ElementCollector queue;
    ScenarioParser reader(&queue);
    if (!reader.Open(scriptName)) return "スクリプトが開けません。" + name;
    for (;;) {
        const int more = reader.ParseNext();
        // ParseNext queues a "scenarioend" even for a script without elements, so that one does
        // not count as content.
        for (size_t i = 0; i < queue.Count(); ++i)
            if (queue.At(i)->name != "scenarioend") return "";
        queue.Clear();
        if (more == 0) break;
    }
    return "スクリプトに実行できる内容がありません。" + name;
}

bool ScenarioParser::Open(const std::string& scriptName) {
    Close();
    if (!OpenScript(m_source, scriptName)) return false;
    if (!m_source.GetFile()->Seek(0) || m_source.GetPosition() != 0) {
        m_source.Close();
        return false;
    }
    // Reached only once the source is open and at its start; after a failed Open the parser is
    // closed and m_scriptName keeps its former value.
    m_lineNumber = 0;
    m_scriptName = scriptName;
    if (AlreadyReadTextManager::instance != nullptr) AlreadyReadTextManager::instance->ScanScript(scriptName);
    return true;
}

void ScenarioParser::Close() {
    m_source.Close();
    m_lineNumber = 0;
}

bool ScenarioParser::IsOpen() const {
    return m_source.GetFile() != nullptr && m_source.GetFile()->IsOpen();
}

// Null when there is a conductor without an owner; ParseNext then reads nothing and returns 0.
ElementCollector* ScenarioParser::Target() const {
    if (m_conductor == nullptr) return m_queue;
    return m_conductor->owner != nullptr ? &m_conductor->fillQueue : nullptr;
}

// Returns 1 after a line holding "pb" or "wait", with the source still open for the next page. At
// the end of the script it queues one "scenarioend", closes and returns 0; further calls return 0
// without queuing another, since the source is closed.
int ScenarioParser::ParseNext() {
    ElementCollector* queue = Target();
    if (!IsOpen() || queue == nullptr) return 0;
    IO::StdioFile* file = m_source.GetFile();
    std::string line;
    std::vector<Element*> elements;
    while (true) {
        const unsigned int number = m_lineNumber;
        if (!file->ReadString(line)) {
            queue->Push(new Element("scenarioend", static_cast<int>(number)));
            Close();
            return 0;
        }
        // Counted before the length test, so a skipped line still has its number and later
        // elements keep the line they have in the script.
        m_lineNumber = number + 1;
        if (line.size() > kMaxLineLength) {
            Debug::Log("script line too long: %s line %u (%zu bytes)", m_scriptName.c_str(), number,
                       line.size());
            continue;
        }
        elements.clear();
        // The comment is cut before the names go in, so a player name containing "//" does not cut
        // the line.
        if (line.find('/') == std::string::npos && line.find('%') == std::string::npos)
            m_elementParser->ParseLine(line, elements);  // neither a comment nor a placeholder
        else
            m_elementParser->ParseLine(SubstituteNames(CutComment(line)), elements);
        bool pageEnd = false;
        // The whole line is queued even when a page end stands in its middle. Pushing hands each
        // element to the queue, so clearing the vector on the next round deletes none.
        for (Element* element : elements) {
            element->line = static_cast<int>(number);
            const std::string& name = element->name;
            if ((name.size() == 2 && name == "pb") || (name.size() == 4 && name == "wait")) pageEnd = true;
            queue->Push(element);
        }
        if (pageEnd) return 1;
    }
}

void ScenarioParser::SkipLines(unsigned int count) {
    if (!IsOpen()) return;
    std::string line;
    while (m_lineNumber < count && m_source.GetFile()->ReadString(line)) ++m_lineNumber;
}

// A line starting with the speaker mark comes back unchanged, placeholders included. Elsewhere
// "%name%" and "%family%" are replaced, by empty text when there is no play data.
std::string ScenarioParser::SubstituteNames(const std::string& line) const {
    if (line.compare(0, std::char_traits<char>::length(ElementParser::kSpeakerMark),
                     ElementParser::kSpeakerMark) == 0)
        return line;
    // '%' is never a trail byte either: most lines hold no placeholder.
    if (line.find('%') == std::string::npos) return line;
    const Variable::PlayData* play = Variable::PlayData::instance;
    const std::string given = play != nullptr ? play->givenName : "";
    const std::string family = play != nullptr ? play->familyName : "";
    return Platform::Cp932::ReplaceAll(Platform::Cp932::ReplaceAll(line, "%name%", given), "%family%",
                                       family);
}

}  // namespace Scenario
