#pragma once

namespace Objects {

class Object;
class ObjectLoader;

// Builds one type of object from the body of an object file. Implementations keep no state: each
// creates its object, fills it from the loader's reader field by field, initialises it and hands it
// over, or deletes it and gives null at the first field that cannot be read.
class IObjectLoader {
public:
    virtual ~IObjectLoader() = default;
    virtual Object* Load(ObjectLoader& loader) = 0;
};

}  // namespace Objects
