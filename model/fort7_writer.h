#pragma once

#include <string>

#include "model/inp_file.h"
#include "model/ionosphere.h"

namespace zorvanta::model {

// fort.7 is read by character columns: line 1 cols 53–59 status (-1 =
// failure), line 3 dip, line 4 Rz12; lines 8–32 the hours UT 0…24 with
// M(3000)F2 in cols 9–15, foF2 in 42–47 and foE in 56–61. Every other line
// is a report for the operator.
std::string FormatFort7(const ModelRequest& request, const IonosphereResult& result);

// How fort.7 writes each number the workstation reads back from it. A
// reader of the model in the same process rounds through these, so that it
// sees exactly the numbers the file would have carried.
inline constexpr const char* kFort7DipFormat = "%7.3f";    // degrees
inline constexpr const char* kFort7Rz12Format = "%7.2f";   // sunspot number
inline constexpr const char* kFort7M3000Format = "%7.4f";  // M(3000)F2
inline constexpr const char* kFort7FoF2Format = "%6.3f";   // MHz
inline constexpr const char* kFort7FoEFormat = "%6.3f";    // MHz
std::string FormatFort7Failure(const std::string& reason);

// Pads text with blanks to the given number of characters (UTF-8 aware).
// The text with blanks before it to fill `columns` characters.
std::string RightAligned(const std::string& text, size_t columns);

std::string PadColumns(const std::string& text, size_t columns);

}  // namespace zorvanta::model
