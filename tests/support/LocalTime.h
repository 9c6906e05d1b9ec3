#pragma once

#include <cstdint>
#include <ctime>

namespace TestSupport {

// The seconds since the epoch of a local date and minute, as the save rows' dates are read.
inline int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace TestSupport
