/*
 * Runs the model's computation in this process on the ModelData loaded at construction. Each
 * request is first written as INP text and parsed back, so it is accepted or refused exactly as
 * the model program would treat it. IRI_2007 returns its answer through fort.7 text and ReadFort7.
 * The Hours overload of hours computes only the hours asked for and rounds each number with
 * asInFort7, as fort.7 would carry it. The ModelRunState overload wraps the Hours one, turning
 * exceptions and refusals into failureReason.
 */
#include "planner/inprocess_ionosphere.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "geometry/number_text.h"
#include "model/fort7_writer.h"
#include "model/inp_file.h"

namespace zorvanta {

namespace {

// A number as fort.7 writes it and the forecast reads it back (the file
// rounds foF2 and foE to 3 decimals, M(3000)F2 to 4, the dip to 3 and Rz12
// to 2; the reader parses the trimmed field). Nothing for a value the file
// could not carry as a number.
std::optional<double> asInFort7(const char* format, double v) {
    char buf[64];
    // The value is formatted, trimmed and parsed again, so the caller gets the rounded number a
    // fort.7 reader would see.
    std::snprintf(buf, sizeof buf, format, v);
    return ReadNumberAny(TrimText(buf));
}

}  // namespace

InProcessIonosphere::InProcessIonosphere(const std::string& dataDir) : data_(dataDir) {
    // Settings are read once here, before any request uses data_.
    data_.readSettings();
}

InProcessIonosphere::InProcessIonosphere(const std::vector<std::string>& dataDirs)
    : data_(dataDirs) {
    data_.readSettings();
}

int InProcessIonosphere::IRI_2007(const ModelRequestTexts& request, IonoTable& table,
                                  ModelRunState& state) {
    // The failure fields are cleared first, so an earlier run's reason does not survive a
    // successful one.
    state.failureReason.clear();
    state.failureIsInput = false;
    try {
        const model::InpParse parsed = model::ParseInp(FormatInp(request));
        if (!parsed.request) {
            state.failureReason = parsed.reason;
            state.failureIsInput = true;
            return 1;
        }
        const model::IonosphereOutcome outcome = model::ComputeIonosphere(*parsed.request, data_);
        if (!outcome.result) {
            // Every refusal of the computation is about the date asked for.
            state.failureReason = outcome.reason;
            state.failureIsInput = true;
            return 1;
        }
        // The answer takes the fort.7 text round trip, so the table and state are filled by the
        // same reader as a file answer. The reader's return code is passed on.
        return ModelExchange::ReadFort7(model::FormatFort7(*parsed.request, *outcome.result), table,
                                        state);
    } catch (const std::exception& e) {
        // An exception counts as a failure of the model, not of the input; failureIsInput stays
        // false.
        state.failureReason = std::string("внутренняя ошибка модели: ") + e.what();
        return 1;
    }
}

InProcessIonosphere::Refusal InProcessIonosphere::hours(const ModelRequestTexts& request,
                                                        int firstHour, int lastHour, Hours& out) {
    const model::InpParse parsed = model::ParseInp(FormatInp(request));
    // A request the INP parser rejects is marked as refused input.
    if (!parsed.request) return {parsed.reason, true};
    const model::IonosphereOutcome outcome =
        model::ComputeIonosphere(*parsed.request, data_, firstHour, lastHour);
    if (!outcome.result) return {outcome.reason, true};
    const model::IonosphereResult& r = *outcome.result;

    const auto dip = asInFort7(model::kFort7DipFormat, r.dip);
    const auto rz = asInFort7(model::kFort7Rz12Format, r.rz12);
    // inputRefused is false here: the date was computed, but the answer could not be carried as
    // numbers.
    if (!dip || !rz) return {"нечитаемое значение в заголовке ответа модели", false};
    out.DipOtr = *dip;
    out.Rz12Model = *rz;
    out.modelLine = r.modelLine + "; " + r.indexLine;
    // The table is reset so that hours outside the span stay zero even when out is reused.
    out.table = IonoTable{};
    // The span is clipped to the table's records 0…24.
    for (int h = std::max(firstHour, 0); h <= std::min(lastHour, 24); ++h) {
        const model::HourValues& v = r.hours[static_cast<size_t>(h)];
        const auto m3000 = asInFort7(model::kFort7M3000Format, v.M3000F2);
        const auto foF2 = asInFort7(model::kFort7FoF2Format, v.foF2);
        const auto foE = asInFort7(model::kFort7FoEFormat, v.foE);
        if (!m3000 || !foF2 || !foE)
            return {"нечитаемое значение часа " + std::to_string(h) + " в ответе модели", false};
        // The fourth field is set to 0.
        out.table[static_cast<size_t>(h)] = {*m3000, *foF2, *foE, 0};
    }
    return {};
}

int InProcessIonosphere::hours(const ModelRequestTexts& request, int firstHour, int lastHour,
                               IonoTable& table, ModelRunState& state) {
    state.failureReason.clear();
    state.failureIsInput = false;
    Hours out;
    Refusal refusal;
    // Exceptions are caught in this overload only; the Hours overload lets them propagate to its
    // caller.
    try {
        refusal = hours(request, firstHour, lastHour, out);
    } catch (const std::exception& e) {
        refusal = {std::string("внутренняя ошибка модели: ") + e.what(), false};
    }
    if (!refusal.reason.empty()) {
        state.failureReason = refusal.reason;
        state.failureIsInput = refusal.inputRefused;
        return 1;
    }
    table = out.table;
    state.DipOtr = out.DipOtr;
    state.Rz12Model = out.Rz12Model;
    state.edtRZ12 = FloatToStrSep(out.Rz12Model, '.');
    // No report is written on this road, so Memo1 is left empty.
    state.Memo1.clear();
    // The prefix marks the model line as answered in this process.
    state.modelLine = kInProcessModelPrefix + out.modelLine;
    return 0;
}

}  // namespace zorvanta
