/*
 * FixedIonosphere answers each IRI_2007 call from a prepared list of tables and records every
 * request it is given; it can fail on a chosen call with a set reason and input flag.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "forecast/forecast_engine.h"
#include "geometry/number_text.h"

namespace zorvanta {

// A stand-in for the model program: a known ionosphere per call.
class FixedIonosphere final : public IonosphereSource {
  public:
    std::vector<IonoTable> tables;  // one per call, the last repeats
    std::vector<ModelRequestTexts> requests;
    int failOnCall = -1;
    std::string reason;
    bool inputFault = false;
    double rz = 60, dip = 68;

    // The call index is the number of requests already recorded, so clearing requests restarts the
    // count; calls past the end of the list reuse its last table.
    int IRI_2007(const ModelRequestTexts& r, IonoTable& t, ModelRunState& s) override {
        const int call = static_cast<int>(requests.size());
        requests.push_back(r);
        if (call == failOnCall) {
            s.failureReason = reason;
            s.failureIsInput = inputFault;
            return 1;
        }
        const IonoTable& src =
            tables[std::min<size_t>(static_cast<size_t>(call), tables.size() - 1)];
        // Only M3000F2, foF2 and foE are copied; the MUF already in the caller's table is kept.
        for (size_t h = 0; h < 25; ++h) t[h] = {src[h].M3000F2, src[h].foF2, src[h].foE, t[h].MUF};
        s.Rz12Model = rz;
        s.DipOtr = dip;
        s.edtRZ12 = FloatToStrSep(rz, '.');
        s.Memo1 = {"test"};
        s.modelLine = "Модель: тест";
        return 0;
    }
};

}  // namespace zorvanta
