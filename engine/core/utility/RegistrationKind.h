#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Utility {

// One kind of registration (scenes, commands or effects): the names registered in this process, in
// registration order, and the kind's registration file. Record i of the file carries index i of this
// table; reading the file back accepts an index only when this table holds the same name under it,
// so a file that someone else wrote or changed can never choose what the program runs.
class RegistrationKind {
public:
    // `label` names the kind in log lines; the file is made in `nativeFolder`, or in the temporary
    // folder when that is empty.
    explicit RegistrationKind(std::string label, std::string nativeFolder = {});
    // The file never outlives the process, even when no manager read it (tools, tests).
    ~RegistrationKind();
    RegistrationKind(const RegistrationKind&) = delete;
    RegistrationKind& operator=(const RegistrationKind&) = delete;

    // Adds the name to the table and its record to the file, making an owner-only "Qme….tmp" file on
    // the first call. Returns the table index.
    int32_t Add(const std::string& name);

    // Reads the file back into name -> table index (the first registration of a name wins), logging and
    // skipping records whose index does not hold that name, then deletes the file. The next Add starts
    // a new file.
    std::map<std::string, int32_t> TakeIndexes();

    // Replaces the file with one holding every name of the table under its index, as if each had just
    // been added; the table itself is unchanged.
    void WriteAgain();

    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& FilePath() const { return m_path; }

private:
    // Appends the record to the file, making the file on the first call.
    void Write(const std::string& name, int32_t index);
    void RemoveFile();

    std::string m_label;
    std::string m_folder;
    std::string m_path;
    std::vector<std::string> m_names;
    int m_failedWrites = 0;  // reported when the file is read: nothing can be logged this early
};

}  // namespace Utility
