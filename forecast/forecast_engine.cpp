#include "forecast/forecast_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "forecast/input_check.h"
#include "forecast/muf.h"
#include "forecast/reference_db.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "geometry/sun_time.h"
#include "linkbudget/equipment.h"
#include "linkbudget/intervals.h"

namespace zorvanta {

namespace {

constexpr const char* kCalculationFailed = "8D7A7700. Ошибка расчета!";

std::string num(double v) {
    return FloatToStrSep(v, '.');
}

std::string bearingText(double radians) {
    return std::to_string(ShownBearingDegrees(radians));
}

std::string shortDate(DateTime d) {
    const CivilDate c = DecodeDate(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", c.day, c.month, c.year);
    return buf;
}

}  // namespace

bool FrequencyAboveMuf(double Frab, double MaxMUF, bool multiHop) {
    return multiHop ? Frab >= MaxMUF : Frab > MaxMUF;
}

ChartView MakeChartOper1() {
    ChartView c;
    c.leftTitle = "F МГц";
    c.series = {
        {"F2 МПЧ-ОРЧ", SeriesKind::Area, colors::Blue, colors::Blue, true, true, false, true, {}},
        {"ОРЧ", SeriesKind::Area, colors::Olive, colors::Olive, true, true, false, true, {}},
        {"Ео", SeriesKind::Area, colors::Yellow, colors::Yellow, false, true, false, true, {}},
        {"Es", SeriesKind::Line, colors::Black, colors::Black, false, true, false, true, {}},
        {"F1", SeriesKind::Points, colors::Black, colors::Black, false, true, false, true, {}},
        {"F раб", SeriesKind::Line, colors::Black, colors::Black, true, true, false, true, {}},
        {"МПЧ изм", SeriesKind::Points, colors::Red, colors::Red, false, true, false, true, {}},
        {"Медиана", SeriesKind::Line, colors::Black, colors::Black, false, true, false, true, {}},
    };
    return c;
}

ForecastEngine::ForecastEngine(IonosphereSource& model, const ReferenceDatabase* db,
                               MessageSink& sink, std::string databaseError)
    : model_(model), db_(db), sink_(sink), databaseError_(std::move(databaseError)) {
    view_.ChartOper1 = MakeChartOper1();
    state_.evaluation.ChartProcent1 = MakeChartProcent1();
    state_.evaluation.Veroyatnost = MakeVeroyatnost();
}

void ForecastEngine::resetOutputs() {
    view_ = ForecastView{};
    view_.ChartOper1 = MakeChartOper1();
    state_.evaluation = EvaluationOutput{};
    state_.evaluation.ChartProcent1 = MakeChartProcent1();
    state_.evaluation.Veroyatnost = MakeVeroyatnost();
    state_.ElevF2.fill(0);
    state_.Otrezki.clear();
    state_.Trassa.controlPoints.clear();
    state_.MaxMUF = state_.MinMUF = 0;
    state_.ResultReady = 0;
    state_.ErrorFlag = 0;
    state_.skipZoneKm = 0;
}

void ForecastEngine::modelFailed() {
    // Whatever the model gave before this run belongs to another request.
    const ModelRunState failed = state_.model;
    resetOutputs();
    state_.ErrorFlag = 1;
    failureReason_ =
        failed.failureReason.empty() ? "модель ионосферы не дала результата" : failed.failureReason;
    outcome_ =
        failed.failureIsInput ? ForecastOutcome::ModelRefusedInput : ForecastOutcome::ModelFailed;
    // A warning box ("ОШИБКА!"): the model's own reason on the second line.
    sink_.show(MessageKind::Warning,
               std::string(kCalculationFailed) + "\r\nПричина: " + failureReason_);
}

LinkInputs ForecastEngine::linkInputs(const FormTexts& f) const {
    LinkInputs in;
    in.Frab = state_.Frab;
    in.Dalnost = state_.Trassa.ends.Dalnost;
    in.HopCount = state_.Trassa.HopCount;
    in.LatOtr = state_.Trassa.LatOtr;
    in.LongOtr = state_.Trassa.LongOtr;
    in.SunZenithNoon = state_.SunZenithNoon;
    in.FGiro = state_.FGiro;
    in.LatPrm = state_.LatPrm;
    in.LongPrm = state_.LongPrm;
    in.UrovPomeh = f.UrovPomeh;
    in.PowePrd = f.PowePrd;
    in.Gprd = f.Gprd;
    in.Gprm = f.Gprm;
    in.PolosaPropusk = f.PolosaPropusk;
    in.TreburmSign_Schum = f.TreburmSign_Schum;
    in.NadevnSw = f.NadevnSw;
    return in;
}

void ForecastEngine::runModel(const FormTexts& form, int year, int month, const std::string& dayStr,
                              double selector, int& status) {
    IonoTable& table = selector == 1.0 ? state_.IonoOtr1 : state_.IonoOtr2;
    const ModelRequestTexts request{state_.Trassa.LatOtr,
                                    state_.Trassa.LongOtr,
                                    static_cast<std::uint16_t>(year),
                                    static_cast<std::uint16_t>(month),
                                    dayStr,
                                    form.rbIRI,
                                    form.iriRz12};
    status = model_.IRI_2007(request, table, state_.model);
    if (status == 0) {
        view_.edtRZ12 = state_.model.edtRZ12;
        view_.Memo1 = state_.model.Memo1;
        view_.modelLine = state_.model.modelLine;
    }
}

// F2 MUF and elevation of every hour of a table for hop length `hop`.
void ForecastEngine::hourMufs(IonoTable& table, double hop) {
    HourlyMufs(table, state_.FGiro, hop);
    for (int h = 0; h <= 24; ++h) {
        const TIonoHour& r = table[static_cast<size_t>(h)];
        const double hr = HrF2(r.foF2, r.foE, r.M3000F2, hop, state_.Rz12Calc, state_.Frab).hr;
        F2ElevationDegrees(hop, hr, state_.ElevF2[static_cast<size_t>(h)]);
    }
}

void ForecastEngine::chartFinish(const FormTexts& form, bool multiHop) {
    ChartView& oper = view_.ChartOper1;
    oper.series[0].showPointers = false;
    oper.leftAutomatic = false;
    oper.caption = "Долгосрочный радиопрогноз по слою F2 на " + shortDate(state_.Trassa.DataSw) +
                   (multiHop ? ".  Трасса: " : ". Трасса: ") + form.Call + " - " + form.State;
    ChartView& sn = state_.evaluation.ChartProcent1;
    for (int i = 1; i <= 3; ++i) sn.series[static_cast<size_t>(i)].inLegend = false;
    sn.leftTitle = "дБ";
    sn.leftAutomatic = false;
    sn.leftMin = 0;
    sn.caption = "Соотношение Сигнал/Шумы приемника на рабочей частоте по слою F2";
    oper.series[3].visible = false;
}

void ForecastEngine::impossible(const FormTexts& form) {
    state_.ResultReady = 0;
    state_.evaluation.ChartProcent1.visible = false;
    state_.evaluation.Veroyatnost.visible = false;
    view_.lbInfoMUF1 = {"Максимальная МПЧ = " + FloatToStrF(state_.MaxMUF, 4, 2) +
                            " МГц. Связь на заданной частоте " + form.FrabVal + " МГц невозможна!",
                        true, true, colors::Red};
    view_.availability.lbRaspisanie.visible = false;
    view_.btnResultVisible = false;
    state_.ErrorFlag = 1;
    ++view_.beeps;
    outcome_ = ForecastOutcome::Impossible;
}

void ForecastEngine::success(const FormTexts& form) {
    outcome_ = ForecastOutcome::Completed;
    // The first hour with the lowest MUF.
    size_t minK = 0;
    for (size_t k = 1; k < 25; ++k)
        if (state_.IonoOtr1[k].MUF < state_.IonoOtr1[minK].MUF) minK = k;
    state_.MinMUF = state_.IonoOtr1[minK].MUF;

    // Intervals by MUF, evaluation, elevation range.
    HourlyMuf muf{};
    for (size_t k = 0; k < 25; ++k) muf[k] = state_.IonoOtr1[k].MUF;
    const IntervalResult intervals =
        IntervalTime(0, 25, state_.MaxMUF, state_.MinMUF, state_.Frab, muf);
    state_.Otrezki = intervals.Otrezki;
    state_.ErrorFlag = intervals.ErrorFlag;
    view_.lbInfoMUF1.text = intervals.label;
    view_.lbInfoMUF1.visible = true;

    const LinkInputs in = linkInputs(form);
    GrafikVyvod(state_.Otrezki, state_.IonoOtr1, state_.Rz12Calc, state_.Trassa.DayNumber, in,
                state_.keys, *db_, sink_, state_.ElevF2, state_.evaluation);
    if (state_.evaluation.completed) {
        view_.lbInfoMUF1.color = colors::Black;
        view_.lbInfoMUF1.bold = true;
    }
    state_.ResultReady = 1;
    // Selecting "Сигнал/шум ПРМ" would run the evaluation again with the same
    // inputs; it rebuilds the same charts, so one run stands for both.
    const ElevationRange range = AngeVylet(state_.ElevF2);
    view_.VyletF2 = range.text;
    state_.IdxMinVylet = range.IdxMinVylet;
    state_.IdxMaxVylet = range.IdxMaxVylet;

    // Skip zone of the 08 h UT hour.
    const TIonoHour& r8 = state_.IonoOtr1[8];
    state_.skipZoneKm =
        HrF2(r8.foF2, r8.foE, r8.M3000F2, state_.Trassa.ends.Dalnost, state_.Rz12Calc, state_.Frab)
            .ds;
    // Below foF2 the ray returns at every distance: the P.533 fit then goes
    // negative, and the zone of silence is empty rather than "−2000 km".
    if (state_.skipZoneKm < 0) state_.skipZoneKm = 0;
    view_.ZonaMol = num(std::trunc(state_.skipZoneKm));

    // Layer boxes, recommendation, availability line.
    view_.cbF2Checked = true;
    view_.cbEChecked = false;
    view_.cbF1Checked = false;
    view_.Rekom = Rekomendacii(form.TreburmSign_Schum, state_.evaluation.MaxUrovSig);
    // The MUF line is already shown; the availability line may only show it again.
    if (state_.ResultReady != 0)
        EMD_RES(state_.evaluation.MemUrov, form.TreburmSign_Schum, form.State, 0, sink_,
                view_.availability);
}

void ForecastEngine::btnDolgosrPrognozClick(const FormTexts& typed) {
    outcome_ = ForecastOutcome::Refused;
    refusedField_.clear();
    if (!db_) {
        sink_.show(MessageKind::Error, std::string(kDatabaseFailure) + databaseError_);
        outcome_ = ForecastOutcome::NoDatabase;
        return;
    }
    // Every check comes before anything on screen changes: a refused input
    // leaves the previous forecast whole.
    if (const auto problem = CheckFormBeforeForecast(typed)) {
        refusedField_ = problem->field;
        sink_.show(MessageKind::Error, problem->message);
        return;
    }
    const double frab = StrToFloatAny(typed.FrabVal);
    FormTexts form = typed;
    // An empty hand-entered sunspot number stands for 0, on every path and
    // before the model is asked (which would refuse an empty number).
    if (!form.rbIRI && TrimText(form.iriRz12).empty()) form.iriRz12 = "0";
    // From here on a typographic minus is an ordinary one for every reader
    // of the degree texts (the gyrofrequency rule reads whole degrees).
    for (std::string* t : {&form.coords.lat1grad, &form.coords.long1grad, &form.coords.lat2grad,
                           &form.coords.long2grad})
        *t = PlainMinusText(*t);

    // A new forecast: nothing of the previous one stays on screen, whatever
    // this one reaches.
    resetOutputs();
    state_.Frab = frab;
    outcome_ = ForecastOutcome::ModelFailed;
    state_.VidPrognozaNum = 1;
    state_.VidPrognozaText = "долгосрочного";
    view_.btnResultVisible = false;

    // Path geometry.
    PathRecord& P = state_.Trassa;
    P.ends = PathDistance(form.coords);
    P.fullDistance = P.ends.Dalnost;
    state_.LatPrm =
        static_cast<float>(DegreesFromTextsOr(form.coords.lat1grad, form.coords.lat1min));
    state_.LongPrm =
        static_cast<float>(DegreesFromTextsOr(form.coords.long1grad, form.coords.long1min));
    view_.Dval = num(P.ends.Dalnost);
    view_.headerCaption = "Расчет для дальности " + num(P.ends.Dalnost) + " км";
    P.AzRx =
        CalcAzimut(P.ends.LatPrmRad, P.ends.LongPrmRad, P.ends.LatPrdRad, P.ends.LongPrdRad, sink_);
    view_.AzimutRx = bearingText(P.AzRx);
    P.AzTx =
        CalcAzimut(P.ends.LatPrdRad, P.ends.LongPrdRad, P.ends.LatPrmRad, P.ends.LongPrmRad, sink_);
    view_.AzimutTx = bearingText(P.AzTx);

    // The date with the picker's time of day.
    P.DataSw = std::floor(form.DateSw1) + kPickerTimeOfDay;
    const CivilDate date = DecodeDate(P.DataSw);
    char dayStr[4];
    std::snprintf(dayStr, sizeof dayStr, "%02d", date.day);

    // Long paths: several hops, two control points.
    const PathLayout layout = LayOutPath(P.ends, P.AzRx, P.AzTx);
    P.HopCount = layout.HopCount;
    if (P.HopCount > 1) {
        view_.SkF2 = num(P.HopCount);
        if (DolgosrPrognNsk(form, layout, date.year, date.month, dayStr) == 1) modelFailed();
        return;
    }

    // One hop: the control point is the midpoint.
    view_.SkF2 = "1";
    P.LatOtr = layout.controlPoints[0].latDeg;
    P.LongOtr = layout.controlPoints[0].lonDeg;
    P.controlPoints.push_back({P.LatOtr, P.LongOtr});

    // Model, sunspot number, table keys, Sun, gyrofrequency.
    int status = 0;
    runModel(form, date.year, date.month, dayStr, 1.0, status);
    if (status != 0) return modelFailed();
    view_.iriRz12 = form.iriRz12.empty() ? "0" : form.iriRz12;
    state_.Rz12Calc = form.rbIRI ? state_.model.Rz12Model : StrToFloatAny(view_.iriRz12);
    LatidP(state_.model.DipOtr, P.LatOtr, date.month, state_.keys);
    P.DayNumber = DayOfYearOf(P.DataSw, P.DataSw);
    state_.SunZenithNoon = SunZenith(P.DayNumber, 12, P.LatOtr, P.LongOtr);
    GiroFreq(form.coords.lat1grad, form.coords.lat2grad, state_.FGiro);

    // The E layer: one hop of at most 2000 km reflected at 110 km.
    const ELayerHop eHop = ELayerSecant(P.ends.Dalnost);
    if (P.ends.Dalnost <= 2000) {
        view_.VyletE = num(WholeDegrees(eHop.elevation));
        view_.cbEVisible = true;
        view_.cbF1Visible = false;
    } else {
        view_.VyletE.clear();
        view_.cbEVisible = false;
        view_.cbF1Visible = false;
    }

    // Hourly MUFs and the frequency chart.
    state_.MaxMUF = 0;
    double chartMax = 0;
    hourMufs(state_.IonoOtr1, P.ends.Dalnost);
    for (int h = 0; h <= 24; ++h) {
        if (onHour && h < 24) onHour(h);
        const TIonoHour& r = state_.IonoOtr1[static_cast<size_t>(h)];
        const double eMuf = r.foE * eHop.secPhi;
        if (r.MUF >= state_.MaxMUF) state_.MaxMUF = r.MUF;
        chartMax = std::max({chartMax, eMuf, r.MUF, state_.Frab});
        view_.ChartOper1.leftMax = std::nearbyint(chartMax + 2);
        const std::string label = num(h);
        view_.ChartOper1.series[0].points.push_back({r.MUF, label, true, colors::Blue});
        view_.ChartOper1.series[1].points.push_back({0.85 * r.MUF, label, true, colors::PaleGreen});
        view_.ChartOper1.series[2].visible = false;
        view_.ChartOper1.series[2].points.push_back({eMuf, label, true, colors::Yellow});
        view_.ChartOper1.series[5].points.push_back({state_.Frab, label, true, colors::Black});
    }
    chartFinish(form, false);

    // Verdict: a frequency equal to the highest MUF still passes here.
    if (FrequencyAboveMuf(state_.Frab, state_.MaxMUF, false)) {
        impossible(form);
        return;
    }
    success(form);
}

int ForecastEngine::DolgosrPrognNsk(const FormTexts& form, const PathLayout& layout, int year,
                                    int month, const std::string& dayStr) {
    PathRecord& P = state_.Trassa;
    const double L = layout.hopKm;

    // First control point: middle of the first hop from the correspondent.
    P.LatOtr = layout.controlPoints[0].latDeg;
    P.LongOtr = layout.controlPoints[0].lonDeg;
    P.controlPoints.push_back({P.LatOtr, P.LongOtr});
    int status = 0;
    runModel(form, year, month, dayStr, 1.0, status);
    if (status != 0) return 1;
    LatidP(state_.model.DipOtr, P.LatOtr, month, state_.keys);
    P.DayNumber = DayOfYearOf(P.DataSw, P.DataSw);
    state_.SunZenithNoon = SunZenith(P.DayNumber, 12, P.LatOtr, P.LongOtr);
    GiroFreq(form.coords.lat1grad, form.coords.lat2grad, state_.FGiro);
    state_.Rz12Calc = form.rbIRI ? state_.model.Rz12Model : StrToFloatAny(form.iriRz12);
    view_.iriRz12 = form.iriRz12;

    // From here on the hop is the distance.
    P.ends.Dalnost = L;
    hourMufs(state_.IonoOtr1, L);

    // Second control point: middle of the last hop from the transmitter.
    P.LatOtr = layout.controlPoints[1].latDeg;
    P.LongOtr = layout.controlPoints[1].lonDeg;
    P.controlPoints.push_back({P.LatOtr, P.LongOtr});
    runModel(form, year, month, dayStr, P.HopCount, status);
    if (status != 0) return 1;
    LatidP(state_.model.DipOtr, P.LatOtr, month, state_.keys);
    state_.SunZenithNoon = SunZenith(P.DayNumber, 12, P.LatOtr, P.LongOtr);
    GiroFreq(form.coords.lat1grad, form.coords.lat2grad, state_.FGiro);
    hourMufs(state_.IonoOtr2, L);

    // Hour by hour the control point with the lower MUF (the second on a tie).
    KeepLowerMuf(state_.IonoOtr1, state_.IonoOtr2);
    state_.MaxMUF = 0;
    double chartMax = 0;
    for (int h = 0; h <= 24; ++h) {
        if (onHour && h < 24) onHour(h);
        const double m = state_.IonoOtr1[static_cast<size_t>(h)].MUF;
        if (m >= state_.MaxMUF) state_.MaxMUF = m;
        chartMax = std::max({chartMax, m, state_.Frab});
        view_.ChartOper1.leftMax = std::nearbyint(chartMax + 2);
        const std::string label = num(h);
        view_.ChartOper1.series[0].points.push_back({m, label, true, colors::Blue});
        view_.ChartOper1.series[1].points.push_back({0.85 * m, label, true, colors::PaleGreen});
        view_.ChartOper1.series[5].points.push_back({state_.Frab, label, true, colors::Black});
    }
    chartFinish(form, true);

    // Here a frequency equal to the highest MUF counts as impossible.
    if (FrequencyAboveMuf(state_.Frab, state_.MaxMUF, true)) {
        impossible(form);
        state_.ErrorFlag = 1;
        return 0;
    }
    success(form);
    return 0;
}

}  // namespace zorvanta
