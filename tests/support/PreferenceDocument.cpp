/*
 * Builds a preference file as a tree of named nodes and renders it as a Boost serialization XML
 * archive, whole or cut off at a chosen node. Complete lays out the records with empty leaves,
 * lets FillValues number them, and then fills the lists. Tests reach nodes by path through At,
 * change them and render again; Leaves gives the values to compare with. Node values are treated
 * as CP932 and become UTF-8 only when written.
 */
#include "tests/support/PreferenceDocument.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/platform/TextCodec.h"

namespace TestSupport {

namespace {

using Node = PreferenceDocument::Node;
using Kind = PreferenceDocument::Kind;

// The value stays empty, which is how FillValues knows that the leaf still needs one.
Node Leaf(const std::string& name, Kind kind) {
    Node n;
    n.name = name;
    n.kind = kind;
    return n;
}
Node TextLeaf(const std::string& name) {
    return Leaf(name, Kind::Text);
}
Node IntLeaf(const std::string& name) {
    return Leaf(name, Kind::Int);
}
Node UnsignedLeaf(const std::string& name) {
    return Leaf(name, Kind::Unsigned);
}
Node ColourLeaf(const std::string& name) {
    return Leaf(name, Kind::Colour);
}

// `kind` keeps its default, which the code below relies on being Kind::Record. Writer numbers
// classes by `type`, so nodes of the same type share one class declaration.
Node Record(const std::string& name, const std::string& type, std::vector<Node> children) {
    Node n;
    n.name = name;
    n.classType = type;
    n.children = std::move(children);
    return n;
}

Node Point(const std::string& name) {
    return Record(name, "SettingPoint", {IntLeaf("X"), IntLeaf("Y")});
}
Node Size(const std::string& name) {
    return Record(name, "SettingSize", {IntLeaf("Width"), IntLeaf("Height")});
}
Node Font(const std::string& name) {
    return Record(name, "SettingFont",
                  {TextLeaf("Name"), IntLeaf("Size"), ColourLeaf("ForeColor"), ColourLeaf("ShadowColor"),
                   ColourLeaf("LineColor"), IntLeaf("WithShadow"), IntLeaf("WithLine")});
}
// A list begins with `count` and `item_version`, in that order, and its items follow from index 2.
// SetTextItems and SetRecordItems depend on these positions.
Node List(const std::string& name, const std::string& type) {
    Node n = Record(name, type, {});
    Node count = UnsignedLeaf("count");
    count.value = "0";
    Node itemVersion = UnsignedLeaf("item_version");
    itemVersion.value = "0";
    n.children = {count, itemVersion};
    return n;
}

// Gives every leaf below `node` a value of its own, counting on from `counter`.
void FillValues(Node& node, const std::string& path, int& counter) {
    if (node.kind == Kind::Record) {
        for (auto& child : node.children) FillValues(child, path + "/" + child.name, counter);
        return;
    }
    // Values set beforehand are kept, and the two list header fields are skipped by name, since a
    // made-up count would not match the items. Skipped leaves use up no number.
    if (!node.value.empty() || node.name == "count" || node.name == "item_version") return;
    const int n = ++counter;
    char buffer[32];
    switch (node.kind) {
        case Kind::Text:
            // The number and the path make each text tell where it belongs. The substr drops the
            // leading slash: the third leaf of Complete gets 3 followed by "System/Window/Title".
            node.value = "値" + std::to_string(n) + path.substr(1);
            break;
        case Kind::Int:
            // Every third number turns negative so that signs are covered, and no two results
            // meet: 1, 2, 3, 4 give 2, 3, -3, 5.
            node.value = std::to_string(n % 3 == 0 ? -n : n + 1);
            break;
        case Kind::Unsigned:
            // Above 2147483647, so a reader that takes the field for a signed 32-bit number shows
            // up.
            node.value = std::to_string(3000000000u + static_cast<unsigned>(n));
            break;
        case Kind::Colour:
            // The step changes red, green and blue by different amounts, so swapped channels are
            // noticed: 1 gives 80010203 and 2 gives 80020406.
            std::snprintf(buffer, sizeof buffer, "%08X", 0x80000000u + static_cast<unsigned>(n) * 0x010203u);
            node.value = buffer;
            break;
        case Kind::Record:
            break;
    }
}

// Working byte by byte is enough because the bytes of a multi-byte UTF-8 character are all 0x80 or
// above. One pass also means that the ampersand of an entity just written is not escaped again.
std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Writes nodes depth first into `out`. The two stop pointers are compared by address, so they must
// point into the very tree being written, not at a copy of a node.
struct Writer {
    std::string out;
    std::map<std::string, int> classIds;
    const Node* stopAfter = nullptr;
    const Node* stopInside = nullptr;
    bool stopped = false;

    void Write(const Node& node, int depth) {
        // Once stopped, nothing more is added while the recursion unwinds, so the elements still
        // open stay unclosed.
        if (stopped) return;
        out += std::string(depth, '\t') + "<" + node.name;
        if (!node.classType.empty() && !classIds.count(node.classType)) {
            // Only the first node of a class carries the class attributes, with ids counting from
            // 0 in writing order. In Complete, SystemSetting gets 0, Window 1 and SettingSize 2;
            // later SettingSize nodes have a bare tag.
            const int id = static_cast<int>(classIds.size());
            classIds[node.classType] = id;
            out += " class_id=\"" + std::to_string(id) + "\" tracking_level=\"0\" version=\"0\"";
        }
        out += ">";
        // The cut comes straight after the opening tag, before a value or child is written.
        if (&node == stopInside) {
            stopped = true;
            return;
        }
        if (node.kind == Kind::Record) {
            out += "\n";
            for (const auto& child : node.children) Write(child, depth + 1);
            // A child may have hit the stop, and then this record must not get its closing tag.
            if (stopped) return;
            out += std::string(depth, '\t');
        } else {
            // A raw value goes out byte for byte, so the test must supply it in the form the XML
            // should have. Others are converted first, because Escape works on UTF-8.
            out += node.raw ? node.value : Escape(Platform::TextCodec::Cp932ToUtf8(node.value));
        }
        // `endName` lets a test give an element a closing tag that differs from its opening one.
        out += "</" + (node.endName.empty() ? node.name : node.endName) + ">\n";
        if (&node == stopAfter) stopped = true;
    }
};

// Follows a path of child names separated by slashes, starting below `root`. "#n" picks among
// children of the same name, counting from 0; without it the first one is taken. In Complete,
// "Bgm/Bgm/item#1/LoopEnd" leads to 4000000000. An unknown name throws std::out_of_range.
const Node* Find(const Node& root, const std::string& path) {
    const Node* node = &root;
    size_t start = 0;
    // After the last name `start` is one past the path's size, which ends the loop. An empty path
    // still runs once and looks for a child with an empty name.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        int wanted = 0;
        if (const size_t hash = name.find('#'); hash != std::string::npos) {
            wanted = std::stoi(name.substr(hash + 1));
            name = name.substr(0, hash);
        }
        const Node* found = nullptr;
        // `wanted` counts down only on children whose name matches, because the comparison before
        // it short-circuits.
        for (const auto& child : node->children)
            if (child.name == name && wanted-- == 0) {
                found = &child;
                break;
            }
        if (!found) throw std::out_of_range("no element " + path);
        node = found;
        start = end + 1;
    }
    return node;
}

// Lists the leaves in document order with paths that At accepts. Items are numbered from 0 within
// their own parent, so the same "item#0" can appear under different lists. The `count` and
// `item_version` leaves are included.
void CollectLeaves(const Node& node, const std::string& path, std::vector<PreferenceDocument::Leaf>& leaves) {
    std::map<std::string, int> seen;
    for (const auto& child : node.children) {
        std::string name = child.name;
        if (name == "item") name += "#" + std::to_string(seen[name]++);
        const std::string childPath = path.empty() ? name : path + "/" + name;
        if (child.kind == Kind::Record)
            CollectLeaves(child, childPath, leaves);
        else
            leaves.push_back({childPath, child.kind, child.value});
    }
}

}  // namespace

Node PreferenceDocument::TextBoxEntry(const std::string& type) {
    Node entry = Record("item", "TextBox",
                        {TextLeaf("Type"), Font("Font"), Point("TextPosition"), Font("NameFont"),
                         Point("NamePosition"), TextLeaf("Object"), IntLeaf("IsSlide"), TextLeaf("IconFile"),
                         Point("IconPosition"), IntLeaf("IsNameCentering")});
    // Set before FillValues so that it is kept. The type also starts the path, so the texts of two
    // entries differ, while their numbers and colours are the same because each entry counts from
    // 501.
    entry.children[0].value = type;
    int counter = 500;
    FillValues(entry, "/" + type, counter);
    return entry;
}

Node PreferenceDocument::BgmEntry(const std::string& name, unsigned loopStart, unsigned loopEnd) {
    Node entry =
        Record("item", "Bgm", {TextLeaf("Name"), UnsignedLeaf("LoopStart"), UnsignedLeaf("LoopEnd")});
    entry.children[0].value = name;
    entry.children[1].value = std::to_string(loopStart);
    entry.children[2].value = std::to_string(loopEnd);
    return entry;
}

PreferenceDocument PreferenceDocument::Complete() {
    PreferenceDocument doc;
    doc.root.name = "boost_serialization";
    // The order of records and fields is the order of the output, and it decides which node
    // declares a class: the first SettingFont is System's DefaultFont, so moving it moves the
    // class attributes too.
    std::vector<Node>& records = doc.root.children;
    records.push_back(Record("System", "SystemSetting",
                             {Record("Window", "Window", {Size("Size"), TextLeaf("Title")}),
                              TextLeaf("CompanyName"),
                              TextLeaf("ProductName"),
                              IntLeaf("Version"),
                              TextLeaf("DiskName"),
                              ColourLeaf("BackgroundColor"),
                              TextLeaf("AutoMode"),
                              TextLeaf("SkipMode"),
                              TextLeaf("JumpMode"),
                              Record("Save", "Save", {Size("ThumnailSize"), IntLeaf("QuickLoadItemCount")}),
                              IntLeaf("GameHeroineName"),
                              IntLeaf("GameFps"),
                              TextLeaf("CursorArrow"),
                              TextLeaf("CursorHand"),
                              TextLeaf("CursorIBeam"),
                              TextLeaf("AlreadyReadTextDelimiter"),
                              TextLeaf("StartSceneName"),
                              TextLeaf("StartScriptFile"),
                              IntLeaf("Pack"),
                              IntLeaf("DebugWindow"),
                              IntLeaf("SaveDataCrypt"),
                              IntLeaf("GameDataCrypt"),
                              TextLeaf("CgClick"),
                              TextLeaf("ScreenExchangeSe"),
                              TextLeaf("SaveLoadSe"),
                              TextLeaf("DialogSe"),
                              TextLeaf("SelectBoxSe"),
                              TextLeaf("LoveUpSe"),
                              TextLeaf("OpeningMovieName"),
                              TextLeaf("DayFlagName"),
                              TextLeaf("RouteFlagName"),
                              IntLeaf("BgmFadeWhenPlayVoice"),
                              Font("DefaultFont")}));
    std::vector<Node> points;
    for (const char* name : {"BackgroundLower",  "BackgroundUpper",     "EffectLower",
                             "CharacterLeftOut", "CharacterRightOut",   "CharacterLeft",
                             "CharacterRight",   "CharacterCenterLeft", "CharacterCenterRight",
                             "CharacterCenter",  "Character01",         "Character02",
                             "Character03",      "Character04",         "EventLower",
                             "EventUpper",       "EffectUpper",         "FaceLower",
                             "FaceUpper",        "EffectFace",          "Mostfront"})
        points.push_back(Point(name));
    records.push_back(Record("Position", "PositionSetting", points));
    records.push_back(Record("Select", "SelectSetting", {Font("Font")}));
    records.push_back(Record(
        "Tips", "TipsSetting",
        {TextLeaf("Object"), Font("WordFont"), Point("WordPoint"), Font("ExplainFont"), Point("ExplainPoint"),
         TextLeaf("OpenSEFile"), TextLeaf("CloseSEFile"), ColourLeaf("TextBoxColor")}));
    records.push_back(
        Record("Dialog", "DialogueSetting",
               {TextLeaf("Object"), Point("Position"), Font("Font"),
                Record("Messages", "Messages",
                       {TextLeaf("End"), TextLeaf("Save"), TextLeaf("Title"), TextLeaf("Load"),
                        TextLeaf("ConfigSave"), TextLeaf("ConfigReset"), TextLeaf("OverWrite")}),
                TextLeaf("Se")}));
    records.push_back(Record("Voice", "VoiceSetting",
                             {IntLeaf("MouseThresholdLow"), IntLeaf("MouseThresholdHigh"),
                              List("CharacterVoiceName", "TextList")}));
    // The outer Bgm is the record and the inner one its list, hence the path "Bgm/Bgm" below;
    // TextBox is built the same way.
    records.push_back(Record("Bgm", "BgmSetting", {List("Bgm", "BgmList")}));
    records.push_back(Record("TextBox", "TextBoxSetting", {List("TextBox", "TextBoxList")}));
    records.push_back(Record("Place", "PlaceSetting",
                             {Font("Font"), Point("TextPosition"), TextLeaf("Object05"), TextLeaf("Object10"),
                              TextLeaf("Object15")}));
    records.push_back(
        Record("History", "HistorySetting", {Font("NameFont"), Font("WordFont"), IntLeaf("WordLineHeight")}));
    records.push_back(Record("Skinship", "SkinshipSetting",
                             {TextLeaf("Object"), TextLeaf("StartSe"), TextLeaf("ClickSe")}));
    records.push_back(
        Record("Special", "SpecialSetting",
               {Font("MemoryNameFont"), Font("MemoryExplainFont"), ColourLeaf("MemorySelectColor"),
                ColourLeaf("TipsSelectColor"), UnsignedLeaf("TipsWordsCount"), UnsignedLeaf("TipsPageCount"),
                Font("VoiceInformationFont"), Font("VoiceItemFont"), ColourLeaf("VoiceSelectItemColor"),
                TextLeaf("MenuSe"), TextLeaf("SelectSe"), Point("SoundNumberUV"), Point("SoundTitleUV")}));
    records.push_back(Record("Config", "ConfigSetting", {Font("ExplainFont"), IntLeaf("CharacterCount")}));
    records.push_back(Record("TextEdit", "TextEditSetting",
                             {Font("Font"), TextLeaf("TextureFile"), Point("BaseUV"), Size("BaseSize"),
                              ColourLeaf("CaretColor")}));
    // The lists are still empty here, so the items added below bring their own values and do not
    // shift the numbering of the other leaves.
    int counter = 0;
    FillValues(doc.root, "", counter);
    // The save folder's levels are plain folder names, without the path's separators.
    for (const char* path : {"System/CompanyName", "System/ProductName", "System/DiskName"})
        std::replace(doc.At(path).value.begin(), doc.At(path).value.end(), '/', '.');
    doc.SetTextItems("Voice/CharacterVoiceName", {"さくら", "あおい", "ソラ"});
    // The second loop end lies beyond the signed 32-bit range, and its start of 0 covers the lower
    // edge.
    doc.SetRecordItems("Bgm/Bgm", {BgmEntry("曲01", 1000, 2000), BgmEntry("曲02", 0, 4000000000u)});
    doc.SetRecordItems("TextBox/TextBox", {TextBoxEntry("message"), TextBoxEntry("history")});
    return doc;
}

// Replaces whatever items the list had: the resize keeps the two header fields, and `count` is
// brought into line with the new items. Three texts give a count of 3 and five children. `path`
// must name a node made by List.
void PreferenceDocument::SetTextItems(const std::string& path, const std::vector<std::string>& texts) {
    Node& list = At(path);
    list.children.resize(2);
    list.children[0].value = std::to_string(texts.size());
    for (const auto& text : texts) {
        Node item = TextLeaf("item");
        item.value = text;
        list.children.push_back(item);
    }
}

// Works like SetTextItems, but copies whole nodes, so changing an item afterwards means going
// through At.
void PreferenceDocument::SetRecordItems(const std::string& path, const std::vector<Node>& items) {
    Node& list = At(path);
    list.children.resize(2);
    list.children[0].value = std::to_string(items.size());
    for (const auto& item : items) list.children.push_back(item);
}

Node& PreferenceDocument::At(const std::string& path) {
    // The cast is sound because this overload is called on a non-const document. The reference
    // holds only until a `children` vector on its path is resized, for example by setting a list's
    // items.
    return const_cast<Node&>(*Find(root, path));
}
const Node& PreferenceDocument::At(const std::string& path) const {
    return *Find(root, path);
}

std::vector<PreferenceDocument::Leaf> PreferenceDocument::Leaves() const {
    std::vector<Leaf> leaves;
    CollectLeaves(root, "", leaves);
    return leaves;
}

// The root node is not passed to Writer: its opening tag is written here with the signature and
// archive version, and its records start at depth 0. Changes to the root's own name therefore do
// not show, and a stop needs a node below it.
static std::string Render(const PreferenceDocument& doc, const Node* stopAfter, const Node* stopInside) {
    Writer writer;
    writer.stopAfter = stopAfter;
    writer.stopInside = stopInside;
    writer.out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<!DOCTYPE boost_serialization>\n"
        "<boost_serialization signature=\"serialization::archive\" version=\"" +
        doc.archiveVersion + "\">\n";
    for (const auto& record : doc.root.children) writer.Write(record, 0);
    // A cut document must end at the cut, so the root is closed only after a full run.
    if (!writer.stopped) writer.out += "</boost_serialization>\n";
    return writer.out;
}

std::string PreferenceDocument::Xml() const {
    return Render(*this, nullptr, nullptr);
}
std::string PreferenceDocument::XmlEndingAfter(const std::string& path) const {
    // The address comes from this document's own tree, as Writer's comparison needs. The output
    // ends after the element's closing tag and line feed, with its parents left open.
    return Render(*this, &At(path), nullptr);
}
std::string PreferenceDocument::XmlEndingInside(const std::string& path) const {
    return Render(*this, nullptr, &At(path));
}

}  // namespace TestSupport
