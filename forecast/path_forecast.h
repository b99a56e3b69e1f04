#pragma once

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "forecast/model_exchange.h"
#include "geometry/date_time.h"
#include "geometry/path_geometry.h"
#include "ionosphere/iono_hour.h"
#include "linkbudget/evaluation.h"
#include "linkbudget/field_strength.h"
#include "linkbudget/intervals.h"

// The long-term forecast of one path as one computation. Every forecast
// number the program shows (the form's forecast, the day planner, the
// coverage map, the command) comes from here; the views only lay it out.

namespace zorvanta {

// A path and a link as numbers: what the operator asked for, once checked
// and read at the edge (the window's form, the command's options).
struct PathRequest {
    double txLatDeg = 0, txLonDeg = 0;  // own transmitter ("Мой передатчик"), signed degrees
    double rxLatDeg = 0, rxLonDeg = 0;  // correspondent, the receiving end
    int year = 0, month = 0, day = 0;   // forecast date
    std::vector<double> frequenciesMHz;
    double powerKw = 0.1;
    double gainTxDb = 2, gainRxDb = 2;
    double bandwidthHz = 150;
    double manMadeNoise = 0;           // dBW/Hz at 3 MHz (the form's UrovPomeh)
    std::optional<double> handRz12;    // the sunspot number typed by hand; else the model's
    double requiredSnrDb = 20;         // dB
    double requiredReliability = 0.8;  // fraction
    // The other way round the great circle: the distance, the bearings and
    // the control points are those of the long path.
    bool longPath = false;
};

// Where the hourly ionosphere of a control point comes from: the model
// program through its exchange files, the same model code in this process,
// or a test double.
class IonosphereSource {
  public:
    virtual ~IonosphereSource() = default;
    // 0 on success; 1 with state.failureReason (and failureIsInput when the
    // request itself was refused).
    virtual int IRI_2007(const ModelRequestTexts& request, IonoTable& table,
                         ModelRunState& state) = 0;
    // Only the UT hours firstHour…lastHour are needed (the others may stay
    // zero). A source that can skip the rest does; by default the whole day.
    virtual int hours(const ModelRequestTexts& request, int firstHour, int lastHour,
                      IonoTable& table, ModelRunState& state) {
        (void)firstHour, (void)lastHour;
        return IRI_2007(request, table, state);
    }
};

// The model program in DATA/: one process per control point.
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

// Why a forecast could not be computed.
class PathError : public std::runtime_error {
  public:
    enum class Kind {
        ModelFailed,        // the model gave no ionosphere
        ModelRefusedInput,  // the model refused the request (a date it does not cover)
        Calculation,        // a reference table, the reliability library or the arithmetic
    };
    PathError(const std::string& why, Kind kind) : std::runtime_error(why), kind_(kind) {}
    Kind kind() const { return kind_; }
    bool inputRefused() const { return kind_ == Kind::ModelRefusedInput; }

  private:
    Kind kind_;
};

// The ionosphere of a path for one date: the geometry, one model run per
// control point, the hour table the link budget reads and the keys of its
// reference tables. Independent of the frequency: one serves every band.
struct PathIonosphere {
    PathEnds ends;                  // Dalnost: the whole path, km (the long one on a long path)
    bool longPath = false;          // laid out the other way round the great circle
    double AzRx = 0, AzTx = 0;      // bearings at each end, radians
    PathLayout layout;              // hops and control points
    DateTime DataSw = 0;            // the date with the picker's time of day
    double DayNumber = 0;           // day of the year
    double FGiro = 0;               // electron gyrofrequency, MHz
    double Rz12Calc = 0;            // sunspot number the forecast uses
    std::vector<IonoTable> points;  // per control point, its MUF for the hop
    IonoTable IonoOtr1{};           // hour by hour the control point with the lower MUF
    ModelRunState model;            // of the last run: dip, the model's number, report, model line
    LatidKeys keys;                 // reference-table keys of the last control point
    LinkInputs link;                // everything the budget reads but the frequency
    int firstHour = 0, lastHour = 24;  // the hours the model was asked for
};

// Runs the model for every control point of the request's path. Throws
// PathError (ModelFailed / ModelRefusedInput) when a run gives nothing.
PathIonosphere ComputePathIonosphere(const PathRequest& request, IonosphereSource& source,
                                     int firstHour = 0, int lastHour = 24);

// The verdict on the working frequency: on one hop a frequency equal to the
// highest MUF is still usable; over several hops it is not.
bool FrequencyAboveMuf(double Frab, double MaxMUF, bool multiHop);

// One working frequency over the day: hourly MUF and elevation, the
// intervals below the MUF and the link evaluated at their points.
struct FrequencyForecast {
    double Frab = 0;  // MHz
    double MaxMUF = 0, MinMUF = 0;
    bool aboveMuf = false;        // no interval: the frequency lies above the MUF all day
    HourlyValues ElevF2{};        // F2 elevation per hour, whole degrees
    IntervalResult intervals;     // Otrezki and the MUF line's text
    EvaluationOutput evaluation;  // points, result table, charts
    double skipZoneKm = 0;        // of the 08 h UT hour
    ElevationRange elevationRange;
    bool failed() const { return evaluation.failed; }
};

// The forecast of one frequency on a path's ionosphere. The messages of a
// failure (table, library, arithmetic) go to the sink and set failed().
FrequencyForecast ForecastFrequency(const PathIonosphere& path, double Frab,
                                    const LinkTables& tables, MessageSink& sink);

// One UT hour of one frequency, as the forecast evaluates a whole hour that
// lies inside one of its intervals.
struct HourCell {
    int ut = 0;
    double muf = 0;  // F2 MUF of the path at the hour, MHz
    // The frequency lies below the hour's MUF: the forecast evaluates the
    // link at this hour. Otherwise S/N and reliability are NaN (no sky wave
    // on F2 at this frequency: nothing to evaluate).
    bool usable = false;
    double snrDb =
        std::numeric_limits<double>::quiet_NaN();  // exceeded with the required reliability
    double reliability = std::numeric_limits<double>::quiet_NaN();  // circuit reliability
    bool meets = false;                                             // RequirementMet
};

// The point at whole hour h (0…23) of a frequency, the same evaluation as
// the forecast's. Throws PathError (Calculation).
HourCell EvaluateHour(const PathIonosphere& path, double Frab, int hourUT,
                      const LinkTables& tables);

// The day planner's frequency per band, MHz: 80, 40, 30, 20, 17, 15, 12 and 10 m.
inline constexpr std::array<double, 8> kPlannerBandsMHz = {3.6, 7.0,  10.1, 14,
                                                           18,  21.2, 24.8, 28.2};
inline constexpr std::array<const char*, 8> kPlannerBandNames = {"80 м", "40 м", "30 м", "20 м",
                                                                 "17 м", "15 м", "12 м", "10 м"};

struct BandPlan {
    double freqMHz = 0;
    std::array<HourCell, 24> hours{};
};

// Every frequency at every UT hour 0…23 of one path.
struct PathPlan {
    double distanceKm = 0;
    bool longPath = false;
    double hops = 1;
    double hopKm = 0;
    std::vector<PathLayout::Point> controlPoints;
    double rz12 = 0;               // sunspot number used
    std::string modelLine;         // which model and index answered
    std::array<double, 25> muf{};  // MUF of UT hours 0…24, MHz
    double maxMuf = 0;
    std::vector<BandPlan> bands;  // in the order asked
};

// The plan of a path's ionosphere for the given frequencies. Throws PathError.
PathPlan PlanBands(const PathIonosphere& path, const std::vector<double>& frequenciesMHz,
                   const LinkTables& tables);

}  // namespace zorvanta
