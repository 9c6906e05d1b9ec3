#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file through which scenes, script commands and effects announce themselves before the program
// starts: little-endian, an int32 record count, then per record an int32 name length, the name's
// bytes (code page 932, no terminator) and an int32 factory value. The value is an index into the
// writing process's own factory table (see FactoryRegistry), never a code address.
namespace Utility {

struct Registration {
    std::string name;
    int32_t factory = 0;
};

// Appends one record and raises the count. False when the file cannot be written; a failure part way
// leaves the count as it was, so the records before stay readable.
bool AppendRegistration(const std::string& nativePath, const std::string& name, int32_t factory);

// Appends every record of the file to `registrations`, in file order. A name ends at its first zero
// byte. A truncated file, a negative or oversized length or a negative count is logged and ends
// reading: the records before the fault are kept and false is returned. A file that cannot be opened
// is logged and gives no records.
bool ReadRegistrations(const std::string& nativePath, std::vector<Registration>& registrations);

}  // namespace Utility
