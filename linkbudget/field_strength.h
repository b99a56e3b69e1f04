#pragma once

#include <stdexcept>
#include <string>

#include "common/message_sink.h"

namespace zorvanta {

class ReferenceDatabase;

// Keys of the reference tables for one control point.
struct LatidKeys {
    int DipClass = 0;        // |dip| class: 0, 10, 15 … 65, 70
    std::string LatBandLh;   // |latitude| band of the Lh tables (kept below 42.5°)
    std::string MonthUT;     // "1" … "12"
    std::string TimeGodStr;  // season "w", "e" or "s"
};

// Sets the keys ("latitude parameters") from the model's dip, the control
// point's latitude and the forecast month. Each class includes its lower limit.
void LatidP(double DipOtr, double LatOtr, int month, LatidKeys& keys);

// Three-hour column of the Lh tables for a UT time.
std::string LhColumn(double t);

// What the link budget reads besides the time point: the path as the
// forecast laid it out and the operator's equipment and requirement, as
// numbers (the form's texts were read once, at the edge).
struct LinkInputs {
    double Frab = 0;                 // working frequency, MHz
    double Dalnost = 0;              // hop length, km
    double HopCount = 1;             // number of equal hops
    double LatOtr = 0, LongOtr = 0;  // control point the budget is read at, degrees
    double SunZenithNoon = 0;        // Sun's zenith there at local noon, degrees
    double FGiro = 0;                // electron gyrofrequency, MHz
    float LatPrm = 0, LongPrm = 0;   // receiver (the correspondent), degrees
    double UrovPomeh = 0;            // man-made noise at the receiver, dBW/Hz at 3 MHz
    double powerKw = 0;              // transmitter power, kW
    double gainTxDb = 0, gainRxDb = 0;
    double bandwidthHz = 0;          // receiver bandwidth, Hz
    double requiredSnrDb = 0;        // S/N the link needs, dB
    double requiredReliability = 0;  // fraction of days it must be reached, 0…1
};

// What the reference tables give for one time point: absorption exponent p,
// noon absorption (dB) and auroral and other losses Lh (dB; 0 when the
// control point lies at or south of 42.5°).
struct LinkTableValues {
    double p = 0, ATnoon = 0, Lh = 0;
};

// The three lookups for UT time t: p and ATnoon by dip class and month, Lh
// by latitude band, season and three-hour column, from the table of paths
// over 2500 km or up to it. Throws DatabaseError.
LinkTableValues LookUpLinkTables(const ReferenceDatabase& db, const LatidKeys& keys, double LatOtr,
                                 double Dalnost, double t);

// Intermediate values, for the curious and the tests.
struct LinkBudgetTrace {
    double p = 0, ATnoon = 0, Lh = 0, slantRange = 0, incidence = 0, x = 0, phi = 0;
    double zenith = 0, Li = 0, Lb = 0, E = 0, Pr = 0;
};

// An arithmetic fault of the link budget (as the platform reports it).
class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The reference tables of one forecast's link budget. The database holds
// its tables in memory and may be read from several threads at once, so
// this is a view of it, safe on any thread.
class LinkTables {
  public:
    explicit LinkTables(const ReferenceDatabase& db);
    ~LinkTables();
    LinkTables(const LinkTables&) = delete;
    LinkTables& operator=(const LinkTables&) = delete;

    // As LookUpLinkTables. Throws DatabaseError.
    LinkTableValues values(const LatidKeys& keys, double LatOtr, double Dalnost, double t) const;

  private:
    const ReferenceDatabase& db_;
};

// The link at UT time t (the name says "field"; it gives S/N and
// reliability): field strength (ITU-R P.533) and, through the reliability
// library, noise, S/N and reliability. `snr` is the S/N exceeded with the required
// reliability (the library asked at p = the required reliability);
// `reliability` is the circuit reliability, the share of days the required
// S/N is reached (the library asked at p = 0.5: its reliability formula
// measures the distance of the S/N at p from the required one, so only the
// median S/N gives the reliability of the circuit itself).
// On a table failure sets ErrorFlag = 1 and returns quietly; on a library
// failure shows 0CC0C922 and sets ErrorFlag. Results not reached stay as
// they were. Throws ArithmeticError on a value that is not a number. No
// shared state besides the tables' cache: safe on any thread.
void Epole(double t, double DayNumber, double elevation, double R12, double foE, double MUF,
           const LinkInputs& in, const LatidKeys& keys, const LinkTables& tables, MessageSink& sink,
           double& snr, double& reliability, int& ErrorFlag, LinkBudgetTrace* trace = nullptr);

// The absorption factor φ(x) of the equivalent vertical frequency ratio.
double AbsorptionFactor(double x);

}  // namespace zorvanta
