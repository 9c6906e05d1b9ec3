#include "engine/core/setting/SettingArchive.h"

#include <boost/archive/xml_archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <sstream>
#include <vector>

#include "engine/core/io/SafeResourceName.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/TextCodec.h"

// The preference file is a Boost.Serialization XML archive. Its texts are UTF-8, so that a game maker
// edits it as ordinary text in any editor (the archive's declaration says UTF-8 too); each text is
// turned into the program's code page 932 as it is read. A file that is not valid UTF-8 is taken to be
// one written for the original program, whose texts are code page 932 already: they are kept byte for
// byte. (Japanese text in code page 932 is practically never valid UTF-8.)
//
// Element names are those of the file. The archive reads strictly in sequence and does not look at
// start-tag names; every end tag must carry the expected name. Record, nested-record and list types
// are ordinary classes to the library, so the first element of each type may carry the class
// attributes the library writes.

namespace Setting {

using Archive = boost::archive::xml_iarchive;
using boost::serialization::make_nvp;

namespace {

void CheckEndTag(const std::string& xml, std::streamoff end, const char* name);
void ReadRecords(const std::string& file, SettingManager& target);

// A fault this reader finds in the file itself, told apart from the library's own faults.
class ReaderFault : public boost::archive::archive_exception {
public:
    using archive_exception::archive_exception;
};

// The file being read. The archive's own end-tag check reads past the expected name when the file's
// tag is longer, so it is switched off and every end tag is checked here, against the text just
// before the stream position where the element ended.
struct Source {
    const std::string& xml;
    std::istringstream& stream;
    bool utf8;
};
thread_local const Source* currentSource = nullptr;

template <typename T>
void Read(Archive& ar, const char* name, T& value) {
    ar >> make_nvp(name, value);
    CheckEndTag(currentSource->xml, currentSource->stream.tellg(), name);
}

// A text of the file as engine text.
std::string FileText(const std::string& text) {
    return currentSource->utf8 ? Platform::TextCodec::Utf8ToCp932(text) : text;
}

void Text(Archive& ar, const char* name, std::string& field) {
    std::string utf8;
    Read(ar, name, utf8);
    field = FileText(utf8);
}

// A level of the save folder: joined into a path below the application-data folder, so anything but
// one plain folder name (a separator, "..") is a fault of the file, and the field keeps its default.
void FolderName(Archive& ar, const char* name, std::string& field) {
    std::string text;
    Text(ar, name, text);
    if (!IO::IsPlainFolderName(text))
        throw ReaderFault(boost::archive::archive_exception::input_stream_error, name);
    field = std::move(text);
}

// Numbers and texts are stored only once their end tag has been checked, so a faulty element keeps
// its default; nested records are filled element by element. A number is read with the standard
// stream extraction, blanks before and after it allowed; anything else in the element is a fault.
template <typename Number>
void Value(Archive& ar, const char* name, Number& field) {
    std::string text;
    Read(ar, name, text);
    std::istringstream in(text);
    Number value{};
    in >> value;
    if (in.fail()) throw ReaderFault(boost::archive::archive_exception::input_stream_error);
    in >> std::ws;
    if (!in.eof()) throw ReaderFault(boost::archive::archive_exception::input_stream_error);
    field = value;
}

void Colour(Archive& ar, const char* name, uint32_t& field) {
    std::string text;
    Read(ar, name, text);
    ParseColour(text, field);
}

// A list in the library's collection form: `count`, `item_version` (for archive versions above 3),
// then one `item` per entry. Entries are appended as each is read, so a fault keeps those before it;
// nothing is reserved from `count`, which the file alone vouches for.
template <typename Item>
void ReadItems(Archive& ar, std::vector<Item>& items) {
    boost::serialization::collection_size_type count(0);
    Read(ar, "count", count);
    if (boost::archive::library_version_type(3) < ar.get_library_version()) {
        boost::serialization::item_version_type itemVersion(0);
        Read(ar, "item_version", itemVersion);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Item item{};
        Read(ar, "item", item);
        items.push_back(std::move(item));
    }
}

}  // namespace

// The list element of records: read into the field's list directly.
template <typename Item>
struct RecordList {
    std::vector<Item>& items;
};

// The list element of texts: the whole list is read first and only then appended, so a fault inside
// it leaves the field's list as it was.
struct TextList {
    std::vector<std::string>& items;
};

template <typename Item>
void serialize(Archive& ar, RecordList<Item>& list, const unsigned int) {
    ReadItems(ar, list.items);
}

void serialize(Archive& ar, TextList& list, const unsigned int) {
    std::vector<std::string> utf8;
    ReadItems(ar, utf8);
    for (const auto& text : utf8) list.items.push_back(FileText(text));
}

void serialize(Archive& ar, SettingPoint& point, const unsigned int) {
    Value(ar, "X", point.X);
    Value(ar, "Y", point.Y);
}

void serialize(Archive& ar, SettingSize& size, const unsigned int) {
    Value(ar, "Width", size.Width);
    Value(ar, "Height", size.Height);
}

void serialize(Archive& ar, SettingFont& font, const unsigned int) {
    Text(ar, "Name", font.Name);
    Value(ar, "Size", font.Size);
    Colour(ar, "ForeColor", font.ForeColor);
    Colour(ar, "ShadowColor", font.ShadowColor);
    Colour(ar, "LineColor", font.LineColor);
    Value(ar, "WithShadow", font.WithShadow);
    Value(ar, "WithLine", font.WithLine);
}

void serialize(Archive& ar, struct SystemSetting::Window& window, const unsigned int) {
    Read(ar, "Size", window.Size);
    Text(ar, "Title", window.Title);
}

void serialize(Archive& ar, struct SystemSetting::Save& save, const unsigned int) {
    Read(ar, "ThumnailSize", save.ThumnailSize);
    Value(ar, "QuickLoadItemCount", save.QuickLoadItemCount);
}

void serialize(Archive& ar, SystemSetting& s, const unsigned int) {
    Read(ar, "Window", s.Window);
    FolderName(ar, "CompanyName", s.CompanyName);
    FolderName(ar, "ProductName", s.ProductName);
    Value(ar, "Version", s.Version);
    FolderName(ar, "DiskName", s.DiskName);
    Colour(ar, "BackgroundColor", s.BackgroundColor);
    Text(ar, "AutoMode", s.AutoMode);
    Text(ar, "SkipMode", s.SkipMode);
    Text(ar, "JumpMode", s.JumpMode);
    Read(ar, "Save", s.Save);
    Value(ar, "GameHeroineName", s.GameHeroineName);
    Value(ar, "GameFps", s.GameFps);
    Text(ar, "CursorArrow", s.CursorArrow);
    Text(ar, "CursorHand", s.CursorHand);
    Text(ar, "CursorIBeam", s.CursorIBeam);
    Text(ar, "AlreadyReadTextDelimiter", s.AlreadyReadTextDelimiter);
    Text(ar, "StartSceneName", s.StartSceneName);
    Text(ar, "StartScriptFile", s.StartScriptFile);
    Value(ar, "Pack", s.Pack);
    Value(ar, "DebugWindow", s.DebugWindow);
    Value(ar, "SaveDataCrypt", s.SaveDataCrypt);
    Value(ar, "GameDataCrypt", s.GameDataCrypt);
    Text(ar, "CgClick", s.CgClick);
    Text(ar, "ScreenExchangeSe", s.ScreenExchangeSe);
    Text(ar, "SaveLoadSe", s.SaveLoadSe);
    Text(ar, "DialogSe", s.DialogSe);
    Text(ar, "SelectBoxSe", s.SelectBoxSe);
    Text(ar, "LoveUpSe", s.LoveUpSe);
    Text(ar, "OpeningMovieName", s.OpeningMovieName);
    Text(ar, "DayFlagName", s.DayFlagName);
    Text(ar, "RouteFlagName", s.RouteFlagName);
    Value(ar, "BgmFadeWhenPlayVoice", s.BgmFadeWhenPlayVoice);
    Read(ar, "DefaultFont", s.DefaultFont);
}

void serialize(Archive& ar, PositionSetting& p, const unsigned int) {
    Read(ar, "BackgroundLower", p.BackgroundLower);
    Read(ar, "BackgroundUpper", p.BackgroundUpper);
    Read(ar, "EffectLower", p.EffectLower);
    Read(ar, "CharacterLeftOut", p.CharacterLeftOut);
    Read(ar, "CharacterRightOut", p.CharacterRightOut);
    Read(ar, "CharacterLeft", p.CharacterLeft);
    Read(ar, "CharacterRight", p.CharacterRight);
    Read(ar, "CharacterCenterLeft", p.CharacterCenterLeft);
    Read(ar, "CharacterCenterRight", p.CharacterCenterRight);
    Read(ar, "CharacterCenter", p.CharacterCenter);
    Read(ar, "Character01", p.Character01);
    Read(ar, "Character02", p.Character02);
    Read(ar, "Character03", p.Character03);
    Read(ar, "Character04", p.Character04);
    Read(ar, "EventLower", p.EventLower);
    Read(ar, "EventUpper", p.EventUpper);
    Read(ar, "EffectUpper", p.EffectUpper);
    Read(ar, "FaceLower", p.FaceLower);
    Read(ar, "FaceUpper", p.FaceUpper);
    Read(ar, "EffectFace", p.EffectFace);
    Read(ar, "Mostfront", p.Mostfront);
}

void serialize(Archive& ar, SelectSetting& s, const unsigned int) {
    Read(ar, "Font", s.Font);
}

void serialize(Archive& ar, TipsSetting& s, const unsigned int) {
    Text(ar, "Object", s.Object);
    Read(ar, "WordFont", s.WordFont);
    Read(ar, "WordPoint", s.WordPoint);
    Read(ar, "ExplainFont", s.ExplainFont);
    Read(ar, "ExplainPoint", s.ExplainPoint);
    Text(ar, "OpenSEFile", s.OpenSEFile);
    Text(ar, "CloseSEFile", s.CloseSEFile);
    Colour(ar, "TextBoxColor", s.TextBoxColor);
}

void serialize(Archive& ar, struct DialogueSetting::Messages& m, const unsigned int) {
    Text(ar, "End", m.End);
    Text(ar, "Save", m.Save);
    Text(ar, "Title", m.Title);
    Text(ar, "Load", m.Load);
    Text(ar, "ConfigSave", m.ConfigSave);
    Text(ar, "ConfigReset", m.ConfigReset);
    Text(ar, "OverWrite", m.OverWrite);
}

void serialize(Archive& ar, DialogueSetting& s, const unsigned int) {
    Text(ar, "Object", s.Object);
    Read(ar, "Position", s.Position);
    Read(ar, "Font", s.Font);
    Read(ar, "Messages", s.Messages);
    Text(ar, "Se", s.Se);
}

void serialize(Archive& ar, VoiceSetting& s, const unsigned int) {
    Value(ar, "MouseThresholdLow", s.MouseThresholdLow);
    Value(ar, "MouseThresholdHigh", s.MouseThresholdHigh);
    TextList names{s.CharacterVoiceName};
    Read(ar, "CharacterVoiceName", names);
}

void serialize(Archive& ar, struct BgmSetting::Bgm& bgm, const unsigned int) {
    Text(ar, "Name", bgm.Name);
    Value(ar, "LoopStart", bgm.LoopStart);
    Value(ar, "LoopEnd", bgm.LoopEnd);
}

void serialize(Archive& ar, BgmSetting& s, const unsigned int) {
    RecordList<struct BgmSetting::Bgm> list{s.Bgm};
    Read(ar, "Bgm", list);
}

void serialize(Archive& ar, struct TextBoxSetting::TextBox& box, const unsigned int) {
    Text(ar, "Type", box.Type);
    Read(ar, "Font", box.Font);
    Read(ar, "TextPosition", box.TextPosition);
    Read(ar, "NameFont", box.NameFont);
    Read(ar, "NamePosition", box.NamePosition);
    Text(ar, "Object", box.Object);
    Value(ar, "IsSlide", box.IsSlide);
    Text(ar, "IconFile", box.IconFile);
    Read(ar, "IconPosition", box.IconPosition);
    Value(ar, "IsNameCentering", box.IsNameCentering);
}

void serialize(Archive& ar, TextBoxSetting& s, const unsigned int) {
    RecordList<struct TextBoxSetting::TextBox> list{s.TextBox};
    Read(ar, "TextBox", list);
}

void serialize(Archive& ar, PlaceSetting& s, const unsigned int) {
    Read(ar, "Font", s.Font);
    Read(ar, "TextPosition", s.TextPosition);
    Text(ar, "Object05", s.Object05);
    Text(ar, "Object10", s.Object10);
    Text(ar, "Object15", s.Object15);
}

void serialize(Archive& ar, HistorySetting& s, const unsigned int) {
    Read(ar, "NameFont", s.NameFont);
    Read(ar, "WordFont", s.WordFont);
    Value(ar, "WordLineHeight", s.WordLineHeight);
}

void serialize(Archive& ar, SkinshipSetting& s, const unsigned int) {
    Text(ar, "Object", s.Object);
    Text(ar, "StartSe", s.StartSe);
    Text(ar, "ClickSe", s.ClickSe);
}

void serialize(Archive& ar, SpecialSetting& s, const unsigned int) {
    Read(ar, "MemoryNameFont", s.MemoryNameFont);
    Read(ar, "MemoryExplainFont", s.MemoryExplainFont);
    Colour(ar, "MemorySelectColor", s.MemorySelectColor);
    Colour(ar, "TipsSelectColor", s.TipsSelectColor);
    Value(ar, "TipsWordsCount", s.TipsWordsCount);
    Value(ar, "TipsPageCount", s.TipsPageCount);
    Read(ar, "VoiceInformationFont", s.VoiceInformationFont);
    Read(ar, "VoiceItemFont", s.VoiceItemFont);
    Colour(ar, "VoiceSelectItemColor", s.VoiceSelectItemColor);
    Text(ar, "MenuSe", s.MenuSe);
    Text(ar, "SelectSe", s.SelectSe);
    Read(ar, "SoundNumberUV", s.SoundNumberUV);
    Read(ar, "SoundTitleUV", s.SoundTitleUV);
}

void serialize(Archive& ar, ConfigSetting& s, const unsigned int) {
    Read(ar, "ExplainFont", s.ExplainFont);
    Value(ar, "CharacterCount", s.CharacterCount);
}

void serialize(Archive& ar, TextEditSetting& s, const unsigned int) {
    Read(ar, "Font", s.Font);
    Text(ar, "TextureFile", s.TextureFile);
    Read(ar, "BaseUV", s.BaseUV);
    Read(ar, "BaseSize", s.BaseSize);
    Colour(ar, "CaretColor", s.CaretColor);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void TagMismatch(const char* name) {
    throw boost::archive::xml_archive_exception(
        boost::archive::xml_archive_exception::xml_archive_tag_mismatch, name);
}

// The text just before `end` must be the end tag of `name` ("</name>", blanks allowed before '>').
void CheckEndTag(const std::string& xml, std::streamoff end, const char* name) {
    if (end <= 0 || static_cast<size_t>(end) > xml.size()) TagMismatch(name);
    size_t pos = static_cast<size_t>(end);
    if (xml[pos - 1] != '>') TagMismatch(name);
    --pos;
    while (pos > 0 && IsBlank(xml[pos - 1])) --pos;
    const std::string tag = std::string("</") + name;
    if (pos < tag.size() || xml.compare(pos - tag.size(), tag.size(), tag) != 0) TagMismatch(name);
}

// The archive checks the root's end tag only when it is destroyed, where a fault cannot be thrown and
// would end the program. Check it here first, while a fault is still an ordinary exception.
void CheckArchiveEnd(const std::string& rest) {
    static const std::string endTag = "</boost_serialization";
    size_t pos = 0;
    while (pos < rest.size() && IsBlank(rest[pos])) ++pos;
    bool ok = rest.compare(pos, endTag.size(), endTag) == 0;
    if (ok) {
        pos += endTag.size();
        while (pos < rest.size() && IsBlank(rest[pos])) ++pos;
        ok = pos < rest.size() && rest[pos] == '>';
    }
    if (!ok) TagMismatch("boost_serialization");
}

// The file as the archive should see it. Editors may start a UTF-8 file with a byte-order mark, which
// the archive does not expect. A character reference to a character beyond ASCII would come out of
// the archive cut to one byte, so it is written out as that character in the file's encoding instead
// (no byte of either encoding's multi-byte characters is markup); references to ASCII characters
// ("&#60;") are left for the archive, as they may stand for markup.
std::string Prepare(const std::string& xml, bool utf8) {
    size_t pos = utf8 && xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string out;
    out.reserve(xml.size());
    while (pos < xml.size()) {
        const size_t ref = xml.find("&#", pos);
        if (ref == std::string::npos) break;
        out.append(xml, pos, ref - pos);
        pos = ref;
        size_t digits = ref + 2;
        const bool hex = digits < xml.size() && (xml[digits] == 'x' || xml[digits] == 'X');
        if (hex) ++digits;
        uint32_t value = 0;
        size_t end = digits;
        for (; end < xml.size() && end - digits < 8; ++end) {
            const int d =
                hex ? HexDigit(xml[end]) : (xml[end] >= '0' && xml[end] <= '9' ? xml[end] - '0' : -1);
            if (d < 0) break;
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        if (end == digits || end >= xml.size() || xml[end] != ';' || value < 0x80) {
            out += "&#";
            pos = ref + 2;
            continue;
        }
        const std::string character = Platform::TextCodec::CodePointToUtf8(value);
        out += utf8 ? character : Platform::TextCodec::Utf8ToCp932(character);
        pos = end + 1;
    }
    if (pos < xml.size()) out.append(xml, pos, std::string::npos);
    return out;
}

}  // namespace

void ParseColour(const std::string& text, uint32_t& colour) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (text.compare(pos, 2, "0x") == 0 || text.compare(pos, 2, "0X") == 0) pos += 2;
    uint32_t value = 0;
    bool any = false;
    for (; pos < text.size() && HexDigit(text[pos]) >= 0; ++pos) {
        value = (value << 4) | static_cast<uint32_t>(HexDigit(text[pos]));
        any = true;
    }
    if (any) colour = value;
}

void ReadSettingArchive(const std::string& file, SettingManager& target) {
    try {
        ReadRecords(file, target);
    } catch (const ReaderFault&) {
        throw;
    } catch (const boost::archive::archive_exception& fault) {
        // The library adds the system's last error to a fault of its stream; the stream is text in
        // memory, so that error is some earlier call's ("No such file or directory" for a cut file).
        if (fault.code != boost::archive::archive_exception::input_stream_error) throw;
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    }
}

namespace {

void ReadRecords(const std::string& file, SettingManager& target) {
    const bool utf8 = Platform::TextCodec::IsValidUtf8(file);
    const std::string xml = Prepare(file, utf8);
    std::istringstream stream(xml);
    const Source source{xml, stream, utf8};
    currentSource = &source;
    struct Restore {
        ~Restore() { currentSource = nullptr; }
    } restore;

    Archive ar(stream, boost::archive::no_xml_tag_checking);
    Read(ar, "System", target.System);
    Read(ar, "Position", target.Position);
    Read(ar, "Select", target.Select);
    Read(ar, "Tips", target.Tips);
    Read(ar, "Dialog", target.Dialog);
    Read(ar, "Voice", target.Voice);
    Read(ar, "Bgm", target.Bgm);
    Read(ar, "TextBox", target.TextBox);
    Read(ar, "Place", target.Place);
    Read(ar, "History", target.History);
    Read(ar, "Skinship", target.Skinship);
    Read(ar, "Special", target.Special);
    Read(ar, "Config", target.Config);
    Read(ar, "TextEdit", target.TextEdit);
    const std::streamoff consumed = stream.tellg();
    CheckArchiveEnd(consumed < 0 ? std::string() : xml.substr(static_cast<size_t>(consumed)));
}

}  // namespace

}  // namespace Setting
