#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/igrf.h"
#include "model/inp_file.h"
#include "model/number_cache.h"
#include "model/numerical_maps.h"
#include "model/solar_index.h"

namespace zorvanta::model {

// Which foF2 maps: the full URSI-88 or CCIR maps, or the built-in compact model.
enum class FoF2Maps { Ursi, Ccir, Compact };

// The model's data files, loaded once per run (maps by month on demand).
// Each file is taken from the first folder that holds it: the working
// folder, then the installed DATA/ beside the program. Every reader may be
// called from several threads at once: the in-process callers share one
// ModelData between their workers.
class ModelData {
  public:
    explicit ModelData(std::string dataDir);
    explicit ModelData(std::vector<std::string> dataDirs);

    const std::vector<std::string>& dirs() const { return dirs_; }
    // Keeps the parsed numbers of the maps, the field and the indices in
    // binary files in `folder` for the next process (see NumberCache).
    void setNumberCache(const std::string& folder);
    // Path of a data file as it will be read.
    std::string file(const std::string& fileName) const;
    FoF2Maps foF2Maps() const { return maps_; }
    void setFoF2Maps(FoF2Maps maps) { maps_ = maps; }

    // Reads tarvex.ini ([Model] foF2Maps = URSI | CCIR | COMPACT); absent means URSI.
    void readSettings();

    const MonthMaps* month(int m, std::string& missing);
    const std::optional<MonthlyIndices>& indices();
    const std::optional<DailyFlux>& flux();
    const std::optional<MainField>& field();
    // The 365-day mean F10.7 of a day from apf107.dat, when the file holds it.
    std::optional<double> meanFlux(int year, int month, int day);

  private:
    std::mutex mutex_;
    std::vector<std::string> dirs_;
    std::unique_ptr<NumberCache> cache_;
    FoF2Maps maps_ = FoF2Maps::Ursi;
    std::map<int, MonthMaps> months_;
    std::optional<std::optional<MonthlyIndices>> indices_;
    std::optional<std::optional<DailyFlux>> flux_;
    std::optional<std::optional<MainField>> field_;
};

struct HourValues {
    double ut;
    double localTime;
    double zenith;
    double M3000F2;
    double foF2;
    double foE;
};

struct IonosphereResult {
    std::array<HourValues, 25> hours{};
    double dip = 0, modip = 0;
    double rz12 = 0, ig12 = 0;  // used (interpolated to the date)
    double flux = 0;            // Φ of foE
    std::string modelLine;      // which maps produced the numbers
    std::string indexLine;      // where the index came from
};

struct IonosphereOutcome {
    std::optional<IonosphereResult> result;
    std::string reason;  // why no result, one line
};

// Monthly-median foF2, M(3000)F2 and foE at the point for UT 0 … 24 h, or
// only for the hours firstHour … lastHour (the others stay zero; each hour
// is computed on its own, so its numbers do not depend on the span).
IonosphereOutcome ComputeIonosphere(const ModelRequest& request, ModelData& data, int firstHour = 0,
                                    int lastHour = 24);

}  // namespace zorvanta::model
