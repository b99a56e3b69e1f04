// libFuzzer target: the three index-file readers (Daily Solar Data, the A
// and K indices, the storm corrections) and what the cycle makes of their
// fields. Any text is read within the line limits or refused with
// std::invalid_argument; nothing else escapes.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "spaceweather/index_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = TextLines(text, kIndexFileLines);
    if (lines.size() > kIndexFileLines.maxLines) std::abort();
    for (const std::string& l : lines)
        if (l.size() > kIndexFileLines.maxLineLength) std::abort();

    std::string sfi = "100", ap = "5", k = "1";
    if (const auto day = ReadDailySolarData(lines)) {
        sfi = day->sfi;
        (void)day->lbWolf();
    }
    try {
        ReadGeomagneticIndices(lines, ap, k);
    } catch (const std::invalid_argument&) {
    }
    if (const auto storm = ReadStormCorrections(lines)) {
        try {
            (void)GeomagneticLine(storm->hour, 1, 1, 2018, ap, k);
            (void)IonosphereState(WholeNumber(storm->activity));
            (void)Usloviya(RealNumber(ap), RealNumber(sfi));
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
