/*
 * Carries out --soundings: reads the sounding file, requires its station line, fits an effective
 * sunspot number at that station against the in-process model and, when the correction applies to
 * the forecast's date, writes it into the command's form. The report keeps the station, every
 * sounding, the fit, the model's own number and, when the correction is not used, the reason.
 */
#include "cli/todays_soundings.h"

#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"
#include "planner/effective_sunspot.h"

namespace zorvanta {

std::optional<std::string> ApplySoundingsFile(CommandLine& cl, const ProgramPaths& paths,
                                              DateTime nowUT, SoundingsReport& report) {
    SoundingSeries series;
    try {
        series = ReadSoundingFile(cl.soundingsFile);
    } catch (const SoundingReadError& e) {
        // A read error becomes the returned refusal text instead of leaving as an exception.
        return std::string("файл зондирований не прочитан: ") + e.what();
    }
    if (!series.station)
        return "в файле зондирований «" + cl.soundingsFile +
               "» нет координат станции (нужна строка «# station ШИР ДОЛ»)";
    report.station = *series.station;
    report.soundings = series.soundings;

    InProcessIonosphere model(paths.modelDataDirs());
    report.effective = FitEffectiveSunspot(report.station, report.soundings, nowUT, model);
    const CivilDate date = DecodeDate(cl.form.DateSw1);
    // The model's own number for the date (it does not depend on the place).
    InProcessIonosphere::Hours own;
    char day[4];
    // The model takes the day as two-digit text, so the 7th is passed as "07".
    std::snprintf(day, sizeof day, "%02d", date.day);
    // Only Rz12Model is taken from the answer for hour 12; a non-empty reason leaves modelRz12
    // empty and the fit itself stands.
    if (model
            .hours({report.station.latDeg, report.station.lonDeg,
                    static_cast<std::uint16_t>(date.year), static_cast<std::uint16_t>(date.month),
                    day, true, ""},
                   12, 12, own)
            .reason.empty())
        report.modelRz12 = own.Rz12Model;

    // Three outcomes: no fitted number (the fit's own note), a date other than today or tomorrow
    // UT, or the number applied.
    if (!report.effective.rz12) {
        report.note = report.effective.note;
    } else if (!CorrectionAppliesTo(date.year, date.month, date.day, nowUT)) {
        report.note =
            "поправка по зондированиям относится только к сегодняшней и завтрашней "
            "дате (UT)";
    } else {
        report.applied = true;
        // Turning rbIRI off and setting iriRz12 is what makes the forecast run on the fitted
        // number instead of the model's.
        cl.form.rbIRI = false;
        cl.form.iriRz12 = FloatToStrSep(*report.effective.rz12, '.');
    }
    return std::nullopt;
}

}  // namespace zorvanta
