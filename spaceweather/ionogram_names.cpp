#include "spaceweather/ionogram_names.h"

#include <cstdio>

#include "geometry/date_time.h"
#include "geometry/sun_time.h"

namespace zorvanta {

namespace {

int dayOfYear(const ClockReading& d, int currentUTYear) {
    return static_cast<int>(DayOfYearUT(EncodeDate(d.year, d.month, d.day), currentUTYear));
}

const char* quarterStart(int minute) {
    if (minute < 15) return "00";
    if (minute < 30) return "15";
    if (minute < 45) return "30";
    return "45";
}

std::string imageName(const std::string& prefix, int year, int day, int hour, const char* quarter) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%03d%02d%s00_IO.PNG", year, day, hour, quarter);
    return prefix + buf;
}

}  // namespace

std::string IonosondeTableName(const ClockReading& ut, int currentUTYear) {
    std::string letter = "?";
    HourLetter(ut.hour, letter);
    const std::string yy = std::to_string(ut.year).substr(2);
    return yy + std::to_string(dayOfYear(ut, currentUTYear)) + letter + quarterStart(ut.minute) +
           ".txt";
}

std::string IonogramFileNameLate(const std::string& prefix, const ClockReading& ut,
                                 const ClockReading& localDate, int currentUTYear) {
    int hour = ut.hour, day = dayOfYear(localDate, currentUTYear);
    const char* quarter = "46";
    if (ut.minute == 0) {
        // The quarter that started an hour ago is the last one the station has
        // published: the previous hour with "46" (the previous day at 00:00).
        if (--hour < 0) hour = 23, --day;
    } else if (ut.minute < 15) {
        quarter = "01";
    } else if (ut.minute < 30) {
        quarter = "16";
    } else if (ut.minute < 45) {
        quarter = "31";
    }
    return imageName(prefix, ut.year, day, hour, quarter);
}

std::string IonogramFileName(const std::string& prefix, const ClockReading& ut,
                             const ClockReading& localDate, int currentUTYear) {
    return imageName(prefix, ut.year, dayOfYear(localDate, currentUTYear), ut.hour,
                     quarterStart(ut.minute));
}

}  // namespace zorvanta
