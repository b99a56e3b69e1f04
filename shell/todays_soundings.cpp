/*
 * Keeps the soundings of the current station across download cycles and restarts, and turns them
 * into a correction of the forecast. The constructor reloads the kept file. Every accepted table,
 * whether from the cycle or from a file, goes through take, which merges it, rewrites the file and
 * records any save problem. PlanToday decides whether a request runs on the fitted effective
 * sunspot number. TodayLayersOf then builds the overlays from that plan, so it expects the plan
 * PlanToday returned for the same soundings.
 */
#include "shell/todays_soundings.h"

#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"
#include "planner/effective_sunspot.h"
#include "shell/ini_file.h"

namespace zorvanta {

// station_ starts as the configured place and is replaced by the station stored in the kept file
// when that file names one. A read error whose text lacks the "cannot open" phrase is kept in
// storeProblem_.
TodaysSoundings::TodaysSoundings(std::string storePath, SoundingStation cycleStation,
                                 std::function<DateTime()> clock)
    : storePath_(std::move(storePath)),
      station_(std::move(cycleStation)),
      clock_(std::move(clock)) {
    try {
        const SoundingSeries kept = ReadSoundingFile(storePath_);
        if (kept.station) station_ = *kept.station;
        // An empty previous list is passed, so only the file's soundings, measured against the
        // clock's now, form the starting day.
        soundings_ = KeepLastDay({}, kept.soundings, clock_());
    } catch (const SoundingReadError& e) {
        // No file before the first cycle: nothing kept yet. Anything else
        // is said where the soundings are shown.
        if (std::string(e.what()).find("не удалось открыть") == std::string::npos)
            storeProblem_ = e.what();
    }
}

std::optional<std::string> TodaysSoundings::take(const SoundingSeries& series) {
    // A series without its own station counts as the current station, so its coordinates differ by
    // 0 and it never starts a new day.
    const SoundingStation& from = series.station ? *series.station : station_;
    // Soundings of another place are another ionosphere: they start a new day.
    const bool moved = std::fabs(from.latDeg - station_.latDeg) > 0.5 ||
                       std::fabs(from.lonDeg - station_.lonDeg) > 0.5;
    // Either coordinate moving more than half a degree drops what was kept. For example, with
    // 55.75/37.62 kept, a file at 56.40/37.62 differs by 0.65 in latitude and starts from an empty
    // list.
    soundings_ =
        KeepLastDay(moved ? std::vector<Sounding>{} : soundings_, series.soundings, clock_());
    if (series.station) {
        const std::string name = station_.name;
        station_ = *series.station;
        // A heading without a name at the same place keeps the old name. After a move, the new
        // station's empty name stands.
        if (station_.name.empty() && !moved) station_.name = name;
    }
    // The file is rewritten after every take, and storeProblem_ returns to "" on a good save. take
    // itself always returns nullopt, so a failed save shows only through storeProblem().
    const auto why = SaveSoundingFile(storePath_, station_, soundings_);
    storeProblem_ = why ? *why : std::string();
    return std::nullopt;
}

std::optional<std::string> TodaysSoundings::addCycleTable(const std::vector<std::string>& lines) {
    try {
        SoundingSeries s = ReadSoundingTable(lines);
        // The cycle's station stands where the configuration says, whatever
        // the table's heading: the configured place and name win.
        s.station.reset();
        // With the station cleared, take compares station_ with itself, so a cycle table never
        // counts as a move.
        return take(s);
    } catch (const SoundingReadError& e) {
        return std::string("таблица ионозонда не прочитана: ") + e.what();
    }
}

std::optional<std::string> TodaysSoundings::openFile(const std::string& path) {
    try {
        // A file that names its own station may replace the kept day and station; read failures
        // come back as the exception's text.
        return take(ReadSoundingFile(path));
    } catch (const SoundingReadError& e) {
        return std::string(e.what());
    }
}

EffectiveSunspot TodaysSoundings::fit(InProcessIonosphere& model) const {
    // The fit reads the clock at the moment of the call, not when the soundings arrived.
    return FitEffectiveSunspot(station_, soundings_, clock_(), model);
}

TodayPlan PlanToday(const TodaysSoundings& soundings, bool ticked, PathRequest& request,
                    InProcessIonosphere* model) {
    TodayPlan plan;
    plan.ticked = ticked;
    // The copy is taken before any change to request, so median keeps the typed request even when
    // handRz12 is overwritten below.
    plan.median = request;
    if (!ticked) return plan;
    // The checks run in a fixed order (date, model, fit), and the first one that fails sets note
    // and leaves request untouched.
    if (!CorrectionAppliesTo(request.year, request.month, request.day, soundings.now())) {
        plan.note = "текущие данные не применяются: прогноз не на сегодня и не на завтра (UT)";
        return plan;
    }
    if (!model) {
        plan.note = "текущие данные не применяются: нет модели в процессе программы";
        return plan;
    }
    plan.effective = soundings.fit(*model);
    if (!plan.effective.rz12) {
        plan.note = "текущие данные не применяются: " + plan.effective.note;
        return plan;
    }
    // This is the only place the caller's request is changed, and it happens only when every check
    // passed.
    request.handRz12 = *plan.effective.rz12;
    plan.corrected = true;
    return plan;
}

TodayLayers TodayLayersOf(const TodayPlan& plan, const TodaysSoundings& soundings,
                          const PathIonosphere& path, const std::string& modelLine,
                          const std::optional<std::array<double, 25>>& medianMuf) {
    TodayLayers layers;
    if (!plan.ticked) return layers;
    // Measured MUFs are laid on whenever the box is ticked, whether or not the forecast was
    // corrected.
    layers.measured = MeasuredPathMufs(path, soundings.station(), soundings.soundings());
    if (plan.corrected) {
        layers.medianMuf = medianMuf;
        layers.modelLine = CorrectedModelLine(modelLine, plan.effective);
        char rms[64];
        // The RMS of foF2 is printed with two decimals; 64 bytes hold the text for any ordinary
        // value.
        std::snprintf(rms, sizeof rms, "; СКО foF2 %.2f МГц", plan.effective.rmsMHz);
        layers.correctionNote = "Прогноз исправлен: " + EffectiveSunspotText(plan.effective) + rms;
    } else {
        layers.modelLine = modelLine + "; " + plan.note;
        layers.correctionNote = plan.note;
    }
    return layers;
}

SoundingStation CycleStationFromSettings(const std::string& settingsFile) {
    // Moscow, where the IPG ionosonde sounds; foF2 varies little over the
    // tens of kilometres a city's coordinates may miss by.
    SoundingStation s{"Москва", 55.75, 37.62};
    const IniFile ini = IniFile::Load(settingsFile);
    const std::string name = ini.read("Inet", "IonosondeStation");
    if (!name.empty()) s.name = name;
    const auto lat = ParseNumberText(ini.read("Inet", "IonosondeLat"));
    const auto lon = ParseNumberText(ini.read("Inet", "IonosondeLon"));
    // Both coordinates must parse and lie within ±90 and ±180, or both keep the default. For
    // example, a latitude of 95 leaves 55.75/37.62 in place even when the longitude is valid.
    if (lat && lon && std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180)
        s.latDeg = *lat, s.lonDeg = *lon;
    return s;
}

}  // namespace zorvanta
