/*
 * Keeps a table of names in memory and a temporary file listing the same names with their indexes,
 * then turns that file back into a checked map. Add extends the table and appends through Write;
 * TakeIndexes reads the records, compares them with the table and deletes the file. An empty
 * m_path means there is no file yet, so the next Write asks for one.
 */
#include "engine/core/utility/RegistrationKind.h"

#include "engine/core/debug/Log.h"
#include "engine/core/utility/RegistrationFile.h"
#include "engine/platform/FileSystem.h"

namespace Utility {

RegistrationKind::RegistrationKind(std::string label, std::string nativeFolder)
    : m_label(std::move(label)), m_folder(std::move(nativeFolder)) {}

RegistrationKind::~RegistrationKind() {
    RemoveFile();
}

int32_t RegistrationKind::Add(const std::string& name) {
    const auto index = static_cast<int32_t>(m_names.size());
    m_names.push_back(name);
    Write(name, index);
    return index;
}

void RegistrationKind::WriteAgain() {
    // Clearing the path makes the first Write below start a new file, so old records are not
    // doubled.
    RemoveFile();
    for (size_t i = 0; i < m_names.size(); ++i) Write(m_names[i], static_cast<int32_t>(i));
}

void RegistrationKind::Write(const std::string& name, int32_t index) {
    if (m_path.empty()) {
        const std::string folder = m_folder.empty() ? Platform::FileSystem::TemporaryFolder() : m_folder;
        m_path = Platform::FileSystem::CreateTemporaryFile(folder, ".tmp");
    }
    // An empty path here means the file could not be made; the next call tries again.
    if (m_path.empty() || !AppendRegistration(m_path, name, index)) ++m_failedWrites;
}

std::map<std::string, int32_t> RegistrationKind::TakeIndexes() {
    std::map<std::string, int32_t> indexes;
    if (m_failedWrites > 0)
        Debug::Log("%s registration: %d registrations could not be written", m_label.c_str(), m_failedWrites);
    m_failedWrites = 0;
    if (m_path.empty()) return indexes;  // nothing of this kind was registered

    std::vector<Registration> registrations;
    ReadRegistrations(m_path, registrations);  // logs a malformed file; what was read before counts
    for (const Registration& registration : registrations) {
        const int32_t index = registration.factory;
        // The range test must precede the lookup. With names {a, b}, record (b, 1) passes; (b, 0),
        // (b, 2) and (b, -1) are skipped.
        if (index < 0 || static_cast<size_t>(index) >= m_names.size() ||
            m_names[index] != registration.name) {
            Debug::Log("%s registration: \"%s\" has no factory %d in this program, skipped", m_label.c_str(),
                       registration.name.c_str(), index);
            continue;
        }
        indexes.emplace(registration.name, index);  // keeps an existing entry: the first one wins
    }
    RemoveFile();
    return indexes;
}

void RegistrationKind::RemoveFile() {
    if (m_path.empty()) return;
    if (Platform::FileSystem::FileExists(m_path)) Platform::FileSystem::RemoveFile(m_path);
    m_path.clear();
}

}  // namespace Utility
