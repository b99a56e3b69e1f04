// tarvex: monthly-median ionosphere at one point for UT 0…24 h. Started by
// the workstation in its exchange folder as working directory; reads
// INP.txt, writes fort.7 and ends. On any failure fort.7 carries -1 and the
// reason. Each data file (maps, indices, field, tarvex.ini) is taken from
// the working folder first, then from the folder that holds this program:
// installed, an operator keeps newer files in his own folder without root.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/guarded_files.h"
#include "model/fort7_writer.h"
#include "model/inp_file.h"
#include "model/ionosphere.h"

namespace fs = std::filesystem;
using namespace zorvanta::model;

namespace {

// Written as a new file under a unique name and renamed, so a reader never
// sees half a file and a link planted as fort.7 is replaced, not followed.
bool writeAtomically(const std::string& text) {
    return !zorvanta::WriteReplacingFile("fort.7", text);
}

// INP.txt is six short lines.
constexpr long long kMaxInpBytes = 4096;

// Exit status 2 tells the caller that its input was refused (a date the
// model does not cover, a malformed INP.txt), 1 that the model itself failed.
constexpr int kInputRefused = 2, kModelFailed = 1;

int fail(const std::string& reason, int status) {
    writeAtomically(FormatFort7Failure(reason));
    std::fprintf(stderr, "tarvex: %s\n", reason.c_str());
    return status;
}

// The working folder, then this program's own folder when that is another.
std::vector<std::string> dataFolders() {
    std::vector<std::string> dirs{"."};
    std::error_code ec;
    const fs::path own = fs::canonical("/proc/self/exe", ec).parent_path();
    if (!ec && !fs::equivalent(own, fs::current_path(ec), ec)) dirs.push_back(own.string());
    return dirs;
}

}  // namespace

int main() {
    try {
        const zorvanta::FileBytes in = zorvanta::ReadGuardedFile("INP.txt", kMaxInpBytes);
        if (!in.bytes) return fail(in.why, kModelFailed);
        const InpParse parsed = ParseInp(*in.bytes);
        if (!parsed.request) return fail(parsed.reason, kInputRefused);

        ModelData data(dataFolders());
        data.readSettings();
        const IonosphereOutcome outcome = ComputeIonosphere(*parsed.request, data);
        // Every refusal of the computation is about the date asked for.
        if (!outcome.result) return fail(outcome.reason, kInputRefused);
        if (!writeAtomically(FormatFort7(*parsed.request, *outcome.result))) {
            std::fprintf(stderr, "tarvex: не удалось записать fort.7\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        return fail(std::string("внутренняя ошибка: ") + e.what(), kModelFailed);
    }
}
