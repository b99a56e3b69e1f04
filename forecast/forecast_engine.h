#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/chart_data.h"
#include "common/message_sink.h"
#include "forecast/availability.h"
#include "forecast/form_texts.h"
#include "forecast/model_exchange.h"
#include "forecast/path_forecast.h"
#include "forecast/todays_correction.h"
#include "geometry/date_time.h"
#include "geometry/path_geometry.h"
#include "ionosphere/iono_hour.h"
#include "linkbudget/evaluation.h"
#include "linkbudget/field_strength.h"

namespace zorvanta {

class ReferenceDatabase;

// The path record (the program's Trassa).
struct PathRecord {
    PathEnds ends;
    double AzRx = 0, AzTx = 0;       // radians
    double LatOtr = 0, LongOtr = 0;  // control point, degrees
    DateTime DataSw = 0;
    double DayNumber = 0;
    double HopCount = 0;
    double fullDistance = 0;  // km, before a multi-hop path replaces Dalnost by the hop
    bool longPath = false;    // the other way round the great circle
    struct Point {
        double lat, lon;
    };
    std::vector<Point> controlPoints;  // in degrees
};

// Everything a forecast computes and keeps until the next one.
struct ForecastState {
    PathRecord Trassa;  // the path: ends, bearings, control points, date, hops
    // IonoOtr1: hour table of the path (the control point with the lower MUF,
    // hour by hour); IonoOtr2: the second control point's own, on long paths.
    IonoTable IonoOtr1{}, IonoOtr2{};
    HourlyValues ElevF2{};          // F2 elevation per UT hour 0…24, whole degrees
    double MaxMUF = 0, MinMUF = 0;  // highest and lowest hourly MUF of the day, MHz
    double FGiro = 0;               // electron gyrofrequency, MHz
    double Rz12Calc = 0;            // sunspot number the forecast used
    double SunZenithNoon = 0;       // Sun's zenith at the control point's noon, degrees
    int ResultReady = 0;            // 1 once a usable forecast stands
    int VidPrognozaNum = 0;         // kind of forecast: 1 long-term
    std::string VidPrognozaText;
    double Frab = 0;                // working frequency, MHz
    float LatPrm = 0, LongPrm = 0;  // correspondent (receiver), degrees
    ModelRunState model;            // Rz12Model, DipOtr, the output text, the model line
    LatidKeys keys;                 // reference-table keys of the control point
    // Otrezki: boundaries of the day's intervals with the frequency below
    // the MUF, UT hours, in start/end pairs.
    std::vector<double> Otrezki;
    EvaluationOutput evaluation;  // UrovSigHour, VerSwHour, MaxUrovSig, MemUrov, two charts
    int ErrorFlag = 0;            // 1 when the last step failed
    int IdxMinVylet = 0, IdxMaxVylet = 0;  // positions 1…25 of the lowest and highest elevation
    double skipZoneKm = 0;
};

// What the window shows, one to one.
struct ForecastView {
    ChartView ChartOper1;  // the MUF chart: MUF, OWF, E MUF and the working frequency, MHz
    AvailabilityOutput availability;                      // lbRaspisanie and the bars of Chart1
    LabelView lbInfoMUF1{"", true, true, colors::Black};  // the MUF line: highest MUF, its hours
    // Field texts: Dval the path, km; AzimutTx/AzimutRx the bearings at the
    // own station and at the correspondent, degrees; VyletE/VyletF2 the E and
    // F2 elevation angles, degrees; ZonaMol the skip zone, km; SkF2 the hop
    // count; edtRZ12 the sunspot number the model used.
    std::string Dval, AzimutTx, AzimutRx, VyletE, VyletF2, ZonaMol, SkF2, edtRZ12;
    // "Расчет для дальности … км", with ", длинный путь" on the long path.
    std::string headerCaption;
    std::string iriRz12;        // the field's text after the forecast ("0" when it was empty)
    std::vector<std::string> Memo1;  // the model's own report, line by line
    std::vector<std::string> Rekom;  // the recommendation: heading, blank, text
    std::string modelLine;           // for the status bar
    bool cbEVisible = false, cbF1Visible = false;
    bool cbF2Checked = true, cbEChecked = false, cbF1Checked = false;
    bool btnResultVisible = false;
    int beeps = 0;
};

// How the last click ended.
enum class ForecastOutcome {
    None,               // no forecast yet
    Refused,            // an input was refused with its message
    NoDatabase,         // the reference database is missing
    ModelFailed,        // the model program gave no ionosphere
    ModelRefusedInput,  // the model refused what it was asked (a date it does not cover)
    CalculationFailed,  // a table, the reliability library or the arithmetic failed
    Impossible,         // the working frequency lies above the MUF
    Completed,          // a usable forecast
};

inline constexpr const char* kDatabaseFailure =
    "D0CCAE0C: Ошибка при подключении к базе ионосферных данных.\r\nНастройте путь к базе "
    "данных.\r\n"
    "ПЕРЕЗАГРУЗИТЕ ПРОГРАММУ!\r\n\r\n";

// Texts of the form that are shown again, never read as numbers.
struct ForecastLabels {
    std::string Call, State;  // the correspondent's call and country, for the captions
    std::string FrabVal;      // the working frequency as typed, for the verdict's message
    std::string iriRz12;      // the hand sunspot-number field as typed
};

// What the path function gave for one request: the ionosphere and the
// frequency's forecast, or why there is none. The messages of a failure are
// kept to be shown on the window's thread.
struct ComputedForecast {
    PathRequest request;
    std::optional<PathIonosphere> path;
    std::optional<FrequencyForecast> frequency;
    std::optional<PathError> error;
    std::vector<Message> messages;
};

// The long-term forecast, from the form's texts to every number and text
// shown: the form is checked and read into a request once, the path
// function computes, and the view is laid out from its result.
class ForecastEngine {
  public:
    // db may be null when the reference database could not be opened; then
    // every forecast is refused with the database message.
    ForecastEngine(IonosphereSource& model, const ReferenceDatabase* db, MessageSink& sink,
                   std::string databaseError = {});
    ~ForecastEngine();

    // The button "Рассчитать", all in one go: check, compute, show.
    void btnDolgosrPrognozClick(const FormTexts& form);

    // The same in three steps, so that the computation can run off the
    // window's thread. check: the form's refusals (false: refused, with its
    // message shown and refusedField set; the previous forecast stays).
    bool check(const FormTexts& form);
    // The computation alone: no state of the engine is touched, safe on a
    // worker thread (the model source and the tables are).
    ComputedForecast compute(const PathRequest& request) const;
    // Lays out what the window shows from a computation.
    void show(const ComputedForecast& computed, const ForecastLabels& labels);
    // After show: the measured MUF and the monthly median on the MUF chart,
    // and the model line of a corrected forecast.
    void showToday(const TodayLayers& layers);

    // Told each UT hour (0…23) as the hourly chart is laid out.
    std::function<void(int hour)> onHour;

    ForecastOutcome outcome() const { return outcome_; }
    // The form field whose input was refused ("" otherwise), by its name on the form.
    const std::string& refusedField() const { return refusedField_; }
    // Why the forecast failed, after ModelFailed, ModelRefusedInput or CalculationFailed.
    const std::string& failureReason() const { return failureReason_; }
    const ForecastState& state() const { return state_; }
    const ForecastView& view() const { return view_; }
    // The ionosphere of the last forecast that reached the model, for the
    // day planner of the same path (nothing after a failure or a refusal).
    const std::optional<PathIonosphere>& pathIonosphere() const { return path_; }
    const PathRequest& request() const { return request_; }
    // The reference tables (nothing without a database).
    const LinkTables* tables() const { return tables_.get(); }
    // Both charts of the evaluation live in the state; the window reads them there.
    const ChartView& ChartProcent1() const { return state_.evaluation.ChartProcent1; }
    const ChartView& Veroyatnost() const { return state_.evaluation.Veroyatnost; }

  private:
    void resetOutputs();
    void failed(const std::string& reason, ForecastOutcome outcome, bool showCalculationBox);
    void chartFinish(const ForecastLabels& labels, bool multiHop);
    void impossible(const ForecastLabels& labels);
    void success(const ForecastLabels& labels, const FrequencyForecast& f);

    IonosphereSource& model_;
    const ReferenceDatabase* db_;
    std::unique_ptr<LinkTables> tables_;
    MessageSink& sink_;
    std::string databaseError_;
    ForecastState state_;
    ForecastView view_;
    std::optional<PathIonosphere> path_;
    PathRequest request_;
    ForecastOutcome outcome_ = ForecastOutcome::None;
    std::string refusedField_, failureReason_;
};

ChartView MakeChartOper1();

}  // namespace zorvanta
