// libFuzzer target: an ionosonde listing or the command's CSV, as a cycle
// downloads it or an operator gives it. Whatever the bytes, the reader
// either refuses with its reason or gives soundings in time order, one per
// time, with critical frequencies that are numbers; and the CSV it would
// write of them reads back to as many soundings.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "forecast/soundings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(
            text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    SoundingSeries series;
    try {
        series = ReadSoundings(lines);
    } catch (const SoundingReadError&) {
        return 0;  // refused with its reason: what a broken file should get
    }
    for (std::size_t i = 0; i < series.soundings.size(); ++i) {
        const Sounding& s = series.soundings[i];
        if (!std::isfinite(s.foF2) || !std::isfinite(s.ut)) std::abort();
        if (s.M3000F2 && !std::isfinite(*s.M3000F2)) std::abort();
        if (i > 0 && !(series.soundings[i - 1].ut < s.ut)) std::abort();
    }
    if (series.station && !series.soundings.empty()) {
        const std::string csv = SoundingCsvText(*series.station, series.soundings);
        std::vector<std::string> csvLines;
        std::size_t at = 0;
        for (std::size_t end; (end = csv.find('\n', at)) != std::string::npos; at = end + 1)
            csvLines.push_back(csv.substr(at, end - at));
        try {
            if (ReadSoundingCsv(csvLines).soundings.size() != series.soundings.size()) std::abort();
        } catch (const SoundingReadError&) {
            std::abort();  // our own CSV must read
        }
    }
    return 0;
}
