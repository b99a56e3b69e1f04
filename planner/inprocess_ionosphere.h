#pragma once

#include <string>
#include <vector>

#include "forecast/path_forecast.h"
#include "model/ionosphere.h"

namespace zorvanta {

// The model program's own computation, run in this process on the month's
// maps loaded once: the numbers the model program would have written into
// fort.7, without a process or a file. Several threads may ask at once.
// How a model line of the model's code run in this process begins.
inline constexpr const char* kInProcessModelPrefix = "В процессе программы. ";

class InProcessIonosphere final : public IonosphereSource {
  public:
    // dataDir: the model's DATA folder (maps, indices, field, tarvex.ini).
    explicit InProcessIonosphere(const std::string& dataDir);
    // Each file from the first of the folders that holds it, as the model
    // program takes them (the user's folder, then the installed DATA/).
    explicit InProcessIonosphere(const std::vector<std::string>& dataDirs);

    // Keeps the parsed data files in `folder` for the next process.
    void setNumberCache(const std::string& folder) { data_.setNumberCache(folder); }

    // As the model program answers: the request goes through the text of
    // INP.txt and the answer through the text of fort.7, both in memory,
    // so the table, the dip, the sunspot number and the report are those of
    // a run of the program. 0 on success, 1 with state.failureReason.
    int IRI_2007(const ModelRequestTexts& request, IonoTable& table, ModelRunState& state) override;

    // Only the hours asked for, the rest left zero; the state as a run of
    // the program leaves it but for the report (Memo1), and its model line
    // says the model answered in this process.
    int hours(const ModelRequestTexts& request, int firstHour, int lastHour, IonoTable& table,
              ModelRunState& state) override;

    // Only what the link budget reads, for the UT hours firstHour…lastHour
    // (the other records stay zero): the same request road, the numbers
    // rounded as fort.7 carries them. Faster than IRI_2007 by the report it
    // does not write.
    struct Hours {
        IonoTable table{};
        double DipOtr = 0, Rz12Model = 0;
        std::string modelLine;  // the model and index, as line 2 of fort.7 names them
    };
    struct Refusal {
        std::string reason;         // "" when the hours were computed
        bool inputRefused = false;  // the request itself (its date) was refused
    };
    Refusal hours(const ModelRequestTexts& request, int firstHour, int lastHour, Hours& out);

  private:
    model::ModelData data_;
};

}  // namespace zorvanta
