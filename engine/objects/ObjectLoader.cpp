/*
 * Turns an object file into an object: Load opens the file, picks a loader by the type name at its
 * start and lets that loader pull the body through the Read methods. They share one reader and its
 * position, so fields have to be read in exactly the order they are stored. A 0 from a small
 * reader is passed up through the larger ones, and items already appended to a list stay there for
 * the caller to drop.
 */
#include "engine/objects/ObjectLoader.h"

#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/AccessoryLoader.h"
#include "engine/objects/Animation.h"
#include "engine/objects/AnimationParts.h"
#include "engine/objects/Board.h"
#include "engine/objects/BodyParts.h"
#include "engine/objects/ButtonLoader.h"
#include "engine/objects/CharacterLoader.h"
#include "engine/objects/Object.h"
#include "engine/objects/ScrollbarLoader.h"
#include "engine/platform/Cp932.h"

namespace Objects {
namespace {

// The smallest encodings of the listed items, for checking counts against the bytes left.
constexpr uint64_t kIntBytes = 4;
// Four integers, 16 bytes: u, v, width and height.
constexpr uint64_t kBoardBytes = 4 * kIntBytes;
// 24 bytes: the ignored integer and the duration, then the two pairs of the cell.
constexpr uint64_t kFrameBytes = 2 * kIntBytes + 2 * 2 * kIntBytes;
// 16 bytes: the length of the name, the x and y pair and the frame count. A larger value here
// would reject valid lists of short animations.
constexpr uint64_t kAnimationBytes = kIntBytes + 2 * kIntBytes + kIntBytes;  // empty name, no frames

std::unique_ptr<IObjectLoader> LoaderOfType(const std::string& type) {
    if (type == "character") return std::make_unique<CharacterLoader>();
    if (type == "accessory") return std::make_unique<AccessoryLoader>();
    if (type == "button") return std::make_unique<ButtonLoader>();
    if (type == "scrollbar") return std::make_unique<ScrollbarLoader>();
    return nullptr;
}

}  // namespace

// A path that is not redirected comes back unchanged, separators included. A redirected one has
// '/' throughout: "Object\Character\a.qmobj" becomes "Object/PatchedCharacter/a.qmobj".
std::string ObjectLoader::PatchedPath(const std::string& path) {
    if (Variable::SystemVariableManager::instance == nullptr ||
        Variable::SystemVariableManager::instance->GetValue("CharacterPatch") <= 0)
        return path;
    // Folder paths end in '/' and the subfolders of object names in '\\': compare with one separator.
    const std::string slashed = Platform::Cp932::ReplaceByte(path, '\\', '/');
    if (Platform::Cp932::Find(slashed, "Object/Character/") == std::string::npos) return path;
    return Platform::Cp932::ReplaceAll(slashed, "Object/Character/", "Object/PatchedCharacter/");
}

Object* ObjectLoader::Load(const std::string& path) {
    if (m_reader.Open(PatchedPath(path)) == 0) return nullptr;
    std::string type;
    std::unique_ptr<IObjectLoader> loader;
    // An unreadable, empty or unknown type leaves the loader null, so Load still reaches Close and
    // gives null.
    if (ReadString(type) != 0 && !type.empty()) loader = LoaderOfType(type);
    Object* object = loader != nullptr ? loader->Load(*this) : nullptr;
    m_reader.Close();
    return object;
}

// Divides the bytes left instead of multiplying the count, so a huge count cannot overflow. With
// 100 bytes left and 24 per frame, 4 frames fit and 5 do not. A count of zero or below passes, and
// the callers' loops then run no turns.
bool ObjectLoader::CountFits(int32_t count, uint64_t itemBytes) const {
    const uint64_t length = m_reader.GetLength();
    const uint64_t position = m_reader.GetPosition();
    const uint64_t left = position < length ? length - position : 0;
    return count <= 0 || static_cast<uint64_t>(count) <= left / itemBytes;
}

// A short read leaves `value` as it was.
int ObjectLoader::ReadInt(int32_t& value) {
    unsigned char bytes[4];
    if (m_reader.Read(bytes, 4) != 4) return 0;
    value = static_cast<int32_t>(IO::LittleEndian::ReadU32(bytes));
    return 1;
}

int ObjectLoader::ReadString(std::string& text) {
    return m_reader.ReadString(text);
}

int ObjectLoader::ReadIntPair(int& first, int& second) {
    return m_reader.ReadIntPair(first, second);
}

int ObjectLoader::ReadResourceName(std::string& name) {
    // Reads into a copy, so `name` keeps its old value when the read fails or the name is refused.
    std::string read = name;
    if (ReadString(read) == 0 || !IO::IsSafeResourceName(read)) return 0;
    name = read;
    return 1;
}

// Only x changes sign: a stored hot spot of (10, 20) gives the offsets -10 and 20.
int ObjectLoader::ReadHotSpot(Object& object) {
    int x = 0;
    int y = 0;
    if (ReadIntPair(x, y) == 0) return 0;
    object.m_offsetX = -static_cast<float>(x);
    object.m_offsetY = static_cast<float>(y);
    return 1;
}

int ObjectLoader::ReadBoard(Board& board) {
    return (ReadIntPair(board.m_u, board.m_v) != 0 && ReadIntPair(board.m_width, board.m_height) != 0) ? 1
                                                                                                       : 0;
}

int ObjectLoader::ReadAnimationFrame(AnimationParts& frame) {
    // The value is not used, but it has to be read to bring the reader to the duration.
    int32_t unused = 0;
    return (ReadInt(unused) != 0 && ReadInt(frame.m_duration) != 0 && ReadBoard(frame.m_cell) != 0) ? 1 : 0;
}

int ObjectLoader::ReadAnimation(Animation& animation) {
    int x = 0;
    int y = 0;
    int32_t count = 0;
    if (ReadString(animation.m_name) == 0 || ReadIntPair(x, y) == 0 || ReadInt(count) == 0) return 0;
    animation.m_x = static_cast<float>(x);
    animation.m_y = static_cast<float>(y);
    // Checked before the loop, so a damaged count fails without building frames one by one until
    // the file runs out.
    if (!CountFits(count, kFrameBytes)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto frame = std::make_unique<AnimationParts>();
        if (ReadAnimationFrame(*frame) == 0) return 0;
        animation.m_frames.push_back(std::move(frame));
    }
    return 1;
}

int ObjectLoader::ReadAnimationList(std::vector<std::unique_ptr<Animation>>& list) {
    int32_t count = 0;
    if (ReadInt(count) == 0 || !CountFits(count, kAnimationBytes)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto animation = std::make_unique<Animation>();
        // The unfinished animation is freed with its unique_ptr here, while those before it remain
        // in `list`.
        if (ReadAnimation(*animation) == 0) return 0;
        list.push_back(std::move(animation));
    }
    return 1;
}

int ObjectLoader::ReadBodyParts(BodyParts& part) {
    int32_t count = 0;
    if (ReadString(part.m_name) == 0 || ReadIntPair(part.m_x, part.m_y) == 0 || ReadInt(count) == 0) return 0;
    if (!CountFits(count, kBoardBytes)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto cell = std::make_unique<Board>();
        if (ReadBoard(*cell) == 0) return 0;
        part.m_cells.push_back(std::move(cell));
    }
    return 1;
}

int ObjectLoader::ReadBodyPartsList(std::vector<std::unique_ptr<BodyParts>>& list) {
    int32_t count = 0;
    if (ReadInt(count) == 0) return 0;
    // No room is made for the count up front: a list cut before an item's leading value ends there.
    for (int32_t i = 0; i < count; ++i) {
        int32_t unused = 0;
        // The end of the file at this point ends the list and counts as success; the same end
        // inside ReadBodyParts is a failure. A count of 5 with 3 whole items gives 3 parts and 1.
        if (ReadInt(unused) == 0) return 1;
        auto part = std::make_unique<BodyParts>();
        if (ReadBodyParts(*part) == 0) return 0;
        list.push_back(std::move(part));
    }
    return 1;
}

}  // namespace Objects
