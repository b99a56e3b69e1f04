/*
 * Checks IntervalTime and Rekomendacii. IntervalTime interpolates linearly between hourly MUF
 * values to find where the curve crosses the working frequency. It returns the crossings as a flat
 * list of boundaries, with a label listing the complete start–end pairs. Rekomendacii compares the
 * two decibel values it is given and words the advice accordingly. The helpers build flat curves
 * and find a curve's extremes, which are passed as the maximum and minimum MUF.
 */
#include <gtest/gtest.h>

#include "geometry/number_text.h"
#include "linkbudget/intervals.h"

using namespace zorvanta;

namespace {
HourlyMuf flat(double v) {
    HourlyMuf m;
    m.fill(v);
    return m;
}
double minOf(const HourlyMuf& m) {
    double v = m[0];
    for (double x : m) v = std::min(v, x);
    return v;
}
double maxOf(const HourlyMuf& m) {
    double v = m[0];
    for (double x : m) v = std::max(v, x);
    return v;
}
}  // namespace

TEST(IntervalTime, Cases) {
    struct Case {
        const char* what;
        HourlyMuf muf;
        double frab;
        std::vector<double> expected;
    };
    // The MUF is 5 at hour 5 and 10 at hour 6, so 7 is reached at 5 + 2/5 = 5.4. The fall from 10
    // at hour 19 to 5 at hour 20 crosses 7 at 19.6.
    HourlyMuf dayRise = flat(5);  // above 7 from 6 to 19 h
    for (int h = 6; h <= 19; ++h) dayRise[h] = 10;
    // From 10 at hour 9 to 5 at hour 10 the curve crosses 7 at 9.6, and it rises back through 7 at
    // 14.4.
    HourlyMuf dip = flat(10);  // below 7 from 10 to 14 h
    for (int h = 10; h <= 14; ++h) dip[h] = 5;
    HourlyMuf minAtZero = flat(10);
    // The curve only reaches the frequency at hours 0 and 24 and stays above it in between, and
    // the expected result is empty.
    minAtZero[0] = 7;  // MinMUF equal to the frequency at hour 0
    minAtZero[24] = 7;
    HourlyMuf touch = flat(5);  // rises through, touches at 12, falls through
    for (int h = 6; h <= 19; ++h) touch[h] = 10;
    // Touching 7 from above at hour 12 makes no boundary, so only the outer crossings at 5.4 and
    // 19.6 remain.
    touch[12] = 7;
    const Case cases[] = {
        {"below all day", flat(12), 7, {0, 24}},
        {"rise between 5 and 6, fall between 19 and 20", dayRise, 7, {5.4, 19.6}},
        {"below at both ends with a dip", dip, 7, {0, 9.6, 14.4, 24}},
        {"equal to MinMUF at 0 h", minAtZero, 7, {}},
        {"touching at a whole hour", touch, 7, {5.4, 19.6}},
        {"above all day", flat(5), 7, {}},
    };
    for (const Case& c : cases) {
        // Every case passes the range 0 to 25 and the curve's own extremes; ErrorFlag must stay 0
        // even when no interval is found.
        const IntervalResult r = IntervalTime(0, 25, maxOf(c.muf), minOf(c.muf), c.frab, c.muf);
        ASSERT_EQ(r.Otrezki.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.Otrezki[i], c.expected[i], 1e-9) << c.what;
        EXPECT_EQ(r.ErrorFlag, 0);
    }
}

TEST(IntervalTime, LabelListsCompletePairs) {
    const char saved = localeDecimalSeparator();
    // Numbers in the label follow the locale separator, so a comma is set here and restored at the
    // end; 12.345 shows as 12,35.
    setLocaleDecimalSeparator(',');
    HourlyMuf m = flat(5);
    for (int h = 6; h <= 19; ++h) m[h] = 10;
    IntervalResult r = IntervalTime(0, 25, 12.345, 5, 7, m);
    EXPECT_EQ(r.label,
              "Максимальная МПЧ = 12,35 МГц. Время доступности связи по МПЧ: 05:24 - 19:36;  ");
    r = IntervalTime(0, 25, 12, 12, 7, flat(12));
    EXPECT_EQ(r.label,
              "Максимальная МПЧ = 12,00 МГц. Время доступности связи по МПЧ: 00:00 - 24:00;  ");
    // The MUF rises through the frequency, then falls to exactly the frequency
    // at 12 h and on below it: the fall makes no boundary, the start stays
    // unpaired and the label leaves it out.
    HourlyMuf unpaired = flat(5);
    for (int h = 6; h <= 11; ++h) unpaired[h] = 10;
    unpaired[12] = 7;
    r = IntervalTime(0, 25, 10, 5, 7, unpaired);
    EXPECT_EQ(r.Otrezki, (std::vector<double>{5.4}));
    EXPECT_EQ(r.label, "Максимальная МПЧ = 10,00 МГц. Время доступности связи по МПЧ: ");
    setLocaleDecimalSeparator(saved);
}

TEST(Rekomendacii, SufficientAndInsufficient) {
    // With 19.5 the text is the insufficient wording and goes on to recommendations; with 20.5 it
    // is the sufficient one. Both print 20 dB.
    auto r = Rekomendacii(20, 19.5);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], " Рекомендации по ведению связи.");
    EXPECT_EQ(r[1], "");
    EXPECT_EQ(
        r[2].rfind(
            "   Максимальное ожидаемое превышение уровня сигнала над помехой составляет 20 дБ, "
            "что не достаточно для обеспечения связи заданного качества. \r\nРекомендуется:\r\n",
            0),
        0u);
    r = Rekomendacii(20, 20.5);
    EXPECT_EQ(
        r[2],
        "   Максимальное ожидаемое превышение уровня сигнала над помехой составляет 20 дБ, что "
        "достаточно для обеспечения связи заданного качества во временных отрезках, где ожидаемый "
        "уровень не ниже 20 дБ.");
}
