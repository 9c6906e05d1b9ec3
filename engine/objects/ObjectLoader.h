#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/FileLoader.h"

namespace Objects {

class Animation;
class AnimationParts;
class Board;
class BodyParts;
class Object;

// Reads ".qmobj" object files: a type name ("character", "accessory", "button" or "scrollbar", exact
// case) and the body of that type, handed to the loader of the type. The readers below are what the
// type loaders build their objects from; each gives 1 on success and 0 when the file is cut short or
// damaged. A count that the bytes left in the file cannot hold is damage: it fails before anything is
// allocated for it.
class ObjectLoader {
public:
    ObjectLoader() = default;
    // Closes the reader.
    virtual ~ObjectLoader() = default;
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // The object of the file at `path` (full path), initialised and owned by the caller, or null when
    // the file is missing, damaged or of an unknown type. While the system variable "CharacterPatch" is
    // above 0, a path inside "Object\Character\" is read from "Object\PatchedCharacter\" instead.
    Object* Load(const std::string& path);

    int ReadInt(int32_t& value);
    int ReadString(std::string& text);
    int ReadIntPair(int& first, int& second);
    // A string that names a file below a resource folder: one that climbs out of it is damage.
    int ReadResourceName(std::string& name);
    // The hot spot of a picture: the object is drawn at its position minus x and plus y.
    int ReadHotSpot(Object& object);

    int ReadBoard(Board& board);
    int ReadAnimationFrame(AnimationParts& frame);
    int ReadAnimation(Animation& animation);
    int ReadAnimationList(std::vector<std::unique_ptr<Animation>>& list);
    int ReadBodyParts(BodyParts& part);
    // Items of a part list are read while the file holds them: a list cut off before an item's leading
    // value still counts as read.
    int ReadBodyPartsList(std::vector<std::unique_ptr<BodyParts>>& list);

    // The path Load opens for `path`, after the character patch.
    static std::string PatchedPath(const std::string& path);

    IO::FileLoader m_reader;

private:
    // Whether `count` items of at least `itemBytes` bytes each fit in what is left of the file.
    bool CountFits(int32_t count, uint64_t itemBytes) const;
};

}  // namespace Objects
