// libFuzzer target: the model program's data files. The first byte chooses
// the file (index file, daily flux, main field, foF2 or M(3000)F2 maps,
// settings), the rest is its content; the model then computes one point with
// it, as tarvex does, and writes fort.7. Any content is used or set aside
// for the built-in model; nothing crashes and nothing undefined happens.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/fort7_writer.h"
#include "model/inp_file.h"
#include "model/ionosphere.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta::model;
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("zorvanta-fuzz-model-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    if (size == 0) return 0;
    // Every month's map file names the same content, so the months the date
    // blends all read it.
    static const char* const kFiles[] = {"ig_rz.dat", "apf107.dat", "IGRF14.SHC",
                                         "ccir",      "ursi",       "tarvex.ini"};
    const std::string chosen = kFiles[data[0] % 6];
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    auto put = [&](const std::string& name) {
        FILE* f = std::fopen((dir / name).c_str(), "wb");
        if (!f) return;
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    };
    if (chosen == "ccir" || chosen == "ursi") {
        for (int m = 11; m <= 22; ++m) put(chosen + std::to_string(m) + ".asc");
    } else {
        put(chosen);
    }
    // The point and date come from the second byte, so that the fuzzer can
    // reach other months, the high latitudes and the years of the files.
    const int k = size > 1 ? data[1] : 0;
    ModelRequest request;
    request.latitudeDeg = (k % 19) * 10.0 - 90.0;
    request.longitudeDeg = (k % 7) * 55.0 - 180.0;
    request.year = 1958 + (k * 7) % 80;
    request.month = 1 + k % 12;
    request.day = 1 + (k * 3) % 28;
    if (k & 0x80) request.handRz12 = k % 200;
    ModelData model(dir.string());
    model.readSettings();
    const IonosphereOutcome outcome = ComputeIonosphere(request, model);
    if (outcome.result)
        (void)FormatFort7(request, *outcome.result);
    else if (outcome.reason.empty())
        std::abort();
    return 0;
}
