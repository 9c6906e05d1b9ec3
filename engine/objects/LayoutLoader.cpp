/*
 * Turns a layout file into a list of placed objects. Load reads the record count and the start of
 * each record, and ReadRecordBody picks by type whether the object is built from the record itself
 * (a board) or from a separate object file opened with its own ObjectLoader. A null from either
 * path ends the load. Load sets the position once the object exists, in the same way for each
 * type.
 */
#include "engine/objects/LayoutLoader.h"

#include <memory>

#include "engine/core/io/FileManager.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Cp932.h"

namespace Objects {
namespace {

std::string ObjectFolder() {
    if (IO::FileManager::instance == nullptr) return {};
    return IO::FileManager::instance->GetPath(IO::FileManager::Object);
}

// The body of a "board" record: name, picture below "UI\", and its cell.
Object* ReadBoardRecord(ObjectLoader& reader) {
    // Held by unique_ptr so that the early return after a failed read deletes the half-filled
    // board.
    auto board = std::make_unique<BoardObject>();
    std::string image;
    if (reader.ReadString(board->m_name) == 0 || reader.ReadResourceName(image) == 0 ||
        reader.ReadIntPair(board->m_board.m_u, board->m_board.m_v) == 0 ||
        reader.ReadIntPair(board->m_board.m_width, board->m_board.m_height) == 0)
        return nullptr;
    board->m_imageName = "UI\\" + image;
    return board.release();
}

// An object file named by a record, below the object folder's `subfolder`.
Object* LoadObjectFile(const std::string& subfolder, const std::string& file) {
    ObjectLoader loader;
    return loader.Load(ObjectFolder() + subfolder + file);
}

Object* ReadButtonRecord(ObjectLoader& reader) {
    std::string text;
    if (reader.ReadString(text) == 0) return nullptr;
    std::string file;
    std::string instance;
    LayoutLoader::SplitButtonName(text, file, instance);
    // The text was read as a plain string because it may carry a "#" part; only the file half is a
    // resource name, so the check comes after the split.
    if (!IO::IsSafeResourceName(file)) return nullptr;
    Object* object = LoadObjectFile("UI\\", file);
    // An object that is no button, or a record without an instance name, keeps the name it was
    // loaded with.
    if (auto* button = dynamic_cast<Controls::Button*>(object); button != nullptr && !instance.empty())
        button->m_name = instance;
    return object;
}

Object* ReadRecordBody(ObjectLoader& reader, const std::string& type) {
    if (type == "board") return ReadBoardRecord(reader);
    if (type == "button") return ReadButtonRecord(reader);
    const char* subfolder = type == "accessory" ? "Accessory\\" : type == "scrollbar" ? "UI\\" : nullptr;
    if (subfolder == nullptr) return nullptr;
    std::string file;
    if (reader.ReadResourceName(file) == 0) return nullptr;
    return LoadObjectFile(subfolder, file);
}

}  // namespace

void LayoutLoader::SplitButtonName(const std::string& text, std::string& file, std::string& instance) {
    const size_t hash = Platform::Cp932::Find(text, "#");
    if (hash == std::string::npos) {
        file = text;
        instance.clear();
        return;
    }
    file = text.substr(0, hash);
    // For "ok##yes" hash is 2 and start moves from 3 to 4, giving "ok" and "yes"; "ok#" gives an
    // empty instance.
    size_t start = hash + 1;
    while (start < text.size() && text[start] == '#') ++start;
    instance = text.substr(start);
}

int LayoutLoader::Load(const std::string& path, std::vector<Object*>& list) {
    ObjectLoader reader;
    if (reader.m_reader.Open(path) == 0) return 0;
    int32_t count = 0;
    if (reader.ReadInt(count) == 0) return 0;
    // A negative count (a file of 0xFF bytes reads as -1) is no layout, not an empty one.
    if (count < 0) return 0;
    for (int32_t i = 0; i < count; ++i) {
        // Read although nothing uses it, because x follows it in the file.
        int32_t unused = 0;
        int32_t x = 0;
        int32_t y = 0;
        std::string type;
        if (reader.ReadInt(unused) == 0 || reader.ReadInt(x) == 0 || reader.ReadInt(y) == 0 ||
            reader.ReadString(type) == 0)
            return 0;
        Object* child = ReadRecordBody(reader, type);
        if (child == nullptr) return 0;
        child->m_x = static_cast<float>(x);
        child->m_y = static_cast<float>(y);
        list.push_back(child);
    }
    // A count of 0 also ends here: an empty layout is a success.
    return 1;
}

}  // namespace Objects
