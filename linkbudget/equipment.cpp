/*
 * Lookups over the equipment lists of equipment.h: the working-frequency check, the gain text and
 * emission class of a list item, the noise-level range check, the NoiseLevel rules for a site
 * click or a typed level, and the S-meter table text. An index outside a list gives nothing rather
 * than throwing.
 */
#include "linkbudget/equipment.h"

#include "geometry/number_text.h"

namespace zorvanta {

// An exact text match, so "14" is listed but "14.0" or "14,0" is not.
bool IsListedFrequency(std::string_view text) {
    for (const char* f : kWorkingFrequencies)
        if (text == f) return true;
    return false;
}

std::optional<std::string> AntennaGain(int itemIndex) {
    // Index -1 (a typed text) and the transmitting list's 14th, empty item both fall outside the
    // 13 entries and give nothing.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(kAntennas.size())) return std::nullopt;
    return std::string(kAntennas[static_cast<size_t>(itemIndex)].gain);
}

std::optional<EmissionClass> EmissionByIndex(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(kEmissionClasses.size()))
        return std::nullopt;
    return kEmissionClasses[static_cast<size_t>(itemIndex)];
}

bool NoiseLevelInRange(double level) {
    return level >= kLowestNoiseLevel && level <= kHighestNoiseLevel;
}

std::string NoiseLevel::siteChosen(int itemIndex) {
    // An index outside the list leaves the level as it was, and the returned text then shows that
    // unchanged level.
    if (itemIndex >= 0 && itemIndex < static_cast<int>(kSiteKinds.size()))
        urovPomeh_ = kSiteKinds[static_cast<size_t>(itemIndex)].level;
    return FloatToStrSep(urovPomeh_, '.');
}

void NoiseLevel::levelFieldChanged(std::string_view text, MessageSink& sink) {
    // Kept so a refused level can be put back: typing "5" after choosing a site restores that
    // site's level, while "-150" is taken.
    const double previous = urovPomeh_;
    urovPomeh_ = StrToFloatAny(text);
    if (urovPomeh_ >= 0) {
        sink.show(MessageKind::Error, kLevelMustBeNegative);
        urovPomeh_ = previous;
    }
}

std::string LevelsTableText() {
    // The S-meter scale: S9 is 50 µV on 50 Ω (−103.01 dBW), 6 dB per S unit
    // below S9 and 10-dB steps above it.
    static const char* const rows[] = {
        "-43,01\t5.00E-05\t93,98\t50000,000\tS9 + 60 дБ",
        "-53,01\t5.00E-06\t83,98\t15811,388\tS9 + 50 дБ",
        "-63,01\t5.00E-07\t73,98\t5000,000\tS9 + 40 дБ",
        "-73,01\t5.00E-08\t63,98\t1581,139\tS9 + 30 дБ",
        "-83,01\t5.00E-09\t53,98\t500,000\tS9 + 20 дБ",
        "-93,01\t5.00E-10\t43,98\t158,114\tS9 + 10 дБ",
        "-103,01\t5.00E-11\t33,98\t50,000\tS9",
        "-109,03\t1.25E-11\t27,96\t25,000\tS8",
        "-115,05\t3.13E-12\t21,94\t12,500\tS7",
        "-121,07\t7.81E-13\t15,92\t6,250\tS6",
        "-127,09\t1.95E-13\t9,90\t3,125\tS5",
        "-133,11\t4.88E-14\t3,88\t1,563\tS4",
        "-139,13\t1.22E-14\t-2,14\t0,781\tS3",
        "-145,15\t3.05E-15\t-8,16\t0,391\tS2",
        "-151,18\t7.63E-16\t-14,10\t0,195\tS1",
    };
    // Lines end in CR LF, columns are split by tabs, and most values are written with decimal
    // commas.
    std::string text = "S дбВатт\tВт (50 Ом)\tдБмкВ\tмкВ\tS Meter\r\n";
    text += "------------------------------------------------------------\r\n";
    for (const char* r : rows) text += std::string(r) + "\r\n";
    return text;
}

}  // namespace zorvanta
