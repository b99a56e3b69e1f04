/*
 * Tests ForecastEngine end to end. The Engine fixture wires it to FixedIonosphere, to the
 * reference database from the program folder and to a RecordingSink, and fills a form for 12
 * December 2026. Most tests call btnDolgosrPrognozClick with that form or an altered copy, then
 * read outcome(), state() and view(); one test drives check, compute and show itself. The cases
 * cover the one-hop Moscow–Saratov path against worked MUF values, multi-hop paths whose MUF is
 * merged over two control points, model failures and refused inputs that must leave either nothing
 * or the previous forecast, and a start without a database.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "forecast/forecast_engine.h"
#include "forecast/input_check.h"
#include "geometry/number_text.h"
#include "ionosphere/reference_db.h"
#include "tests/forecast/fixed_ionosphere.h"

using namespace zorvanta;

namespace {

// A winter mid-latitude day: foF2 3…8 MHz, foE up to 2.4 MHz.
IonoTable winterDay(double scale = 1.0) {
    // day runs from 1 at 10 h UT to −1 at 22 h UT. Hour 10 gives {3.3, 8.0·scale, 2.4, 0} and hour
    // 22 gives {3.0, 3.0·scale, 0.45, 0}, as M3000F2, foF2, foE and an empty MUF that the engine
    // fills. The table is symmetric about 10 h, and the pinned MUF values below mirror that.
    IonoTable t{};
    for (int h = 0; h <= 24; ++h) {
        const double day = std::cos((h - 10) * std::numbers::pi / 12);
        t[static_cast<size_t>(h)] = {3.0 + 0.3 * std::max(0.0, day), scale * (5.5 + 2.5 * day),
                                     std::max(0.45, 2.4 * day), 0};
    }
    return t;
}

class Engine : public ::testing::Test {
  protected:
    // engine_ is given model_, the address of db_, and sink_; those members are declared before
    // engine_, so they exist when it is constructed, while form_ is filled in the body.
    Engine()
        : db_(std::string(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite"), engine_(model_, &db_, sink_) {
        model_.tables = {winterDay()};
        form_.DateSw1 = EncodeDate(2026, 12, 12);
        form_.Call = "UA3AAA";
        form_.State = "Россия";
        form_.UrovPomeh = -140.42;
        form_.TreburmSign_Schum = "20";
    }
    const ForecastState& S() const { return engine_.state(); }
    const ForecastView& V() const { return engine_.view(); }

    FixedIonosphere model_;
    ReferenceDatabase db_;
    RecordingSink sink_;
    ForecastEngine engine_;
    FormTexts form_;
};

}  // namespace

TEST_F(Engine, SingleHopMoscowSaratov) {
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed)
        << (sink_.messages().empty() ? "" : sink_.messages()[0].text);
    EXPECT_TRUE(sink_.messages().empty());

    // Geometry and the texts of the form.
    EXPECT_EQ(V().Dval, "711");
    EXPECT_EQ(V().headerCaption, "Расчет для дальности 711 км");
    EXPECT_EQ(V().SkF2, "1");
    // Bearings 126.020° and 312.714° (worked separately with unit vectors),
    // shown as the nearest whole degree.
    EXPECT_EQ(V().AzimutTx, "126");
    // 312.714° rounds to 313; it is not truncated to 312.
    EXPECT_EQ(V().AzimutRx, "313");
    EXPECT_EQ(S().Trassa.HopCount, 1);
    // 1 January is day 1: 334 days through November plus 12.
    EXPECT_DOUBLE_EQ(S().Trassa.DayNumber, 346);  // 12 December 2026
    EXPECT_NEAR(S().Trassa.LatOtr, 53.57, 0.01);
    EXPECT_NEAR(S().Trassa.LongOtr, 41.94, 0.01);

    // The model was asked for the midpoint of the path and the date.
    ASSERT_EQ(model_.requests.size(), 1u);
    // LatOtr is the path midpoint, and the request carries that same value.
    EXPECT_DOUBLE_EQ(model_.requests[0].LatOtr, S().Trassa.LatOtr);
    EXPECT_EQ(model_.requests[0].year, 2026);
    EXPECT_EQ(model_.requests[0].month, 12);
    EXPECT_EQ(model_.requests[0].DayStr, "12");
    EXPECT_TRUE(model_.requests[0].rbIRI);
    EXPECT_EQ(V().edtRZ12, "60");
    // The fixed model reports Rz12 60, which is shown as the text 60 and kept as Rz12Calc.
    EXPECT_EQ(S().Rz12Calc, 60);
    // The fixed model's dip of 68 lands in class 65, the midpoint latitude 53.57 falls in the band
    // 52.5_57.5, and the December date gives the key w.
    EXPECT_EQ(S().keys.DipClass, 65);
    EXPECT_EQ(S().keys.LatBandLh, "52.5_57.5");
    EXPECT_EQ(S().keys.TimeGodStr, "w");
    EXPECT_DOUBLE_EQ(S().FGiro, 1.3);  // mean latitude (51 + 55) / 2 = 53°

    // MUF chart: P.1240 MUF of every hour, 0.85 of it, the E MUF and the frequency.
    // MUFs and the E-layer secant from tests/forecast/pinned/link_budget.py
    // (the formulas written out independently).
    const double kMuf711[25] = {4.910347,  5.427000,  6.100599,  6.885318,  7.727678,
                                8.704953,  9.664568,  10.524799, 11.205758, 11.642859,
                                11.793561, 11.642859, 11.205758, 10.524799, 9.664568,
                                8.704953,  7.727678,  6.885318,  6.100599,  5.427000,
                                4.910347,  4.585687,  4.474976,  4.585687,  4.910347};
    const double secPhi = 3.127237405;  // E hop of 711 km reflected at 110 km
    const ChartView& oper = V().ChartOper1;
    // Eight series in all. The test checks MUF (0), 0.85·MUF (1), the E MUF foE·secPhi (2), which
    // is hidden like series 3, and the working frequency of 3.5 MHz (5).
    ASSERT_EQ(oper.series.size(), 8u);
    double maxMuf = 0, top = 0;
    for (size_t h = 0; h < 25; ++h) {
        const TIonoHour& r = S().IonoOtr1[h];
        EXPECT_NEAR(r.MUF, kMuf711[h], 1e-6) << h;
        EXPECT_DOUBLE_EQ(oper.series[0].points[h].value, r.MUF);
        EXPECT_DOUBLE_EQ(oper.series[1].points[h].value, 0.85 * r.MUF);
        EXPECT_NEAR(oper.series[2].points[h].value, r.foE * secPhi, 1e-8);
        EXPECT_DOUBLE_EQ(oper.series[5].points[h].value, 3.5);
        EXPECT_EQ(oper.series[0].points[h].label, std::to_string(h));
        maxMuf = std::max(maxMuf, r.MUF);
        top = std::max({top, r.MUF, r.foE * secPhi, 3.5});
    }
    EXPECT_DOUBLE_EQ(S().MaxMUF, maxMuf);
    EXPECT_NEAR(maxMuf, 11.793561, 1e-6);  // 10 h UT
    // The left axis is top + 2, rounded. The E MUF peaks at 2.4 × 3.127 ≈ 7.5, below the 11.79 MHz
    // MUF, so 13.79 rounds to 14.
    EXPECT_EQ(oper.leftMax, std::nearbyint(top + 2));
    EXPECT_FALSE(oper.series[2].visible);
    EXPECT_FALSE(oper.series[3].visible);
    EXPECT_EQ(oper.series[0].points[0].color, colors::Blue);
    EXPECT_EQ(oper.caption,
              "Долгосрочный радиопрогноз по слою F2 на 12.12.2026. Трасса: UA3AAA - Россия");
    EXPECT_EQ(V().VyletE, "15");  // 15.45°
    EXPECT_TRUE(V().cbEVisible);

    // At 3.5 MHz the frequency lies below the MUF all day: one interval and 25 points.
    EXPECT_EQ(S().Otrezki, (std::vector<double>{0, 24}));
    EXPECT_EQ(S().evaluation.MemUrov.size(), 25u);
    EXPECT_EQ(V().lbInfoMUF1.text.rfind("Максимальная МПЧ = ", 0), 0u);
    EXPECT_NE(V().lbInfoMUF1.text.find("Время доступности связи по МПЧ: 00:00 - 24:00;  "),
              std::string::npos);
    EXPECT_EQ(V().lbInfoMUF1.color, colors::Black);
    EXPECT_TRUE(V().lbInfoMUF1.bold);
    EXPECT_EQ(S().ResultReady, 1);
    ASSERT_EQ(V().Rekom.size(), 3u);
    EXPECT_EQ(V().Rekom[0], " Рекомендации по ведению связи.");
    EXPECT_FALSE(V().VyletF2.empty());
    // At 08 h UT 3.5 MHz lies far below foF2 (7.67 MHz): the P.533 skip fit
    // gives −2364.6 km, and the zone of silence is shown as empty.
    EXPECT_EQ(V().ZonaMol, "0");
    EXPECT_EQ(S().skipZoneKm, 0);
    EXPECT_EQ(engine_.ChartProcent1().caption,
              "Соотношение Сигнал/Шум на рабочей частоте по слою F2");
}

TEST_F(Engine, FrequencyAboveTheMufOnOneHop) {
    // 28.3 MHz is in the allowed list but lies far above the 11.79 MHz peak MUF.
    form_.FrabVal = "28.3";
    engine_.btnDolgosrPrognozClick(form_);
    EXPECT_EQ(engine_.outcome(), ForecastOutcome::Impossible);
    EXPECT_EQ(S().ResultReady, 0);
    EXPECT_EQ(V().lbInfoMUF1.color, colors::Red);
    EXPECT_EQ(V().lbInfoMUF1.text, "Максимальная МПЧ = " + FloatToStrF(S().MaxMUF, 4, 2) +
                                       " МГц. Связь на заданной частоте 28.3 МГц невозможна!");
    // The verdict goes to the label and one beep rather than to the sink, and ChartProcent1 and
    // Veroyatnost are hidden.
    EXPECT_EQ(V().beeps, 1);
    EXPECT_FALSE(engine_.ChartProcent1().visible);
    EXPECT_FALSE(engine_.Veroyatnost().visible);
    EXPECT_EQ(V().ChartOper1.series[0].points.size(), 25u);  // the MUF chart stays
    EXPECT_TRUE(sink_.messages().empty());
}

// After the forecast the driver selects "Сигнал/шум ПРМ", whose handler would
// evaluate the same points again; one evaluation stands for both, so a
// failure is told once, not twice.
TEST_F(Engine, EvaluationRunsOnceAndAFailureSpeaksOnce) {
    // The form's checks leave the library nothing to refuse; a request made
    // past them (a bandwidth of 0) shows how a refusal of the library ends.
    ASSERT_TRUE(engine_.check(form_));
    // PathRequestOfForm builds the request for the listed frequency of 3.5 MHz; zeroing the
    // bandwidth afterwards gets past the form check that would have refused it.
    PathRequest request = PathRequestOfForm(form_, {3.5});
    request.bandwidthHz = 0;
    engine_.show(engine_.compute(request), {form_.Call, form_.State, form_.FrabVal, ""});
    // Two messages: the library's refusal, identified by its prefix, then the engine's general
    // processing error.
    ASSERT_EQ(sink_.messages().size(), 2u);
    EXPECT_EQ(sink_.messages()[0].text.substr(0, 9), "0CC0C922:");
    EXPECT_EQ(sink_.messages()[1].text, "18B02DA7. Ошибка при обработки данных.");
    EXPECT_TRUE(S().evaluation.MemUrov.empty());
    // A failed calculation is never a forecast: nothing usable is left.
    EXPECT_EQ(engine_.outcome(), ForecastOutcome::CalculationFailed);
    EXPECT_EQ(S().ResultReady, 0);
    EXPECT_FALSE(engine_.pathIonosphere().has_value());
}

TEST_F(Engine, APolarPathGivesTheSameNumbersAfterAnotherPath) {
    // Beyond 80° of mean latitude the gyrofrequency is the polar band's,
    // not whatever the forecast before left behind.
    FormTexts polar = form_;
    // Coordinates go as degree and minute texts, latitude then longitude, for the first point and
    // then for the second; here the mean latitude is 86°.
    polar.coords = {"82", "0", "90", "0", "85", "0", "0", "0"};
    polar.FrabVal = "7.0";
    engine_.btnDolgosrPrognozClick(polar);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
    const ForecastState alone = S();
    EXPECT_EQ(alone.FGiro, 1.4);

    FormTexts southern = form_;
    southern.coords = {"-20", "0", "30", "0", "-10", "0", "20", "0"};  // fH 1.2 there
    engine_.btnDolgosrPrognozClick(southern);
    // A southern path in between sets another gyrofrequency, so any value left over from it would
    // change the repeated polar numbers.
    engine_.btnDolgosrPrognozClick(polar);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
    EXPECT_EQ(S().FGiro, alone.FGiro);
    EXPECT_EQ(S().MaxMUF, alone.MaxMUF);
    // Point by point, SNR and reliability must be exactly equal, not only close.
    ASSERT_EQ(S().evaluation.points.size(), alone.evaluation.points.size());
    for (size_t i = 0; i < alone.evaluation.points.size(); ++i) {
        EXPECT_EQ(S().evaluation.points[i].snr, alone.evaluation.points[i].snr);
        EXPECT_EQ(S().evaluation.points[i].reliability, alone.evaluation.points[i].reliability);
    }
}

TEST(Verdict, EqualityDiffersBetweenOneAndSeveralHops) {
    // At equality the third argument decides: false keeps a frequency equal to the MUF usable,
    // true counts it as above.
    EXPECT_FALSE(FrequencyAboveMuf(14, 14, false));
    EXPECT_TRUE(FrequencyAboveMuf(14, 14, true));
    EXPECT_TRUE(FrequencyAboveMuf(14.01, 14, false));
    EXPECT_FALSE(FrequencyAboveMuf(13.99, 14, true));
}

TEST_F(Engine, MultiHopTakesTheLowerMufHourByHour) {
    // Moscow to south-east Asia: over 6000 km, three hops.
    form_.coords = {"13", "45", "100", "30", "55", "32", "37", "35"};
    form_.FrabVal = "14";
    // Two tables, one per control point. The second, scaled 1.5 against 1.6, is lower in every
    // hour except 0…5, where its foF2 is raised to 20 MHz.
    model_.tables = {winterDay(1.6), winterDay(1.5)};
    IonoTable& second = model_.tables[1];
    for (int h = 0; h < 6; ++h)
        second[static_cast<size_t>(h)].foF2 = 20;  // the first point is lower there
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_NE(engine_.outcome(), ForecastOutcome::ModelFailed);
    // Three hops but only two model calls, one per control point.
    EXPECT_EQ(model_.requests.size(), 2u);
    const double full = S().Trassa.fullDistance;
    // 7061 km over three hops gives the 2353.67 km hop used in the pinned values.
    EXPECT_EQ(full, 7061);
    EXPECT_EQ(S().Trassa.HopCount, 3);
    EXPECT_EQ(V().SkF2, "3");
    EXPECT_EQ(V().Dval, "7061");
    EXPECT_EQ(V().headerCaption, "Расчет для дальности 7061 км");  // the full path, not the hop
    EXPECT_DOUBLE_EQ(S().Trassa.ends.Dalnost,
                     full / S().Trassa.HopCount);  // Dalnost is now the hop
    ASSERT_EQ(S().Trassa.controlPoints.size(), 2u);

    // The lower of the two P.1240 MUFs over 2353.67 km hops with fH = 1.1 MHz
    // (mean whole latitude 34°), from tests/forecast/pinned/link_budget.py:
    // the first point is lower in hours 0 … 5, where the second has 20 MHz.
    const double kMergedMuf[25] = {14.288385, 15.952378, 18.121718, 20.648747, 23.361222,
                                   26.857167, 28.434683, 31.361947, 33.698458, 35.206665,
                                   35.727975, 35.206665, 33.698458, 31.361947, 28.434683,
                                   25.198025, 21.920127, 19.377463, 17.008709, 14.975323,
                                   13.415684, 12.435634, 12.101438, 12.435634, 13.415684};
    EXPECT_EQ(S().FGiro, 1.1);
    for (size_t h = 0; h < 25; ++h) {
        const IonoTable& a = model_.tables[0];
        const IonoTable& b = model_.tables[1];
        EXPECT_NEAR(S().IonoOtr1[h].MUF, kMergedMuf[h], 1e-6) << h;
        // The merged table also takes foF2 from whichever point had the lower MUF in that hour.
        EXPECT_DOUBLE_EQ(S().IonoOtr1[h].foF2, h < 6 ? a[h].foF2 : b[h].foF2) << h;
    }
    EXPECT_EQ(V().ChartOper1.series[2].points.size(), 0u);  // no E layer on long paths
    EXPECT_NE(V().ChartOper1.caption.find(".  Трасса: UA3AAA - Россия"), std::string::npos);
}

TEST_F(Engine, ControlPointsLieHalfAHopFromEachEnd) {
    // 27° of a meridian, just over 3000 km: two hops.
    form_.coords = {"28", "32", "37", "35", "55", "32", "37", "35"};
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_EQ(S().Trassa.HopCount, 2);
    const double hop = S().Trassa.ends.Dalnost;
    EXPECT_DOUBLE_EQ(hop, S().Trassa.fullDistance / 2);
    const auto& p = S().Trassa.controlPoints;
    // Half a hop along the meridian, turned into degrees of arc: the first control point lies that
    // far north of the southern end, the second that far south of the northern end.
    const double quarter = (hop / 2) / kEarthRadiusArcKm * 180 / std::numbers::pi;
    EXPECT_NEAR(p[0].lat, 28 + 32 / 60.0 + quarter, 1e-6);
    EXPECT_NEAR(p[1].lat, 55 + 32 / 60.0 - quarter, 1e-6);
}

// A model failure speaks: the message carries the model's reason, and no
// output of the previous forecast stays.
TEST_F(Engine, ModelFailuresSpeakAndClearThePreviousForecast) {
    struct Case {
        const char* name;
        CoordinateTexts coords;
        int failOnCall;
    };
    const Case cases[] = {
        {"one hop", {"51", "28", "45", "54", "55", "32", "37", "35"}, 0},
        {"first point of a long path", {"13", "45", "100", "30", "55", "32", "37", "35"}, 0},
        {"second point of a long path", {"13", "45", "100", "30", "55", "32", "37", "35"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, so the preliminary forecast succeeds and leaves something to clear.
        model_.failOnCall = -1;
        form_.coords = c.coords;
        engine_.btnDolgosrPrognozClick(form_);
        ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
        ASSERT_FALSE(engine_.state().evaluation.MemUrov.empty());

        sink_.clear();
        // FixedIonosphere counts calls from the recorded requests, so clearing them lets
        // failOnCall 0 or 1 name the first or second call of the failing run.
        model_.requests.clear();
        model_.failOnCall = c.failOnCall;
        model_.reason = "дата вне файла индексов";
        engine_.btnDolgosrPrognozClick(form_);
        EXPECT_EQ(engine_.outcome(), ForecastOutcome::ModelFailed);
        ASSERT_EQ(sink_.messages().size(), 1u);
        // The message joins a fixed prefix and the model's reason with CR LF.
        EXPECT_EQ(sink_.messages()[0].text,
                  "8D7A7700. Ошибка расчета!\r\nПричина: дата вне файла индексов");
        // Every series of all three charts is emptied, not only hidden.
        for (const ChartSeries& series : V().ChartOper1.series) EXPECT_TRUE(series.points.empty());
        for (const ChartSeries& series : engine_.ChartProcent1().series)
            EXPECT_TRUE(series.points.empty());
        for (const ChartSeries& series : engine_.Veroyatnost().series)
            EXPECT_TRUE(series.points.empty());
        EXPECT_TRUE(V().availability.bars.empty());
        EXPECT_FALSE(V().availability.lbRaspisanie.visible);
        EXPECT_EQ(V().lbInfoMUF1.text, "");
        EXPECT_EQ(V().ChartOper1.caption, "");
        EXPECT_EQ(V().headerCaption, "");
        EXPECT_TRUE(V().Memo1.empty());
        EXPECT_TRUE(V().Rekom.empty());
        EXPECT_EQ(V().modelLine, "");
        EXPECT_TRUE(engine_.state().evaluation.MemUrov.empty());
        EXPECT_EQ(engine_.state().ResultReady, 0);
    }
}

TEST_F(Engine, ModelRefusingTheInputIsToldApart) {
    // inputFault marks the failure as the input's; the engine reports that as a separate outcome
    // that carries the model's reason.
    model_.failOnCall = 0;
    model_.reason = "дата вне встроенной модели солнечного цикла (1958–2040 гг.)";
    model_.inputFault = true;
    engine_.btnDolgosrPrognozClick(form_);
    EXPECT_EQ(engine_.outcome(), ForecastOutcome::ModelRefusedInput);
    EXPECT_EQ(engine_.failureReason(), model_.reason);
}

// Every refused input names its field, shows its message and changes
// nothing of the previous forecast; the model is never asked.
TEST_F(Engine, RefusedInputsLeaveThePreviousForecastWhole) {
    struct Case {
        const char* field;
        std::string value;
        const char* refusedField;
        const char* messageHas;
    };
    // "7" is refused although "7.0" is allowed, so the frequency text must match a list entry as
    // written; "3,5" with a comma is refused too. Lat2grad 90 and Long2grad −180 are refused on
    // the minutes field, because the fixture's minutes of 32 and 35 are not 0.
    const Case cases[] = {
        {"FrabVal", "5.0", "FrabVal", "Введите рабочую частоту!"},
        {"FrabVal", "", "FrabVal", "Введите рабочую частоту!"},
        {"FrabVal", "3,5", "FrabVal", "Введите рабочую частоту!"},
        {"FrabVal", "7", "FrabVal", "Введите рабочую частоту!"},
        // A frequency that is not one of the list hears which ones are.
        {"FrabVal", "14.2", "FrabVal",
         "Введите рабочую частоту!\r\nДопустимые частоты, МГц: 3.5 3.6 3.7 7.0 7.1 10.1 14 18 "
         "21 21.1 21.2 21.3 21.4 24.8 28.1 28.2 28.3"},
        {"PowePrd", "0", "PowePrd", "Введите мощность передатчика!"},
        {"PowePrd", "-1", "PowePrd", "Введите мощность передатчика!"},
        {"PowePrd", "abc", "PowePrd", "Введите мощность передатчика!"},
        {"PowePrd", "20000", "PowePrd", "мощность передатчика не более 10000 кВт"},
        {"Lat1grad", "95", "Lat1grad", "широту корреспондента: целое число градусов от -90 до 90"},
        {"Lat1grad", "abc", "Lat1grad", "широту корреспондента"},
        {"Lat1grad", "51.5", "Lat1grad", "целое число градусов"},
        {"Lat1grad", "51ю5", "Lat1grad", "целое число градусов"},
        {"Lat1min", "75", "Lat1min", "минуты (широту корреспондента): число от 0 до 59"},
        {"Lat1min", "-5", "Lat1min", "от 0 до 59"},
        {"Lat1min", "", "Lat1min", "от 0 до 59"},
        {"Lat2grad", "90", "Lat2min", "при 90° минуты должны быть 0"},  // 90°32′
        {"Long1grad", "181", "Long1grad", "долготу корреспондента: целое число градусов от -180"},
        {"Long2grad", "-180", "Long2min", "долготу своего передатчика"},  // −180°35′
        {"Long2min", "60", "Long2min", "от 0 до 59"},
        {"PolosaPropusk", "0", "PolosaPropusk", "Введите полосу пропускания"},
        {"PolosaPropusk", "-3000", "PolosaPropusk", "Введите полосу пропускания"},
        {"PolosaPropusk", "0.0000000000000000000000000000000000000000000000000001", "PolosaPropusk",
         "Введите полосу пропускания"},
        {"TreburmSign_Schum", "abc", "TreburmSign_Schum", "Введите требуемое соотношение"},
        {"NadevnSw", "1.5", "NadevnSw", "Введите требуемую надежность связи: больше 0 и меньше 1!"},
        {"NadevnSw", "1", "NadevnSw", "больше 0 и меньше 1"},
        {"NadevnSw", "0", "NadevnSw", "больше 0 и меньше 1"},
        {"Gprd", "x", "Gprd", "антенны передатчика"},
        {"Gprm", "1000", "Gprm", "антенны корреспондента"},
        {"Eprm", "0", "Eprm", "чувствительность приемника"},
        {"Rwhod", "", "Rwhod", "входное сопротивление"},
        {"iriRz12", "401", "iriRz12", "Введите число Вольфа: от 0 до 400!"},
        {"iriRz12", "abc", "iriRz12", "Введите число Вольфа"},
    };
    // A completed forecast comes first, so each refusal can be checked against its view, its rows
    // and its chart.
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
    const ForecastView before = V();
    const std::vector<MemUrovRow> rowsBefore = engine_.state().evaluation.MemUrov;
    const size_t snPoints = engine_.ChartProcent1().series[0].points.size();
    ASSERT_GT(snPoints, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        FormTexts f = form_;
        // Field names map to members of the copy f, so each case changes one field and keeps the
        // rest of a valid form.
        std::map<std::string, std::string*> fields = {
            {"FrabVal", &f.FrabVal},
            {"PowePrd", &f.PowePrd},
            {"Lat1grad", &f.coords.lat1grad},
            {"Lat1min", &f.coords.lat1min},
            {"Lat2grad", &f.coords.lat2grad},
            {"Long1grad", &f.coords.long1grad},
            {"Long2grad", &f.coords.long2grad},
            {"Long2min", &f.coords.long2min},
            {"PolosaPropusk", &f.PolosaPropusk},
            {"TreburmSign_Schum", &f.TreburmSign_Schum},
            {"NadevnSw", &f.NadevnSw},
            {"Gprd", &f.Gprd},
            {"Gprm", &f.Gprm},
            {"Eprm", &f.Eprm},
            {"Rwhod", &f.Rwhod},
            {"iriRz12", &f.iriRz12},
        };
        *fields.at(c.field) = c.value;
        // These cases turn rbIRI off, so the sunspot number comes from the field under test.
        if (std::string(c.field) == "iriRz12") f.rbIRI = false;
        sink_.clear();
        model_.requests.clear();
        engine_.btnDolgosrPrognozClick(f);
        EXPECT_EQ(engine_.outcome(), ForecastOutcome::Refused);
        // refusedField may differ from the field that was changed, as in the degree cases where
        // the minutes are blamed.
        EXPECT_EQ(engine_.refusedField(), c.refusedField);
        ASSERT_EQ(sink_.messages().size(), 1u);
        EXPECT_NE(sink_.messages()[0].text.find(c.messageHas), std::string::npos)
            << sink_.messages()[0].text;
        EXPECT_EQ(sink_.messages()[0].kind, MessageKind::Error);
        // An empty request list shows that the refusal comes before any model call.
        EXPECT_TRUE(model_.requests.empty());
        EXPECT_EQ(V().ChartOper1.series[0].points.size(), 25u);
        EXPECT_EQ(V().lbInfoMUF1.text, before.lbInfoMUF1.text);
        EXPECT_EQ(V().headerCaption, before.headerCaption);
        EXPECT_EQ(V().availability.bars.size(), before.availability.bars.size());
        EXPECT_EQ(engine_.ChartProcent1().series[0].points.size(), snPoints);
        EXPECT_EQ(engine_.state().evaluation.MemUrov.size(), rowsBefore.size());
    }
}

// Southern and western positions carry the degree field's sign on the minutes.
TEST_F(Engine, SignedDegreesReachTheGeometryAndTheModel) {
    // A degree text of "-0" still makes the position western: −0°30′ becomes −0.5°.
    form_.coords = {"-24", "47", "-0", "30", "-22", "54", "-0", "15"};
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
    EXPECT_NEAR(S().Trassa.ends.LatPrmRad, -(24 + 47 / 60.0) * kDegToRad, 1e-12);
    EXPECT_NEAR(S().Trassa.ends.LongPrmRad, -0.5 * kDegToRad, 1e-12);
    EXPECT_NEAR(S().Trassa.ends.LatPrdRad, -(22 + 54 / 60.0) * kDegToRad, 1e-12);
    EXPECT_NEAR(S().Trassa.ends.LongPrdRad, -0.25 * kDegToRad, 1e-12);
    // LatPrm and LongPrm are kept as float, hence the float comparison.
    EXPECT_FLOAT_EQ(S().LatPrm, static_cast<float>(-(24 + 47 / 60.0)));
    EXPECT_FLOAT_EQ(S().LongPrm, -0.5f);
    // A meridian-ish path: the midpoint lies between the two latitudes, west of Greenwich.
    EXPECT_NEAR(S().Trassa.LatOtr, -(23 + 50.5 / 60.0), 0.01);
    EXPECT_LT(S().Trassa.LongOtr, 0);
    // The typographic minus counts as a minus.
    form_.coords.lat1grad =
        "\xE2\x88\x92"
        "24";
    form_.coords.long1grad =
        "\xE2\x88\x92"
        "0";
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed);
    EXPECT_NEAR(S().Trassa.ends.LatPrmRad, -(24 + 47 / 60.0) * kDegToRad, 1e-12);
    EXPECT_NEAR(S().Trassa.ends.LongPrmRad, -0.5 * kDegToRad, 1e-12);
}

TEST_F(Engine, MultiHopClearsTheELayerOfAnEarlierShortPath) {
    engine_.btnDolgosrPrognozClick(form_);
    ASSERT_FALSE(V().VyletE.empty());
    ASSERT_TRUE(V().cbEVisible);
    form_.coords = {"13", "45", "100", "30", "55", "32", "37", "35"};
    engine_.btnDolgosrPrognozClick(form_);
    // A multi-hop path has no E-layer result, so the earlier short path's E elevation and checkbox
    // must not survive.
    EXPECT_EQ(V().VyletE, "");
    EXPECT_FALSE(V().cbEVisible);
}

TEST_F(Engine, HandEnteredSunspotNumber) {
    form_.rbIRI = false;
    form_.iriRz12 = "";  // an empty field stands for 0, on every path
    engine_.btnDolgosrPrognozClick(form_);
    // The empty field is written back as 0, and it reaches the model as the text 0 with rbIRI off.
    EXPECT_EQ(V().iriRz12, "0");
    EXPECT_EQ(S().Rz12Calc, 0);
    EXPECT_FALSE(model_.requests[0].rbIRI);
    EXPECT_EQ(model_.requests[0].iriRz12, "0");

    form_.coords = {"13", "45", "100", "30", "55", "32", "37", "35"};
    // The long path asks the model twice, and the hand-entered value still holds.
    engine_.btnDolgosrPrognozClick(form_);
    EXPECT_EQ(S().Rz12Calc, 0);
    // Surrounding spaces are trimmed, so the text reads as 85.
    form_.iriRz12 = " 85 ";
    engine_.btnDolgosrPrognozClick(form_);
    EXPECT_EQ(S().Rz12Calc, 85);
}

TEST(EngineWithoutDatabase, RefusesWithTheDatabaseMessage) {
    FixedIonosphere model;
    model.tables = {winterDay()};
    RecordingSink sink;
    // A null database with a reason text: the outcome is NoDatabase even for an empty form, and
    // the message is the database text followed by that reason.
    ForecastEngine engine(model, nullptr, sink, "нет файла");
    engine.btnDolgosrPrognozClick(FormTexts{});
    EXPECT_EQ(engine.outcome(), ForecastOutcome::NoDatabase);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, std::string(kDatabaseFailure) + "нет файла");
    EXPECT_TRUE(model.requests.empty());
}
