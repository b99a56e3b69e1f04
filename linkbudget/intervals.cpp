/*
 * Turns the hourly MUF into the UT intervals when the working frequency is usable, and words the
 * advice. IntervalTime collects boundary hours as start/end pairs and builds the label from them.
 * Rekomendacii judges the best S/N through RequirementMet, as the result table does.
 */
#include "linkbudget/intervals.h"

#include "linkbudget/evaluation.h"

#include <cmath>

#include "geometry/number_text.h"
#include "geometry/sun_time.h"

namespace zorvanta {

IntervalResult IntervalTime(int first, int last, double MaxMUF, double MinMUF, double Frab,
                            const HourlyMuf& muf) {
    IntervalResult r;
    // A start hour outside 0…24 would index past the 25 MUF values, so it returns with ErrorFlag
    // set and no boundaries.
    if (first < 0 || first > 24) {
        r.ErrorFlag = 1;
        return r;
    }
    if (Frab < MinMUF) {
        // Below the MUF all day.
        r.Otrezki = {static_cast<double>(first), last > 24 ? 24.0 : static_cast<double>(last)};
    } else {
        if (Frab < muf[static_cast<size_t>(first)] && Frab > MinMUF) r.Otrezki.push_back(0);
        for (int i = first + 1; i <= 24; ++i) {
            const double m0 = muf[static_cast<size_t>(i - 1)], m1 = muf[static_cast<size_t>(i)];
            // The MUF rises through the frequency (an interval starts) or falls
            // through it (one ends); touching it at a whole hour is no crossing.
            if ((m0 < Frab && Frab < m1) || (m1 < Frab && Frab < m0)) {
                // Example: a MUF of 8 MHz at 05 and 12 MHz at 06, with Frab 10, is a rising
                // crossing, so an interval starts between 05:00 and 06:00.
                const double t = InterpX(i - 1, i, m0, m1, Frab);
                if (t > 0 && t < 24) r.Otrezki.push_back(t);
            }
        }
        // If the frequency is still under the MUF at hour 24, the last interval closes at the end
        // of the day, which keeps the boundaries paired.
        if (Frab < muf[24]) r.Otrezki.push_back(24);
    }

    r.label = "Максимальная МПЧ = " + FloatToStrF(MaxMUF, 4, 2) +
              " МГц. Время доступности связи по МПЧ: ";
    // Only whole pairs are written, so an unpaired last boundary is left out of the label.
    for (size_t k = 0; k + 1 < r.Otrezki.size(); k += 2)
        r.label += HoursToHHMM(r.Otrezki[k]) + " - " + HoursToHHMM(r.Otrezki[k + 1]) + ";  ";
    return r;
}

std::vector<std::string> Rekomendacii(double required, double MaxUrovSig) {
    // The value is shown rounded to a whole dB, while RequirementMet takes the unrounded S/N: 9.6
    // against a required 10 reads as 10 yet counts as not met.
    const std::string v = FloatToStrSep(std::nearbyint(MaxUrovSig), '.');
    std::string text =
        "   Максимальное ожидаемое превышение уровня сигнала над помехой составляет " + v;
    if (!RequirementMet(MaxUrovSig, required)) {
        text +=
            " дБ, что не достаточно для обеспечения связи заданного качества. \r\n"
            "Рекомендуется:\r\n"
            "1. Применить антенну с большим коэффициентом усиления.\r\n"
            "2. Уменьшить требуемую надежность связи\r\n"
            "3. Выбрать другую дату прогноза и уточнить прогноз с помощью краткосрочного "
            "и оперативного прогнозирования.";
    } else {
        text +=
            " дБ, что достаточно для обеспечения связи заданного качества "
            "во временных отрезках, где ожидаемый уровень не ниже " +
            FloatToStrSep(required, '.') + " дБ.";
    }
    return {" Рекомендации по ведению связи.", "", text};
}

}  // namespace zorvanta
