/*
 * Checks the forecast form's texts and turns them into a PathRequest. CheckFormBeforeForecast
 * tests the working frequency and power first, then fills an empty hand sunspot number with "0" on
 * a copy and hands it to CheckForecastInput. That function checks coordinates, path length and the
 * remaining fields in a fixed order, stopping at the first problem, which names the form field to
 * focus and the message to show. PathRequestOfForm reads the same texts without checking them, so
 * it expects a form that passed.
 */
#include "forecast/input_check.h"

#include <cmath>
#include <string_view>

#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "geometry/path_geometry.h"
#include "linkbudget/equipment.h"

namespace zorvanta {

namespace {

std::string whole(double v) {
    return FloatToStrSep(v, '.');
}

std::optional<InputProblem> problem(const std::string& field, const std::string& message) {
    return InputProblem{field, message};
}

// A number of the form within [low, high] (either bound may be open).
bool within(const std::string& text, double low, double high, bool openLow = false,
            bool openHigh = false) {
    // Text that does not read as a number fails, so an empty field is refused.
    const auto v = ReadNumberAny(text);
    if (!v) return false;
    // The comparisons are negated so that a NaN fails both bounds. With both bounds open on 0…1,
    // the values 0 and 1 are refused and 0.8 passes.
    if (openLow ? !(*v > low) : !(*v >= low)) return false;
    if (openHigh ? !(*v < high) : !(*v <= high)) return false;
    return true;
}

}  // namespace

std::optional<InputProblem> CheckCoordinate(const std::string& degrees, const std::string& minutes,
                                            double limit, const std::string& degreesField,
                                            const std::string& minutesField,
                                            const std::string& what) {
    const std::string range = "от -" + whole(limit) + " до " + whole(limit);
    const auto d = ReadNumberAny(PlainMinusText(degrees));
    if (!d || *d != std::trunc(*d) || std::fabs(*d) > limit)
        return problem(degreesField, "Введите " + what + ": целое число градусов " + range + "!");
    const auto m = ReadNumberAny(minutes);
    if (!m || *m < 0 || *m >= 60)
        return problem(minutesField, "Введите минуты (" + what + "): число от 0 до 59!");
    const auto value = DegreesFromTexts(degrees, minutes);
    if (!value || std::fabs(*value) > limit)
        return problem(minutesField, "Введите " + what + " " + range + "°: при " + whole(limit) +
                                         "° минуты должны быть 0!");
    return std::nullopt;
}

// Own-station rows come before the correspondent's; correspondent rows are recognised by a field
// name ending in "1grad" and skipped when withCorrespondent is false, and the path-length check is
// skipped too.
std::optional<InputProblem> CheckForecastInput(const FormTexts& f, bool withCorrespondent) {
    const CoordinateTexts& c = f.coords;
    struct Coordinate {
        const std::string &deg, &min;
        double limit;
        const char *degField, *minField, *what;
    };
    const Coordinate coordinates[] = {
        {c.lat2grad, c.lat2min, 90, "Lat2grad", "Lat2min", "широту своего передатчика"},
        {c.long2grad, c.long2min, 180, "Long2grad", "Long2min", "долготу своего передатчика"},
        {c.lat1grad, c.lat1min, 90, "Lat1grad", "Lat1min", "широту корреспондента"},
        {c.long1grad, c.long1min, 180, "Long1grad", "Long1min", "долготу корреспондента"},
    };
    for (const Coordinate& k : coordinates) {
        const bool correspondent = std::string_view(k.degField).ends_with("1grad");
        if (correspondent && !withCorrespondent) continue;
        if (auto p = CheckCoordinate(k.deg, k.min, k.limit, k.degField, k.minField, k.what))
            return p;
    }
    // A path of no length has no bearing, no control point between the
    // stations and no hop: nothing of the forecast means anything. The
    // distance is whole kilometres, so this is under half a kilometre, and
    // it also catches one pole written with two longitudes.
    if (withCorrespondent && PathDistance(c).Dalnost < 1)
        return problem("Lat1grad",
                       "Свой передатчик и корреспондент в одной точке: измените координаты "
                       "корреспондента!");

    // The open lower bound refuses 0 kW; kMaxPowerKw itself is accepted.
    if (!within(f.PowePrd, 0, kMaxPowerKw, true))
        return problem("PowePrd",
                       "Введите мощность передатчика не более " + whole(kMaxPowerKw) + " кВт!");
    if (!within(f.Gprd, -kGainLimitDb, kGainLimitDb))
        return problem("Gprd", "Введите коэффициент усиления антенны передатчика: число от -" +
                                   whole(kGainLimitDb) + " до " + whole(kGainLimitDb) + " дБ!");
    if (!within(f.Eprm, 0, 1e6, true))
        return problem("Eprm", "Введите чувствительность приемника: число больше 0 мкВ!");
    if (!within(f.Rwhod, 0, 1e6, true))
        return problem("Rwhod", "Введите входное сопротивление приемника: число больше 0 Ом!");
    if (!within(f.Gprm, -kGainLimitDb, kGainLimitDb))
        return problem("Gprm", "Введите коэффициент усиления антенны корреспондента: число от -" +
                                   whole(kGainLimitDb) + " до " + whole(kGainLimitDb) + " дБ!");
    if (!within(f.PolosaPropusk, kMinBandwidthHz, kMaxBandwidthHz))
        return problem("PolosaPropusk", "Введите полосу пропускания: не менее " +
                                            whole(kMinBandwidthHz) + " и не более " +
                                            whole(kMaxBandwidthHz) + " Гц!");
    if (!within(f.TreburmSign_Schum, -kSnrLimitDb, kSnrLimitDb))
        return problem("TreburmSign_Schum", "Введите требуемое соотношение сигнал/шум: число от -" +
                                                whole(kSnrLimitDb) + " до " + whole(kSnrLimitDb) +
                                                " дБ!");
    if (!within(f.NadevnSw, 0, 1, true, true))
        return problem("NadevnSw", "Введите требуемую надежность связи: больше 0 и меньше 1!");
    // The noise level is a number, not text, so it is checked by its own range function.
    if (!NoiseLevelInRange(f.UrovPomeh)) return problem("edtIndustrial", kLevelOutOfRange);
    // The hand sunspot number is checked only when the model's own is not chosen.
    if (!f.rbIRI && !within(f.iriRz12, 0, kMaxHandRz12))
        return problem("iriRz12", "Введите число Вольфа: от 0 до " + whole(kMaxHandRz12) + "!");
    return std::nullopt;
}

// Frequency and power are checked here, before the copy is made, so these messages take precedence
// over coordinate problems.
std::optional<InputProblem> CheckFormBeforeForecast(const FormTexts& typed,
                                                    bool withCorrespondent) {
    // The refusal says which frequencies the forecast takes: a typed 14.2 is
    // a frequency, only not one the tables are kept for.
    std::string enterFrequency = "Введите рабочую частоту!\r\nДопустимые частоты, МГц:";
    for (const char* f : kWorkingFrequencies) enterFrequency += std::string(" ") + f;
    // Only listed frequencies pass; the numeric range checks below then apply to a listed value.
    if (!IsListedFrequency(typed.FrabVal)) return problem("FrabVal", enterFrequency);
    const double frab = StrToFloatAny(typed.FrabVal);
    // Written as a negation so a NaN is refused too.
    if (!(frab > 0)) return problem("FrabVal", enterFrequency);
    if (!(frab < 30))
        return problem(
            "FrabVal",
            "Частота не должна быть больше 30 МГц!\r\nВведите правильно рабочую частоту");
    if (!(frab >= 1.5))
        return problem(
            "FrabVal",
            "Частота не должна быть меньше 1.5 МГц!\r\nВведите правильно рабочую частоту");
    if (!(StrToFloatAny(typed.PowePrd) > 0))
        return problem("PowePrd", "Введите мощность передатчика!");
    // A copy, so the caller's texts stay as typed while an empty hand number is checked as 0.
    FormTexts form = typed;
    if (!form.rbIRI && TrimText(form.iriRz12).empty()) form.iriRz12 = "0";
    return CheckForecastInput(form, withCorrespondent);
}

PathRequest PathRequestOfForm(const FormTexts& form, std::vector<double> frequenciesMHz) {
    PathRequest r;
    const CoordinateTexts& c = form.coords;
    // The receiver is the correspondent (lat1/long1), the transmitter the own station
    // (lat2/long2).
    r.rxLatDeg = DegreesFromTextsOr(c.lat1grad, c.lat1min);
    r.rxLonDeg = DegreesFromTextsOr(c.long1grad, c.long1min);
    r.txLatDeg = DegreesFromTextsOr(c.lat2grad, c.lat2min);
    r.txLonDeg = DegreesFromTextsOr(c.long2grad, c.long2min);
    // The date is floored, so the time of day it carries is dropped and only the calendar day
    // reaches the request.
    const CivilDate date = DecodeDate(std::floor(form.DateSw1));
    r.year = date.year, r.month = date.month, r.day = date.day;
    r.frequenciesMHz = std::move(frequenciesMHz);
    r.powerKw = StrToFloatAny(form.PowePrd);
    r.gainTxDb = StrToFloatAny(form.Gprd);
    r.gainRxDb = StrToFloatAny(form.Gprm);
    r.bandwidthHz = StrToFloatAny(form.PolosaPropusk);
    r.manMadeNoise = form.UrovPomeh;
    // An empty hand-entered number stands for 0.
    if (!form.rbIRI)
        r.handRz12 = StrToFloatAny(TrimText(form.iriRz12).empty() ? "0" : form.iriRz12);
    r.requiredSnrDb = StrToFloatAny(form.TreburmSign_Schum);
    r.requiredReliability = StrToFloatAny(form.NadevnSw);
    r.longPath = form.longPath;
    return r;
}

}  // namespace zorvanta
