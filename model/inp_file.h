#pragma once

#include <optional>
#include <string>

namespace zorvanta::model {

// The six lines the workstation writes: latitude, longitude, year, month·100
// + day, the sunspot-number choice (0 = the model's own, -1 = hand entry)
// and the hand-entered Rz12.
struct ModelRequest {
    double latitudeDeg = 0;
    double longitudeDeg = 0;  // east positive
    int year = 0;
    int month = 0;
    int day = 0;
    std::optional<double> handRz12;  // set when the operator typed the number
};

struct InpParse {
    std::optional<ModelRequest> request;
    std::string reason;  // why the input was refused, Russian, one line
};

// Parses the text of INP.txt; never throws.
InpParse ParseInp(const std::string& text);

}  // namespace zorvanta::model
