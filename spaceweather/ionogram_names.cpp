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
    if (ut.minute == 0) {
        // The quarter that started an hour ago is the last one the station has
        // published. The hour is taken off the UT date-time itself and year,
        // day and hour all come from the result, as the station names its
        // files: at 00:00 on 1 January that is the old year's last day at 23,
        // never a day 000.
        const DateTime before =
            EncodeDate(ut.year, ut.month, ut.day) + EncodeTime(ut.hour, 0, 0) - 1.0 / 24.0 + 1e-9;
        const CivilDate d = DecodeDate(before);
        const int day = static_cast<int>(DayOfYearUT(EncodeDate(d.year, d.month, d.day), d.year));
        return imageName(prefix, d.year, day, DecodeTime(before).hour, "46");
    }
    const char* quarter = ut.minute < 15   ? "01"
                          : ut.minute < 30 ? "16"
                          : ut.minute < 45 ? "31"
                                           : "46";
    return imageName(prefix, ut.year, dayOfYear(localDate, currentUTYear), ut.hour, quarter);
}

std::string IonogramFileName(const std::string& prefix, const ClockReading& ut,
                             const ClockReading& localDate, int currentUTYear) {
    return imageName(prefix, ut.year, dayOfYear(localDate, currentUTYear), ut.hour,
                     quarterStart(ut.minute));
}

}  // namespace zorvanta
