/*
 * Finds a tag by reading a script from its first line and parsing each line from the start line
 * on, through the same CutComment and ElementParser that ScenarioParser uses, so a tag inside a
 * comment is not found.
 */
#include "engine/scenario/reader/BlockSearcher.h"

#include <vector>

#include "engine/core/io/StdioFileMediator.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementParser.h"
#include "engine/scenario/reader/ScenarioParser.h"

namespace Scenario {

int BlockSearcher::Search(const std::string& scriptName, const std::string& blockName, int& lineCount,
                          const std::string& tagName, int startLine) {
    if (scriptName.empty()) return 0;
    IO::StdioFileMediator source;
    if (!ScenarioParser::OpenScript(source, scriptName)) return 0;
    const ElementParser parser;
    int count = 0;
    bool found = false;
    std::string line;
    while (!found && source.GetFile()->ReadString(line)) {
        if (count < startLine) {
            ++count;
            continue;
        }
        std::vector<Element*> elements;
        parser.ParseLine(CutComment(line), elements);
        for (const Element* element : elements)
            if (element->name == tagName &&
                (tagName != "block" || element->GetAttribute("name") == blockName))
                found = true;
        for (Element* element : elements) delete element;
        ++count;
    }
    source.Close();
    lineCount = count;
    return found ? 1 : 0;
}

}  // namespace Scenario
