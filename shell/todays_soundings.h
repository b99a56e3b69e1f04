#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forecast/soundings.h"
#include "forecast/todays_correction.h"

namespace zorvanta {

class InProcessIonosphere;

// The soundings of the last 24 hours the window keeps across download
// cycles and restarts (in a small CSV file of the program's data place),
// and what they make of a forecast.
class TodaysSoundings {
  public:
    // `storePath`: the kept day's file, read now; `cycleStation`: where the
    // station the download cycle fetches stands (the configuration's).
    TodaysSoundings(std::string storePath, SoundingStation cycleStation,
                    std::function<DateTime()> clock);

    // A table of the download cycle. The reason when it cannot be read; the
    // soundings kept so far stay then.
    std::optional<std::string> addCycleTable(const std::vector<std::string>& lines);
    // A table or CSV the operator opened: its own station replaces the kept
    // day when it names another place. The reason when it cannot be read.
    std::optional<std::string> openFile(const std::string& path);

    const SoundingStation& station() const { return station_; }
    const std::vector<Sounding>& soundings() const { return soundings_; }
    DateTime now() const { return clock_(); }
    // The UT clock the kept day and the fit read (the manual's pictures fix it).
    void setClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }
    // Why the kept file could not be read or written ("" when it could).
    const std::string& storeProblem() const { return storeProblem_; }

    // The effective sunspot number of the kept day, now.
    EffectiveSunspot fit(InProcessIonosphere& model) const;

  private:
    std::optional<std::string> take(const SoundingSeries& series);

    std::string storePath_;
    SoundingStation station_;
    std::function<DateTime()> clock_;
    std::vector<Sounding> soundings_;
    std::string storeProblem_;
};

// What "Текущие данные" makes of one forecast request.
struct TodayPlan {
    bool ticked = false;     // "Текущие данные" was ticked
    bool corrected = false;  // the request runs on the effective number
    EffectiveSunspot effective;
    PathRequest median;  // the request as typed: the monthly median
    std::string note;    // why a ticked box did not correct ("" when it did)
};

// Sets request.handRz12 to the effective number when the box is ticked, the
// date is today or tomorrow (UT) and the soundings give one; `model` is the
// model's code in this process (null: no correction).
TodayPlan PlanToday(const TodaysSoundings& soundings, bool ticked, PathRequest& request,
                    InProcessIonosphere* model);

// What the window lays on the forecast: the measured MUF at the soundings,
// the median beside a corrected forecast, the model line that says so.
TodayLayers TodayLayersOf(const TodayPlan& plan, const TodaysSoundings& soundings,
                          const PathIonosphere& path, const std::string& modelLine,
                          const std::optional<std::array<double, 25>>& medianMuf);

// The station of the cycle's table from [Inet] of the settings file
// (IonosondeStation, IonosondeLat, IonosondeLon); the IPG station in Moscow
// by default.
SoundingStation CycleStationFromSettings(const std::string& settingsFile);

}  // namespace zorvanta
