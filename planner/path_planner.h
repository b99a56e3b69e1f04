#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forecast/form_texts.h"
#include "geometry/path_geometry.h"
#include "linkbudget/field_strength.h"
#include "planner/inprocess_ionosphere.h"

namespace zorvanta {

class ReferenceDatabase;

// One frequency per amateur band for the day planner, MHz: 80, 40, 30, 20,
// 17, 15, 12 and 10 m.
inline constexpr std::array<double, 8> kPlannerBandsMHz = {3.6, 7.0,  10.1, 14,
                                                           18,  21.2, 24.8, 28.2};
inline constexpr std::array<const char*, 8> kPlannerBandNames = {"80 м", "40 м", "30 м", "20 м",
                                                                 "17 м", "15 м", "12 м", "10 м"};

// A path and a link as numbers: what the long-term forecast reads from the
// form, once checked (signed decimal degrees, north and east positive).
struct PathRequest {
    double txLatDeg = 0, txLonDeg = 0;  // own transmitter ("Мой передатчик")
    double rxLatDeg = 0, rxLonDeg = 0;  // correspondent, the receiving end
    int year = 0, month = 0, day = 0;
    std::vector<double> frequenciesMHz;
    double powerKw = 0.1;
    double gainTxDb = 2, gainRxDb = 2;
    double bandwidthHz = 3000;
    double manMadeNoise = 0;           // dBW/Hz at 3 MHz (the form's UrovPomeh)
    std::optional<double> handRz12;    // the sunspot number typed by hand; else the model's
    double requiredSnrDb = 48;         // dB
    double requiredReliability = 0.8;  // fraction
};

// The request of a form whose input passed the forecast's checks, for the
// given frequencies.
PathRequest PathRequestOf(const FormTexts& form, std::vector<double> frequenciesMHz);

// One UT hour of one frequency, as the long-term forecast computes it at
// that whole hour.
struct HourCell {
    int ut = 0;
    double muf = 0;  // F2 MUF of the path at the hour, MHz
    // The frequency lies below the hour's MUF: the forecast evaluates the
    // link at this hour. Otherwise S/N and reliability are NaN (no sky wave
    // on F2 at this frequency: nothing to evaluate).
    bool usable = false;
    double snrDb =
        std::numeric_limits<double>::quiet_NaN();  // S/N exceeded with the required reliability
    double reliability =
        std::numeric_limits<double>::quiet_NaN();  // circuit reliability, 0.01…0.99
    // The hour counts as available: S/N at least the required one, as the
    // availability line reads it (the table's text of the S/N, 2 decimals).
    bool meets = false;
};

struct BandPlan {
    double freqMHz = 0;
    std::array<HourCell, 24> hours{};
};

struct PathPlan {
    double distanceKm = 0;
    double hops = 1;
    double hopKm = 0;
    std::vector<PathLayout::Point> controlPoints;
    double rz12 = 0;               // sunspot number used
    std::array<double, 25> muf{};  // MUF of UT hours 0…24, MHz
    double maxMuf = 0;
    std::vector<BandPlan> bands;  // in the order of the request's frequencies
};

// Why a plan could not be made: the model refused the request (a date it
// does not cover: inputRefused), a reference table had no row, the
// reliability library failed.
class PlanError : public std::runtime_error {
  public:
    PlanError(const std::string& why, bool inputRefused)
        : std::runtime_error(why), inputRefused_(inputRefused) {}
    bool inputRefused() const { return inputRefused_; }

  private:
    bool inputRefused_;
};

// The long-term forecast of a path as a pure computation: the same
// formulas, tables and reliability library as the form's forecast, the
// model's own code in this process, many frequencies at once. Holds the
// month's maps and the table rows it has read; every member is safe to
// call from several threads at once.
class PathPlanner {
  public:
    // dataDir: the model's DATA folder; databasePath: the reference tables
    // (dbPrognoz.sqlite), opened on a connection of the planner's own so
    // that its workers never share the window's. Throws DatabaseError.
    PathPlanner(const std::string& dataDir, const std::string& databasePath);
    // dataDirs: the folders the model's files are taken from, in order.
    PathPlanner(const std::vector<std::string>& dataDirs, const std::string& databasePath);
    ~PathPlanner();

    // Every frequency of the request at every UT hour 0…23. Throws PlanError.
    PathPlan plan(const PathRequest& request) const;

    // The first frequency of the request at one UT hour, the ionosphere
    // computed for that hour only (the coverage map's cell). Throws PlanError.
    HourCell cell(const PathRequest& request, int hourUT) const;

  private:
    struct Prepared;
    struct TableRows;
    Prepared prepare(const PathRequest& request, int firstHour, int lastHour) const;
    HourCell evaluate(const Prepared& path, double freqMHz, int hourUT) const;
    LinkTableValues tableValues(const LatidKeys& keys, double latOtr, double hopKm, double t) const;

    std::unique_ptr<InProcessIonosphere> ionosphere_;
    std::unique_ptr<ReferenceDatabase> db_;  // used under tablesMutex_ only
    mutable std::mutex tablesMutex_;
    mutable std::map<std::string, std::shared_ptr<const TableRows>> tables_;
};

}  // namespace zorvanta
