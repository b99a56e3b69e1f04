#pragma once

#include <string>

namespace zorvanta {

struct ClockReading {
    int year, month, day, hour, minute;
};

// Ionosonde table (rule T): two-digit year, day of year, hour letter and
// quarter ("00", "15", "30", "45"), ".txt": 17281K15.txt at 10:20 UT on
// 8 October 2017. `currentUTYear` is the year the day count is taken in.
std::string IonosondeTableName(const ClockReading& ut, int currentUTYear);

// Digisonde images: prefix + UT year + local day of year (three digits) + UT
// hour (two digits) + quarter + "00_IO.PNG". Rule L waits one minute into
// the quarter ("01", "16", "31", "46"; at minute 0 the previous hour's "46",
// with year, day and hour all taken from the UT time one hour earlier); rule
// E takes the quarter's start ("00", "15", "30", "45").
std::string IonogramFileNameLate(const std::string& prefix, const ClockReading& ut,
                                 const ClockReading& localDate, int currentUTYear);
std::string IonogramFileName(const std::string& prefix, const ClockReading& ut,
                             const ClockReading& localDate, int currentUTYear);

}  // namespace zorvanta
