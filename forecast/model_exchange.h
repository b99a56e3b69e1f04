#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ionosphere/iono_hour.h"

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
    // Why the last run failed, in words for the operator ("" after success),
    // and whether the operator's input was the cause (the model refused it).
    std::string failureReason;
    bool failureIsInput = false;
};

// Largest model output taken in: a whole report is about 3 kB. Anything far
// bigger is not the model's answer, and must not be read into memory.
inline constexpr size_t kMaxFort7Bytes = 256 * 1024;

// Where a model run happens: the working folder that receives INP.txt,
// fort.7 and the lock (trailing '/'), and the model program. In the
// movable program folder both are its DATA/; installed, the program stays
// in the read-only DATA/ and the files go to a folder of the user's.
struct ModelPlaces {
    std::string workDir;
    std::string program;
};

// Runs the model program for one control point and reads fort.7.
class ModelExchange {
  public:
    // The program folder's DATA/ for both.
    explicit ModelExchange(std::string progDir,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));
    explicit ModelExchange(ModelPlaces places,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // 0 on success, 1 on failure with state.failureReason saying why. The
    // table is filled only from a whole output of a model that ended
    // normally: three header values and 25 hour lines whose fields all read
    // as numbers; otherwise it is left as it was. Concurrent runs (the window
    // and the command, two commands) take turns through an advisory lock on
    // exchange.lock of the working folder, held for the whole
    // write–run–read, since they share INP.txt and fort.7; a run that cannot
    // have the lock within lockWait() fails. A missing working folder is
    // created.
    int IRI_2007(const ModelRequestTexts& request, IonoTable& table, ModelRunState& state);

    // Reads an output text into the table and state as IRI_2007 does.
    static int ReadFort7(const std::string& text, IonoTable& table, ModelRunState& state);

    // How long a run may take before the model is ended.
    std::chrono::milliseconds timeout() const { return timeout_; }
    // How long a run waits for another one to leave the working folder
    // before it fails saying so; the model's time-out unless set.
    std::chrono::milliseconds lockWait() const { return lockWait_; }
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    const std::string& dataDir() const { return places_.workDir; }
    const std::string& program() const { return places_.program; }

  private:
    enum class RunResult {
        Ended,
        EndedRefusingInput,  // exit status 2
        EndedFailing,        // another status than 0 or 2
        Crashed,             // ended by a signal
        CouldNotStart,
        TimedOut
    };
    RunResult runModel(std::string& why);
    int exchange(const ModelRequestTexts& request, IonoTable& table, ModelRunState& state);

    ModelPlaces places_;
    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds lockWait_;
};

// Makes SIGTERM, SIGINT and SIGHUP end the model program that is running
// (its whole process group) before they end this process the usual way:
// a killed command must not leave the model writing into DATA/ for minutes.
void EndRunningModelOnSignals();

}  // namespace zorvanta
