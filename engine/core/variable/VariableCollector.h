#pragma once

#include <map>
#include <string>

namespace Variable {

// Named values that only the game database can declare: Register adds a name once, and nothing
// else ever adds one. Names are ordered byte-wise, which is the multi-byte order of the code page.
template <typename T>
class VariableCollector {
public:
    virtual ~VariableCollector() = default;

    // 1 when the name was new and not empty; an existing value is never replaced.
    int Register(const std::string& name, const T& value) {
        if (name.empty()) return 0;
        return m_values.emplace(name, value).second ? 1 : 0;
    }
    int RegisterString(const std::string& name, const T& value) { return Register(name, value); }

    bool Exists(const std::string& name) const { return !name.empty() && m_values.count(name) != 0; }
    bool ExistsString(const std::string& name) const { return Exists(name); }

    // Stores the value of a known name into `value`; leaves `value` alone otherwise.
    void GetValue(const std::string& name, T& value) const {
        const auto found = m_values.find(name);
        if (found != m_values.end()) value = found->second;
    }

    // Changes a known name only. True when it was known.
    bool Change(const std::string& name, const T& value) {
        const auto found = m_values.find(name);
        if (found == m_values.end()) return false;
        found->second = value;
        return true;
    }

    void Clear() { m_values.clear(); }
    const std::map<std::string, T>& Values() const { return m_values; }

private:
    std::map<std::string, T> m_values;
};

}  // namespace Variable
