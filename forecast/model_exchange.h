#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "forecast/iono_hour.h"

namespace zorvanta {

// A real in the 23-character form the model reads: sign position, one
// digit, point, 14 digits, "E", exponent sign and four digits
// (55.75 -> " 5.57500000000000E+0001").
std::string RealText23(double value);

// Characters from..to (1-based, inclusive) of a line, counted in characters
// (UTF-8), blanks removed at both ends.
std::string ColumnText(const std::string& line, size_t from, size_t to);

struct ModelRequestTexts {
    double LatOtr = 0, LongOtr = 0;  // degrees, north and east positive
    std::uint16_t year = 0, month = 0;
    std::string DayStr;   // "01" … "31"
    bool rbIRI = true;    // the model's own sunspot number
    std::string iriRz12;  // hand entry, used when rbIRI is false
};

// The six lines of INP.txt, CR LF ends.
std::string FormatInp(const ModelRequestTexts& request);

// What a run leaves for the window besides the hour table.
struct ModelRunState {
    double Rz12Model = 0;
    double DipOtr = 0;
    std::string edtRZ12;             // Rz12Model as text
    std::vector<std::string> Memo1;  // the last successful output, line by line
    std::string modelLine;           // line 2: which model and index produced it
};

// Runs DATA/tarvex for one control point and reads DATA/fort.7.
class ModelExchange {
  public:
    explicit ModelExchange(std::string progDir,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // 0 on success, 1 on failure (the table must not be used then). Fills
    // the selected table from the data lines; fewer than 25 data lines leave
    // the other hours as they were.
    int IRI_2007(const ModelRequestTexts& request, IonoTable& table, ModelRunState& state);

    // Reads an output text into the table and state as IRI_2007 does.
    static int ReadFort7(const std::string& text, IonoTable& table, ModelRunState& state);

    std::string dataDir() const { return progDir_ + "DATA/"; }

  private:
    enum class RunResult { Ended, CouldNotStart, TimedOut };
    RunResult runModel();

    std::string progDir_;
    std::chrono::milliseconds timeout_;
};

}  // namespace zorvanta
