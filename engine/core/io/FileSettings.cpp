#include "engine/core/io/FileSettings.h"

namespace IO {
namespace {

FileSettings& Stored() {
    static FileSettings settings;
    return settings;
}

}  // namespace

FileSettings CurrentFileSettings() { return Stored(); }

void SetFileSettings(const FileSettings& settings) { Stored() = settings; }

}  // namespace IO
