#pragma once

#include <string>

#include "geometry/date_time.h"
#include "geometry/path_geometry.h"
#include "linkbudget/equipment.h"

namespace zorvanta {

// The texts of the input form, read when a forecast starts.
struct FormTexts {
    CoordinateTexts coords{"51", "28", "45", "54", "55", "32", "37", "35"};
    std::string FrabVal = "3.5";
    std::string PowePrd = "0.1";
    std::string Gprd = "2", Gprm = "2";
    std::string Eprm = "0.5", Rwhod = "50";  // receiver sensitivity, µV; input resistance, Ω
    std::string PolosaPropusk = "3000";
    std::string TreburmSign_Schum = "48";
    std::string NadevnSw = "0.8";
    bool rbIRI = true;  // sunspot number from the model, else iriRz12 by hand
    std::string iriRz12;
    std::string Call, State;
    DateTime DateSw1 = 0;   // the chosen day (whole)
    bool longPath = false;  // "Длинный путь": the other way round the great circle
    double UrovPomeh = 0;   // man-made noise level in effect, dBW/Hz at 3 MHz
};

// What the window shows at its first start, before a settings file exists,
// and what the command takes when an option is not given: the first
// emission class shown with its bandwidth and required S/N (telegraphy,
// 150 Hz, 20 dB: the bare form's 3000 Hz and 48 dB are a telephone channel
// with a margin no HF link reaches), and the first antenna shown with its
// own gain at both ends. The rest is the form's: 0.1 kW, reliability 0.8.
inline FormTexts FirstStartForm() {
    FormTexts f;
    f.PolosaPropusk = kEmissionClasses[0].bandwidth;
    f.TreburmSign_Schum = kEmissionClasses[0].requiredSnr;
    f.Gprd = f.Gprm = kAntennas[0].gain;
    return f;
}

// The picker's time of day, 20:47:56, carried by the forecast date.
inline constexpr double kPickerTimeOfDay = 0.86662217593;

}  // namespace zorvanta
