#pragma once

#include <string>

#include "engine/core/utility/Singleton.h"

namespace Scenario {

// The already-read marks of the script lines. Only what start-up and shut-down call is here so far;
// the marks themselves come with the script engine.
class AlreadyReadTextManager : public Utility::Singleton<AlreadyReadTextManager> {
public:
    // The `AlreadyReadTextDelimiter` setting: the prefixes that make a script line a text line.
    void SetTextLinePrefixes(const std::string& delimiterSetting) { m_delimiterSetting = delimiterSetting; }

private:
    std::string m_delimiterSetting;
};

}  // namespace Scenario
