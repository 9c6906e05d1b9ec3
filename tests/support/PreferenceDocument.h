#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A preference file built in memory, element by element, in the layout the game reads: the archive
// header, then the fourteen records. `Complete()` fills every leaf with a value of its own (texts hold
// Japanese, numbers and colours differ from leaf to leaf and from the defaults), so a test can tell
// which field each element reached. Paths name elements from the root: "System/Window/Title"; the
// n-th item of a list is "item#n" (from 0). Text values are engine text (code page 932); the file is
// written as UTF-8.
class PreferenceDocument {
public:
    enum class Kind { Text, Int, Unsigned, Colour, Record };

    struct Node {
        std::string name;
        Kind kind = Kind::Record;
        std::string classType;  // records and lists: the first element of a type gets class attributes
        std::string value;      // leaves: engine text, or the decimal or hexadecimal figure
        bool raw = false;       // value is written as it stands (already UTF-8 and escaped)
        std::string endName;    // a different end tag, when not empty
        std::vector<Node> children;
    };

    struct Leaf {
        std::string path;
        Kind kind;
        std::string value;
    };

    static PreferenceDocument Complete();

    // The whole file.
    std::string Xml() const;
    // The file cut right after the end tag of the element at `path`.
    std::string XmlEndingAfter(const std::string& path) const;
    // The file cut right after the start tag of the element at `path`.
    std::string XmlEndingInside(const std::string& path) const;

    Node& At(const std::string& path);
    const Node& At(const std::string& path) const;
    void Set(const std::string& path, const std::string& value) { At(path).value = value; }
    void SetRaw(const std::string& path, const std::string& utf8) {
        At(path).value = utf8;
        At(path).raw = true;
    }
    // Replaces the items of the list at `path` (count included) by texts or by copies of `item`.
    void SetTextItems(const std::string& path, const std::vector<std::string>& texts);
    void SetRecordItems(const std::string& path, const std::vector<Node>& items);

    // Every leaf in file order, with its value.
    std::vector<Leaf> Leaves() const;

    // The header's archive version.
    std::string archiveVersion = "18";
    Node root;

    // Building blocks, for lists.
    static Node TextBoxEntry(const std::string& type);
    static Node BgmEntry(const std::string& name, unsigned loopStart, unsigned loopEnd);
};

}  // namespace TestSupport
