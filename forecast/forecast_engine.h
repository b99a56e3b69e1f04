#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/chart_data.h"
#include "common/message_sink.h"
#include "forecast/availability.h"
#include "forecast/form_texts.h"
#include "forecast/iono_hour.h"
#include "forecast/model_exchange.h"
#include "geometry/date_time.h"
#include "geometry/path_geometry.h"
#include "linkbudget/evaluation.h"
#include "linkbudget/field_strength.h"

namespace zorvanta {

class ReferenceDatabase;

// Where the hourly ionosphere comes from: the model program, or a test double.
class IonosphereSource {
  public:
    virtual ~IonosphereSource() = default;
    virtual int IRI_2007(const ModelRequestTexts& request, IonoTable& table,
                         ModelRunState& state) = 0;
};

class ModelProgram final : public IonosphereSource {
  public:
    explicit ModelProgram(std::string progDir) : exchange_(std::move(progDir)) {}
    explicit ModelProgram(ModelPlaces places) : exchange_(std::move(places)) {}
    int IRI_2007(const ModelRequestTexts& r, IonoTable& t, ModelRunState& s) override {
        return exchange_.IRI_2007(r, t, s);
    }

  private:
    ModelExchange exchange_;
};

// The path record.
struct PathRecord {
    PathEnds ends;
    double AzRx = 0, AzTx = 0;       // radians
    double LatOtr = 0, LongOtr = 0;  // control point, degrees
    DateTime DataSw = 0;
    double DayNumber = 0;
    double HopCount = 0;
    double fullDistance = 0;  // km, before a multi-hop path replaces Dalnost by the hop
    struct Point {
        double lat, lon;
    };
    std::vector<Point> controlPoints;  // in degrees
};

// Everything a forecast computes and keeps until the next one.
struct ForecastState {
    PathRecord Trassa;
    IonoTable IonoOtr1{}, IonoOtr2{};
    HourlyValues ElevF2{};
    double MaxMUF = 0, MinMUF = 0, FGiro = 0, Rz12Calc = 0, SunZenithNoon = 0;
    int ResultReady = 0;
    int VidPrognozaNum = 0;
    std::string VidPrognozaText;
    double Frab = 0;
    float LatPrm = 0, LongPrm = 0;
    ModelRunState model;  // Rz12Model, DipOtr, the output text, the model line
    LatidKeys keys;
    std::vector<double> Otrezki;
    EvaluationOutput evaluation;  // UrovSigHour, VerSwHour, MaxUrovSig, MemUrov, two charts
    int ErrorFlag = 0;
    int IdxMinVylet = 0, IdxMaxVylet = 0;
    double skipZoneKm = 0;
};

// What the window shows, one to one.
struct ForecastView {
    ChartView ChartOper1;
    AvailabilityOutput availability;  // lbRaspisanie and the bars of Chart1
    LabelView lbInfoMUF1{"", true, true, colors::Black};
    std::string Dval, AzimutTx, AzimutRx, VyletE, VyletF2, ZonaMol, SkF2, edtRZ12;
    std::string headerCaption;  // "Расчет для дальности … км"
    std::string iriRz12;        // the field's text after the forecast ("0" when it was empty)
    std::vector<std::string> Memo1;
    std::vector<std::string> Rekom;
    std::string modelLine;  // for the status bar
    bool cbEVisible = false, cbF1Visible = false;
    bool cbF2Checked = true, cbEChecked = false, cbF1Checked = false;
    bool btnResultVisible = false;
    int beeps = 0;
};

// The verdict on the working frequency: on one hop a frequency equal to the
// highest MUF is still usable; over several hops it is not.
bool FrequencyAboveMuf(double Frab, double MaxMUF, bool multiHop);

// How the last click ended.
enum class ForecastOutcome {
    None,               // no forecast yet
    Refused,            // an input was refused with its message
    NoDatabase,         // the reference database is missing
    ModelFailed,        // the model program gave no ionosphere
    ModelRefusedInput,  // the model refused what it was asked (a date it does not cover)
    Impossible,         // the working frequency lies above the MUF
    Completed,          // a usable forecast
};

inline constexpr const char* kDatabaseFailure =
    "D0CCAE0C: Ошибка при подключении к базе ионосферных данных.\r\nНастройте путь к базе "
    "данных.\r\n"
    "ПЕРЕЗАГРУЗИТЕ ПРОГРАММУ!\r\n\r\n";

// The long-term forecast, from the form's texts to every number and text shown.
class ForecastEngine {
  public:
    // db may be null when the reference database could not be opened; then
    // every forecast is refused with the database message.
    ForecastEngine(IonosphereSource& model, const ReferenceDatabase* db, MessageSink& sink,
                   std::string databaseError = {});

    // The button "Рассчитать".
    void btnDolgosrPrognozClick(const FormTexts& form);

    // Told each UT hour (0…23) as the hourly loop passes it: the window's
    // progress bar.
    std::function<void(int hour)> onHour;

    ForecastOutcome outcome() const { return outcome_; }
    // The form field whose input was refused ("" otherwise), by its name on the form.
    const std::string& refusedField() const { return refusedField_; }
    // Why the model gave no ionosphere, after ModelFailed or ModelRefusedInput.
    const std::string& failureReason() const { return failureReason_; }
    const ForecastState& state() const { return state_; }
    const ForecastView& view() const { return view_; }
    // Both charts of the evaluation live in the state; the window reads them there.
    const ChartView& ChartProcent1() const { return state_.evaluation.ChartProcent1; }
    const ChartView& Veroyatnost() const { return state_.evaluation.Veroyatnost; }

  private:
    void resetOutputs();
    void modelFailed();
    int DolgosrPrognNsk(const FormTexts& form, const PathLayout& layout, int year, int month,
                        const std::string& dayStr);
    void runModel(const FormTexts& form, int year, int month, const std::string& dayStr,
                  double selector, int& status);
    void hourMufs(IonoTable& table, double hop);
    void chartFinish(const FormTexts& form, bool multiHop);
    void impossible(const FormTexts& form);
    void success(const FormTexts& form);
    LinkInputs linkInputs(const FormTexts& form) const;

    IonosphereSource& model_;
    const ReferenceDatabase* db_;
    MessageSink& sink_;
    std::string databaseError_;
    ForecastState state_;
    ForecastView view_;
    ForecastOutcome outcome_ = ForecastOutcome::None;
    std::string refusedField_, failureReason_;
};

ChartView MakeChartOper1();

}  // namespace zorvanta
