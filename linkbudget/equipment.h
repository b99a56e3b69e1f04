#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/message_sink.h"

namespace zorvanta {

// The amateur-band working frequencies the forecast accepts, exactly as listed.
inline constexpr std::array<const char*, 17> kWorkingFrequencies = {
    "3.5",  "3.6",  "3.7",  "7.0",  "7.1",  "10.1", "14",   "18",  "21",
    "21.1", "21.2", "21.3", "21.4", "24.8", "28.1", "28.2", "28.3"};
bool IsListedFrequency(std::string_view text);

struct Antenna {
    const char* name;
    const char* gain;  // dB, as the gain field shows it
};
// The antenna lists, in list order; the transmitting list has a 14th, empty item.
inline constexpr std::array<Antenna, 13> kAntennas = {{
    {"T2FD 2х13", "0"},
    {"G5RV", "2"},
    {"Диполь", "2"},
    {"W3DZZ", "3"},
    {"GP", "3"},
    {"АШ 5м", "2"},
    {"YAGI 3 эл", "5"},
    {"YAGI 5 эл", "8"},
    {"YAGI 7 эл", "10"},
    {"2хКвадрат", "7"},
    {"Робинзон", "6"},
    {"VН", "6"},
    {"АБВ 150м", "-3"},
}};
// Gain text for a list item; nothing for the empty item or a typed text (index -1).
std::optional<std::string> AntennaGain(int itemIndex);

struct EmissionClass {
    const char* name;
    const char* bandwidth;    // Hz
    const char* requiredSnr;  // dB
    const char* shortName;    // for the command line
};
inline constexpr std::array<EmissionClass, 6> kEmissionClasses = {{
    {"Телеграф (CW)", "150", "20", "CW"},
    {"Телефон (SSB)", "2700", "30", "SSB"},
    {"Телетайп (RTTY)", "500", "25", "RTTY"},
    {"BPSK-31", "50", "20", "BPSK31"},
    {"BPSK-63", "100", "25", "BPSK63"},
    {"BPSK-125", "200", "25", "BPSK125"},
}};
// Nothing for the seventh, empty item or no selection.
std::optional<EmissionClass> EmissionByIndex(int itemIndex);

struct SiteKind {
    const char* name;
    double level;  // man-made noise, dBW/Hz at 3 MHz
};
// Items 1-4 are the ITU-R P.372 city, residential, rural and quiet rural
// curves at 3 MHz written as power density (noise factor − 204 dB).
inline constexpr std::array<SiteKind, 6> kSiteKinds = {{
    {"Большое количество помех", -135.0},
    {"Индустриальный район", -140.42},
    {"Жилой район", -144.72},
    {"Сельская местность", -150.0},
    {"Отдаленная местность", -163.62},
    {"Тихое (спокойное)", -169.0},
}};

// The range of a man-made noise level a forecast takes, dBW/Hz at 3 MHz.
// Below −204 dBW/Hz lies kT0 at 290 K, a noise factor of 0 dB: no antenna
// at HF picks up less (the galactic and atmospheric noise alone are tens of
// dB above it). Above −100 dBW/Hz is a noise factor over 100 dB, beyond the
// strongest atmospheric noise of ITU-R P.372 at 3 MHz and 35 dB above the
// noisiest site of the list: a typing slip («-1», «-14»), not a site.
inline constexpr double kLowestNoiseLevel = -204;
inline constexpr double kHighestNoiseLevel = -100;
bool NoiseLevelInRange(double level);

// The man-made noise level in effect (UrovPomeh) and the rules that set it.
class NoiseLevel {
  public:
    double UrovPomeh() const { return urovPomeh_; }

    // Click on the site-kind list (-1: nothing selected). Returns the text the
    // level field gets; the caller then runs levelFieldChanged with it.
    std::string siteChosen(int itemIndex);

    // The level field's text changed. A level of 0 or more is refused with a
    // message and the previous level stays; the field keeps its text.
    void levelFieldChanged(std::string_view text, MessageSink& sink);

  private:
    double urovPomeh_ = 0;  // 0 until a site or a level is given
};

inline constexpr const char* kLevelMustBeNegative =
    "Значение уровня индустриальных помех\r\nдолжно быть отрицательным.";
// The refusal of a level outside the range, before a forecast.
inline constexpr const char* kLevelOutOfRange =
    "Введите уровень индустриальных помех: число от -204 до -100 дБВт/Гц!";

// Title and text of the balloon with the S-meter levels table.
inline constexpr const char* kLevelsTableTitle = "Таблица уровней помех (сигналов)";
std::string LevelsTableText();

}  // namespace zorvanta
