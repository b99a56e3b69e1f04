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

// Sets the keys from the model's dip, the control point's latitude and the
// forecast month. Each class includes its lower limit.
void LatidP(double DipOtr, double LatOtr, int month, LatidKeys& keys);

// Three-hour column of the Lh tables for a UT time.
std::string LhColumn(double t);

// What the link budget reads besides the time point.
struct LinkInputs {
    double Frab = 0;     // MHz
    double Dalnost = 0;  // hop length, km
    double HopCount = 1;
    double LatOtr = 0, LongOtr = 0;  // control point, degrees
    double SunZenithNoon = 0;        // degrees
    double FGiro = 0;                // MHz
    float LatPrm = 0, LongPrm = 0;   // receiver, degrees
    double UrovPomeh = 0;            // dBW/Hz at 3 MHz
    // Field texts, parsed at every evaluation.
    std::string PowePrd, Gprd, Gprm, PolosaPropusk, TreburmSign_Schum, NadevnSw;
};

// The same inputs as numbers: the field texts read once. What the arithmetic
// below sees; the form's road and the planner both fill it.
struct LinkNumbers {
    double Frab = 0;     // MHz
    double Dalnost = 0;  // hop length, km
    double HopCount = 1;
    double LatOtr = 0, LongOtr = 0;  // control point, degrees
    double SunZenithNoon = 0;        // degrees
    double FGiro = 0;                // MHz
    float LatPrm = 0, LongPrm = 0;   // receiver, degrees
    double UrovPomeh = 0;            // dBW/Hz at 3 MHz
    double powerKw = 0, gainTxDb = 0, gainRxDb = 0, bandwidthHz = 0;
    double requiredSnrDb = 0, requiredReliability = 0;
};

// The texts read with the form's tolerant reader (unreadable texts are −1).
LinkNumbers LinkNumbersOf(const LinkInputs& in);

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

// Field strength (ITU-R P.533) and, through the reliability library, S/N
// and reliability at UT time t. On a table failure sets ErrorFlag = 1 and
// returns quietly; on a library failure shows 0CC0C922 and sets ErrorFlag.
// Results not reached stay as they were. Throws ArithmeticError on a value
// that is not a number.
void Epole(double t, double DayNumber, double elevation, double R12, double foE, double MUF,
           const LinkInputs& in, const LatidKeys& keys, const ReferenceDatabase& db,
           MessageSink& sink, double& snr, double& reliability, int& ErrorFlag,
           LinkBudgetTrace* trace = nullptr);

// The arithmetic of Epole once the tables are read: field strength, received
// power and, through the reliability library, S/N and reliability at UT time
// t for a ray of the given elevation (radians). Returns "" or the library's
// fault text (then snr and reliability are left as they were). Throws
// ArithmeticError on a value that is not a number. No I/O, no shared state:
// safe on any thread.
std::string SkyWaveLink(double t, double DayNumber, double elevation, double R12, double foE,
                        double MUF, const LinkNumbers& in, const LinkTableValues& tables,
                        double& snr, double& reliability, LinkBudgetTrace* trace = nullptr);

// The absorption factor φ(x) of the equivalent vertical frequency ratio.
double AbsorptionFactor(double x);

}  // namespace zorvanta
