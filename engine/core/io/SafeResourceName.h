#pragma once

#include <string_view>

namespace IO {

// Whether a resource name taken from a database, a save or a script stays inside the folder it is
// appended to: false (with a log line) for a ".." component, a leading '\\' or '/', or a drive prefix
// such as "C:". Separators are found outside double-byte characters only.
bool IsSafeResourceName(std::string_view name);

// Whether a text is one plain folder name to append to a path (empty counts: it adds no level): not
// "." or "..", and no '\\', '/' or zero byte outside double-byte characters. Nothing is logged.
bool IsPlainFolderName(std::string_view name);

}  // namespace IO
