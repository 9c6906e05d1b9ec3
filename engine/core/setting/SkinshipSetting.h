#pragma once

#include <string>

namespace Setting {

// The record `Skinship`. Nothing reads it; the file must still hold it.
struct SkinshipSetting {
    std::string Object;
    std::string StartSe;
    std::string ClickSe;
};

}  // namespace Setting
