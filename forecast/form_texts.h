#pragma once

#include <string>

#include "geometry/date_time.h"
#include "geometry/path_geometry.h"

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
    DateTime DateSw1 = 0;  // the chosen day (whole)
    double UrovPomeh = 0;  // man-made noise level in effect, dBW/Hz at 3 MHz
};

// The picker's time of day, 20:47:56, carried by the forecast date.
inline constexpr double kPickerTimeOfDay = 0.86662217593;

}  // namespace zorvanta
