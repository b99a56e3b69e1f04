// tarvex: monthly-median ionosphere at one point for UT 0…24 h. Started by
// the workstation in its exchange folder as working directory; reads
// INP.txt, writes fort.7 and ends. On any failure fort.7 carries -1 and the
// reason. Each data file (maps, indices, field, tarvex.ini) is taken from
// the working folder first, then from the folder that holds this program:
// installed, an operator keeps newer files in his own folder without root.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/fort7_writer.h"
#include "model/inp_file.h"
#include "model/ionosphere.h"

namespace fs = std::filesystem;
using namespace zorvanta::model;

namespace {

// Written under another name and renamed, so a reader never sees half a file.
bool writeAtomically(const std::string& text) {
    const char* tmp = "fort.7.tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, "fort.7", ec);
    return !ec;
}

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
        std::ifstream in("INP.txt", std::ios::binary);
        if (!in) return fail("нет файла INP.txt", kModelFailed);
        std::stringstream text;
        text << in.rdbuf();
        const InpParse parsed = ParseInp(text.str());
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
