/*
 * Turns a checked long-term forecast request into the engine's state and view. A click runs check,
 * then compute, then show. check refuses bad input or a missing database before anything on screen
 * changes. compute runs the path function with a RecordingSink and catches its errors into a
 * ComputedForecast without touching the engine. show clears every output, replays the collected
 * messages, copies the path and model data, lays out the hourly MUF chart and ends in exactly one
 * of failed, impossible or success, each of which sets outcome_; path_ survives only impossible
 * and success, which showToday relies on.
 */
#include "forecast/forecast_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "forecast/availability.h"
#include "forecast/input_check.h"
#include "geometry/number_text.h"
#include "geometry/sun_time.h"
#include "ionosphere/muf.h"
#include "ionosphere/reference_db.h"
#include "linkbudget/intervals.h"

namespace zorvanta {

namespace {

// Prefix of the warning box; failed appends the model's reason after a line break.
constexpr const char* kCalculationFailed = "8D7A7700. Ошибка расчета!";

std::string num(double v) {
    return FloatToStrSep(v, '.');
}

std::string bearingText(double radians) {
    return std::to_string(ShownBearingDegrees(radians));
}

// Zero-padded day.month.year: day 5 of month 3 prints as 05.03 followed by the four-digit year,
// ten characters, well inside the 16-byte buffer.
std::string shortDate(DateTime d) {
    const CivilDate c = DecodeDate(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", c.day, c.month, c.year);
    return buf;
}

}  // namespace

// show and chartFinish address these series by position (0 MUF, 1 OWF, 2 E MUF, 3 Es, 5 working
// frequency), so the order here is part of their contract.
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
        {"Медиана", SeriesKind::Line, 0x800080, 0x800080, false, true, false, true, {}},
    };
    return c;
}

// tables_ exists only with a database; check refuses every forecast without one, and compute skips
// the frequency forecast when tables_ is null.
ForecastEngine::ForecastEngine(IonosphereSource& model, const ReferenceDatabase* db,
                               MessageSink& sink, std::string databaseError)
    : model_(model),
      db_(db),
      tables_(db ? std::make_unique<LinkTables>(*db) : nullptr),
      sink_(sink),
      databaseError_(std::move(databaseError)) {
    view_.ChartOper1 = MakeChartOper1();
    state_.evaluation.ChartProcent1 = MakeChartProcent1();
    state_.evaluation.Veroyatnost = MakeVeroyatnost();
}

ForecastEngine::~ForecastEngine() = default;

// The chart templates are rebuilt after the reset because default-constructed views have no
// series, and show indexes series by position. outcome_, failureReason_, request_ and path_ are
// not touched here; callers handle them.
void ForecastEngine::resetOutputs() {
    view_ = ForecastView{};
    view_.ChartOper1 = MakeChartOper1();
    state_.evaluation = EvaluationOutput{};
    state_.evaluation.ChartProcent1 = MakeChartProcent1();
    state_.evaluation.Veroyatnost = MakeVeroyatnost();
    state_.ElevF2.fill(0);
    state_.Otrezki.clear();
    state_.Trassa.controlPoints.clear();
    state_.Trassa.longPath = false;
    state_.MaxMUF = state_.MinMUF = 0;
    state_.ResultReady = 0;
    state_.ErrorFlag = 0;
    state_.skipZoneKm = 0;
}

void ForecastEngine::failed(const std::string& reason, ForecastOutcome outcome,
                            bool showCalculationBox) {
    // Nothing computed before the failure belongs on screen.
    resetOutputs();
    // Clearing path_ keeps showToday and the day planner from using the ionosphere of a forecast
    // that did not finish.
    path_.reset();
    state_.ErrorFlag = 1;
    failureReason_ = reason;
    outcome_ = outcome;
    // A warning box ("ОШИБКА!"): the model's own reason on the second line.
    if (showCalculationBox)
        sink_.show(MessageKind::Warning,
                   std::string(kCalculationFailed) + "\r\nПричина: " + failureReason_);
}

// outcome_ is set to Refused first so every early return reports a refusal; NoDatabase overrides
// it. On success outcome_ stays Refused until show sets the real ending.
bool ForecastEngine::check(const FormTexts& typed) {
    outcome_ = ForecastOutcome::Refused;
    refusedField_.clear();
    if (!db_) {
        sink_.show(MessageKind::Error, std::string(kDatabaseFailure) + databaseError_);
        outcome_ = ForecastOutcome::NoDatabase;
        return false;
    }
    // Every check comes before anything on screen changes: a refused input
    // leaves the previous forecast whole.
    if (const auto problem = CheckFormBeforeForecast(typed)) {
        refusedField_ = problem->field;
        sink_.show(MessageKind::Error, problem->message);
        return false;
    }
    return true;
}

// Works only on locals and the const model and tables, so it can run off the window thread.
// Messages are recorded rather than shown, to be replayed by show. If ForecastFrequency throws,
// path keeps its value while frequency stays empty and error is set; show checks error first. Only
// the first requested frequency is forecast.
ComputedForecast ForecastEngine::compute(const PathRequest& request) const {
    ComputedForecast c;
    c.request = request;
    RecordingSink messages;
    try {
        c.path = ComputePathIonosphere(request, model_);
        if (tables_ && !request.frequenciesMHz.empty())
            c.frequency =
                ForecastFrequency(*c.path, request.frequenciesMHz.front(), *tables_, messages);
    } catch (const PathError& e) {
        c.error = e;
    } catch (const std::exception& e) {
        // Anything else the computation throws is a fault of the arithmetic,
        // never a forecast.
        c.error = PathError(e.what(), PathError::Kind::Calculation);
    }
    c.messages = messages.messages();
    return c;
}

void ForecastEngine::btnDolgosrPrognozClick(const FormTexts& typed) {
    if (!check(typed)) return;
    // The request carries one frequency, parsed from the typed text already accepted by check.
    const PathRequest request = PathRequestOfForm(typed, {StrToFloatAny(typed.FrabVal)});
    show(compute(request), {typed.Call, typed.State, typed.FrabVal, typed.iriRz12});
}

// The caption uses two spaces before "Трасса" on multi-hop paths and one otherwise. Series 1 to 3
// of the signal/noise chart are dropped from the legend, and the Es series is hidden.
void ForecastEngine::chartFinish(const ForecastLabels& labels, bool multiHop) {
    ChartView& oper = view_.ChartOper1;
    oper.series[0].showPointers = false;
    oper.leftAutomatic = false;
    oper.caption = "Долгосрочный радиопрогноз по слою F2 на " + shortDate(state_.Trassa.DataSw) +
                   (multiHop ? ".  Трасса: " : ". Трасса: ") + labels.Call + " - " + labels.State;
    ChartView& sn = state_.evaluation.ChartProcent1;
    for (int i = 1; i <= 3; ++i) sn.series[static_cast<size_t>(i)].inLegend = false;
    sn.leftTitle = "дБ";
    sn.leftAutomatic = false;
    sn.leftMin = 0;
    sn.caption = "Соотношение Сигнал/Шумы приемника на рабочей частоте по слою F2";
    oper.series[3].visible = false;
}

// Keeps the MUF chart already laid out and path_, but hides both evaluation charts and the
// availability line. beeps is a counter the window reads to sound once per impossible verdict.
void ForecastEngine::impossible(const ForecastLabels& labels) {
    state_.ResultReady = 0;
    state_.evaluation.ChartProcent1.visible = false;
    state_.evaluation.Veroyatnost.visible = false;
    view_.lbInfoMUF1 = {"Максимальная МПЧ = " + FloatToStrF(state_.MaxMUF, 4, 2) +
                            " МГц. Связь на заданной частоте " + labels.FrabVal +
                            " МГц невозможна!",
                        true, true, colors::Red};
    view_.availability.lbRaspisanie.visible = false;
    view_.btnResultVisible = false;
    state_.ErrorFlag = 1;
    ++view_.beeps;
    outcome_ = ForecastOutcome::Impossible;
}

// Copies the frequency forecast into state and view, then builds the recommendation from the
// stored request's required S/N and the best signal level. The availability line and bars are
// filled into row 0.
void ForecastEngine::success(const ForecastLabels& labels, const FrequencyForecast& f) {
    outcome_ = ForecastOutcome::Completed;
    state_.MinMUF = f.MinMUF;
    state_.Otrezki = f.intervals.Otrezki;
    state_.ErrorFlag = f.intervals.ErrorFlag;
    view_.lbInfoMUF1.text = f.intervals.label;
    view_.lbInfoMUF1.visible = true;
    state_.evaluation = f.evaluation;
    state_.ElevF2 = f.ElevF2;
    if (state_.evaluation.completed) {
        view_.lbInfoMUF1.color = colors::Black;
        view_.lbInfoMUF1.bold = true;
    }
    state_.ResultReady = 1;
    view_.VyletF2 = f.elevationRange.text;
    state_.IdxMinVylet = f.elevationRange.IdxMinVylet;
    state_.IdxMaxVylet = f.elevationRange.IdxMaxVylet;
    state_.skipZoneKm = f.skipZoneKm;
    // The fraction is dropped before formatting: a skip zone of 1234.7 km shows as 1234.
    view_.ZonaMol = num(std::trunc(state_.skipZoneKm));

    // Layer boxes, recommendation, availability line.
    view_.cbF2Checked = true;
    view_.cbEChecked = false;
    view_.cbF1Checked = false;
    view_.Rekom = Rekomendacii(request_.requiredSnrDb, state_.evaluation.MaxUrovSig);
    EMD_RES(state_.evaluation.points, labels.State, 0, sink_, view_.availability);
}

// Without path_ (no forecast, or one that failed) the measured layers are ignored.
void ForecastEngine::showToday(const TodayLayers& layers) {
    if (!path_) return;  // nothing was forecast to lay them beside
    AddTodayLayers(view_.ChartOper1, layers);
    if (!layers.modelLine.empty()) view_.modelLine = layers.modelLine;
}

// request_ is stored before any early return, so it always names the last shown request, even a
// failed one.
void ForecastEngine::show(const ComputedForecast& c, const ForecastLabels& labels) {
    request_ = c.request;
    // A new forecast: nothing of the previous one stays on screen, whatever
    // this one reaches.
    resetOutputs();
    path_.reset();
    // With no requested frequency the working frequency is 0, so its chart line lies on the axis.
    const double frab = c.request.frequenciesMHz.empty() ? 0 : c.request.frequenciesMHz.front();
    state_.Frab = frab;
    state_.VidPrognozaNum = 1;
    state_.VidPrognozaText = "долгосрочного";
    view_.btnResultVisible = false;
    // Messages are replayed before the error checks, so a failure's own messages reach the sink
    // ahead of the warning box.
    for (const Message& m : c.messages) sink_.show(m.kind, m.text);
    if (c.error) {
        switch (c.error->kind()) {
            case PathError::Kind::ModelFailed:
                return failed(c.error->what(), ForecastOutcome::ModelFailed, true);
            case PathError::Kind::ModelRefusedInput:
                return failed(c.error->what(), ForecastOutcome::ModelRefusedInput, true);
            case PathError::Kind::Calculation:
                return failed(c.error->what(), ForecastOutcome::CalculationFailed, true);
        }
    }
    // A computation that threw nothing yet produced no path is treated as a model failure.
    if (!c.path)
        return failed("модель ионосферы не дала результата", ForecastOutcome::ModelFailed, true);
    const PathIonosphere& p = *c.path;

    // Path geometry.
    PathRecord& P = state_.Trassa;
    P.ends = p.ends;
    P.fullDistance = p.ends.Dalnost;
    state_.LatPrm = p.link.LatPrm;
    state_.LongPrm = p.link.LongPrm;
    view_.Dval = num(P.ends.Dalnost);
    P.longPath = p.longPath;
    view_.headerCaption = "Расчет для дальности " + num(P.ends.Dalnost) + " км" +
                          (p.longPath ? ", длинный путь" : "");
    P.AzRx = p.AzRx;
    P.AzTx = p.AzTx;
    view_.AzimutRx = bearingText(P.AzRx);
    view_.AzimutTx = bearingText(P.AzTx);
    P.DataSw = p.DataSw;
    P.DayNumber = p.DayNumber;
    P.HopCount = p.layout.HopCount;
    for (const PathLayout::Point& point : p.layout.controlPoints)
        P.controlPoints.push_back({point.latDeg, point.lonDeg});
    P.LatOtr = p.link.LatOtr;
    P.LongOtr = p.link.LongOtr;
    const bool multiHop = P.HopCount > 1;
    view_.SkF2 = multiHop ? num(P.HopCount) : "1";
    // From here on a path of several hops reads the hop as its distance.
    P.ends.Dalnost = p.link.Dalnost;

    // Model, sunspot number, table keys, Sun, gyrofrequency.
    state_.model = p.model;
    view_.edtRZ12 = p.model.edtRZ12;
    view_.Memo1 = p.model.Memo1;
    view_.modelLine = p.model.modelLine;
    view_.iriRz12 = TrimText(labels.iriRz12).empty() ? "0" : labels.iriRz12;
    state_.Rz12Calc = p.Rz12Calc;
    state_.keys = p.keys;
    state_.SunZenithNoon = p.link.SunZenithNoon;
    state_.FGiro = p.FGiro;
    state_.IonoOtr1 = p.IonoOtr1;
    // Single-point paths get an empty second table.
    state_.IonoOtr2 = p.points.size() > 1 ? p.points[1] : IonoTable{};
    // Set before the frequency checks, so impossible and success keep the path, while failed
    // clears it again.
    path_ = p;
    if (!c.frequency) return failed("нет частоты", ForecastOutcome::CalculationFailed, true);
    const FrequencyForecast& f = *c.frequency;
    state_.ElevF2 = f.ElevF2;

    // The E layer: one hop of at most 2000 km reflected at 110 km.
    const ELayerHop eHop = ELayerSecant(P.ends.Dalnost);
    if (!multiHop && P.ends.Dalnost <= 2000) {
        view_.VyletE = num(WholeDegrees(eHop.elevation));
        view_.cbEVisible = true;
    }

    // Hourly MUFs and the frequency chart.
    state_.MaxMUF = f.MaxMUF;
    double chartMax = 0;
    // 25 points, hours 0 to 24 inclusive, so IonoOtr1 must hold 25 rows; onHour hears only 0 to
    // 23.
    for (int h = 0; h <= 24; ++h) {
        if (onHour && h < 24) onHour(h);
        const TIonoHour& r = state_.IonoOtr1[static_cast<size_t>(h)];
        // The working frequency is included so its line always stays inside the chart.
        chartMax = std::max({chartMax, r.MUF, state_.Frab});
        const std::string label = num(h);
        view_.ChartOper1.series[0].points.push_back({r.MUF, label, true, colors::Blue});
        // The OWF is 0.85 of the MUF: 10 MHz gives 8.5 MHz.
        view_.ChartOper1.series[1].points.push_back({0.85 * r.MUF, label, true, colors::PaleGreen});
        view_.ChartOper1.series[5].points.push_back({state_.Frab, label, true, colors::Black});
        if (!multiHop) {
            // The E-layer MUF exists for one hop only.
            const double eMuf = r.foE * eHop.secPhi;
            chartMax = std::max(chartMax, eMuf);
            view_.ChartOper1.series[2].visible = false;
            view_.ChartOper1.series[2].points.push_back({eMuf, label, true, colors::Yellow});
        }
        // Rewritten every hour, so the last value wins: a highest value of 12.3 MHz gives
        // nearbyint(14.3) = 14 under the default rounding mode.
        view_.ChartOper1.leftMax = std::nearbyint(chartMax + 2);
    }
    chartFinish(labels, multiHop);

    // A frequency above the MUF is reported as impossible before any calculation failure is
    // considered.
    if (f.aboveMuf) return impossible(labels);
    if (f.failed()) {
        // The failure's own messages were shown; nothing half-computed stays.
        std::string reason = c.messages.empty() ? std::string("ошибка расчета")
                                                : ReplaceAll(c.messages.back().text, "\r\n", " ");
        return failed(reason, ForecastOutcome::CalculationFailed, false);
    }
    success(labels, f);
}

}  // namespace zorvanta
