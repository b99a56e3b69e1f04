#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/forecast_options.h"
#include "forecast/soundings.h"
#include "geometry/number_text.h"
#include "planner/inprocess_ionosphere.h"
#include "tests/common/run_command.h"

using namespace zorvanta;

namespace {

using zorvanta::test_support::CommandRun;

// The command speaks the language of the locale of messages. The tests here
// read its Russian texts whatever locale they are run in; those of the
// English set their own locale on the command line. No locale needs to be
// generated: the command picks its catalogue itself.
const bool kRussianLocale = setenv("LC_ALL", "ru_RU.UTF-8", 1) == 0;

CommandRun forecast(const std::string& args) {
    return zorvanta::test_support::RunCommand(std::string(FORECAST_EXE) + " " + args + " 2>&1");
}

// Whatever model level the program folder has (full maps or the built-in
// one), a forecast must come out physically sane.
void expectSane(const nlohmann::json& j) {
    ASSERT_EQ(j["hours"].size(), 25u);
    for (const auto& h : j["hours"]) {
        EXPECT_GT(h["muf"].get<double>(), 2.0);
        EXPECT_LT(h["muf"].get<double>(), 40.0);
        EXPECT_GT(h["foF2"].get<double>(), 0.5);
    }
    for (const auto& p : j["points"]) EXPECT_TRUE(std::isfinite(p["snr_db"].get<double>()));
    EXPECT_FALSE(j["model"].get<std::string>().empty());
}

// The P.1240 basic MUF written out here from the Recommendation, to check the
// program's MUF on whatever ionosphere the model gave.
double basicMuf(double fH, double d, double foF2, double foE, double m3000) {
    if (foE == 0) foE = 0.001;
    const double x = std::max(foF2 / foE, 2.0);
    const double b =
        (m3000 - 0.124) + (m3000 * m3000 - 4) * (0.0215 + 0.005 * std::sin(7.854 / x - 1.9635));
    const double dmax =
        4780 + (12610 + 2140 / std::pow(x, 2) - 49720 / std::pow(x, 4) + 688900 / std::pow(x, 6)) *
                   (1 / b - 0.303);
    auto c = [](double z) {
        return 0.74 - 0.591 * z - 0.424 * z * z - 0.090 * std::pow(z, 3) + 0.088 * std::pow(z, 4) +
               0.181 * std::pow(z, 5) + 0.096 * std::pow(z, 6);
    };
    return (1 + c(1 - 2 * d / dmax) / c(1 - 6000 / dmax) * (b - 1)) * foF2 +
           (1 - d / dmax) * fH / 2;
}

}  // namespace

TEST(ForecastCommand, HelpDescribesTheOptions) {
    const CommandRun r = forecast("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt :
         {"--tx", "--rx", "--date", "--freq", "--mode", "--site", "--noise", "--rz12", "--format",
          "--bands", "--area", "--hour", "--step", "--long-path", "--dx"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(ForecastCommand, DefaultPathAsJson) {
    const CommandRun r = forecast("--date 2026-12-12 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    // Geometry from tests/forecast/pinned/link_budget.py (the sphere formulas
    // written out independently): bearings 126.02° and 312.71°, shown as the
    // window shows them, 126 and 313; midpoint 53.571° N 41.943° E.
    EXPECT_EQ(j["distance_km"], 711);
    EXPECT_EQ(j["hops"], 1);
    EXPECT_EQ(j["hop_km"], 711);
    EXPECT_EQ(j["azimuth_tx_deg"], 126);
    EXPECT_EQ(j["azimuth_rx_deg"], 313);
    ASSERT_EQ(j["control_points"].size(), 1u);
    EXPECT_EQ(j["control_points"][0]["lat"], 53.571);
    EXPECT_EQ(j["control_points"][0]["lon"], 41.943);
    expectSane(j);
    // Whatever the model level, each hour's MUFs follow from its layers: the
    // P.1240 MUF for 711 km with fH = 1.3 MHz (mean whole latitude 53°), the
    // E MUF foE · sec φ with sec φ = 3.127237 (E hop of 711 km at 110 km).
    for (const auto& h : j["hours"]) {
        const double foF2 = h["foF2"], foE = h["foE"], m3000 = h["m3000f2"], muf = h["muf"];
        EXPECT_NEAR(muf, basicMuf(1.3, 711, foF2, foE, m3000), 0.005) << h["ut"];
        EXPECT_NEAR(h["emuf"].get<double>(), foE * 3.127237, 0.003) << h["ut"];
        EXPECT_NEAR(h["owf"].get<double>(), 0.85 * muf, 0.002) << h["ut"];
    }
    EXPECT_TRUE(j["usable"].get<bool>());  // at 3.5 MHz in December over 711 km
    EXPECT_EQ(j["intervals"].size(), 1u);
    EXPECT_EQ(j["points"].size(), 25u);
    EXPECT_FALSE(j["hours"][0]["emuf"].is_null());
    EXPECT_EQ(j["muf_line"].get<std::string>().rfind("Максимальная МПЧ = ", 0), 0u);
    EXPECT_NE(j["recommendation"].get<std::string>().find("Рекомендации по ведению связи."),
              std::string::npos);
}

TEST(ForecastCommand, LongPathAndImpossibleFrequency) {
    CommandRun r =
        forecast("--date 2026-06-21 --rx 13:45,100:30 --freq 14 --mode SSB --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    // Moscow to 13°45′ N 100°30′ E: 7061 km, three hops of 2353.67 km; the
    // control points half a hop from each end (independent script as above).
    EXPECT_EQ(j["distance_km"], 7061);
    EXPECT_EQ(j["hops"], 3);
    EXPECT_EQ(j["hop_km"], 2353.67);
    EXPECT_EQ(j["azimuth_tx_deg"], 105);  // 104.9°
    EXPECT_EQ(j["azimuth_rx_deg"], 326);  // 325.7°
    ASSERT_EQ(j["control_points"].size(), 2u);
    EXPECT_EQ(j["control_points"][0]["lat"], 22.4);
    EXPECT_EQ(j["control_points"][0]["lon"], 94.078);
    EXPECT_EQ(j["control_points"][1]["lat"], 51.601);
    EXPECT_EQ(j["control_points"][1]["lon"], 54.187);
    // The hour's MUF is the lower of the two points' P.1240 MUFs over one hop
    // (fH = 1.1 MHz for the mean whole latitude 34°); the layers reported
    // are those of the point that gave it.
    for (const auto& h : j["hours"]) {
        const double foF2 = h["foF2"], foE = h["foE"], m3000 = h["m3000f2"], muf = h["muf"];
        EXPECT_NEAR(muf, basicMuf(1.1, 7061.0 / 3, foF2, foE, m3000), 0.005) << h["ut"];
    }
    EXPECT_TRUE(j["hours"][0]["emuf"].is_null());
    expectSane(j);

    r = forecast("--date 2026-12-12 --freq 28.3 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["usable"].get<bool>());
    EXPECT_NE(j["muf_line"].get<std::string>().find("невозможна!"), std::string::npos);
}

// The default path the other way round: 40030 − 711 km, the bearings turned
// by 180° (306° and 133°, from a separate script), labelled in every report.
TEST(ForecastCommand, LongPathIsLabelledInEveryReport) {
    CommandRun r = forecast("--date 2026-12-12 --freq 7.0 --long-path --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["long_path"], true);
    EXPECT_EQ(j["distance_km"], 39319);
    EXPECT_EQ(j["hops"], 14);
    EXPECT_EQ(j["azimuth_tx_deg"], 306);
    EXPECT_EQ(j["azimuth_rx_deg"], 133);
    r = forecast("--date 2026-12-12 --freq 7.0 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)["long_path"], false);

    r = forecast("--date 2026-12-12 --freq 7.0 --long-path");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("39319 км (длинный путь)"), std::string::npos) << r.out;

    r = forecast("--date 2026-12-12 --bands --long-path --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["long_path"], true);
    EXPECT_EQ(j["distance_km"], 39319);
    r = forecast("--date 2026-12-12 --bands --long-path");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("(длинный путь)"), std::string::npos) << r.out;
}

TEST(ForecastCommand, TextReport) {
    const CommandRun r = forecast("--date 2026-12-12 --call UA3AAA --country Россия");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("МПЧ F2"), std::string::npos);
    EXPECT_NE(r.out.find("Время связи, UT"), std::string::npos);
}

// The report and the JSON give the bearings as the window shows them, whole
// degrees: the four cardinal directions from a point on the equator (due
// east used to read 91°).
TEST(ForecastCommand, CardinalBearingsFromTheEquator) {
    struct Case {
        const char* rx;
        int toCorrespondent, toTransmitter;
    };
    const Case cases[] = {
        {"10,0", 0, 180}, {"0,10", 90, 270}, {"-10,0", 180, 0}, {"0,-10", 270, 90}};
    for (const Case& c : cases) {
        const std::string args = std::string("--date 2026-12-12 --tx 0,0 --rx ") + c.rx;
        const CommandRun json = forecast(args + " --format json");
        ASSERT_EQ(json.status, 0) << json.out;
        const auto j = nlohmann::json::parse(json.out);
        EXPECT_EQ(j["azimuth_tx_deg"], c.toCorrespondent) << c.rx;
        EXPECT_EQ(j["azimuth_rx_deg"], c.toTransmitter) << c.rx;
        const CommandRun text = forecast(args);
        ASSERT_EQ(text.status, 0) << text.out;
        const std::string line = "азимут на корреспондента " + std::to_string(c.toCorrespondent) +
                                 "°, на передатчик " + std::to_string(c.toTransmitter) + "°";
        EXPECT_NE(text.out.find(line), std::string::npos) << c.rx << "\n" << text.out;
    }
}

namespace {

// The characters of a UTF-8 line, one string each, to read a table by its
// columns on the screen.
std::vector<std::string> screenColumns(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

bool isDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

}  // namespace

// A dash that stands for "no value" sits in the column where the other
// rows have the last digit of their number, in the hour table of the
// forecast (no E MUF over 3000 km) and in the band table (above the MUF).
TEST(ForecastCommand, DashesStandUnderTheUnits) {
    int dashes = 0;
    for (const char* args : {"--date 2026-12-12", "--date 2026-12-12 --rx 40:00,-74:00"}) {
        const CommandRun r = forecast(args);
        ASSERT_EQ(r.status, 0) << r.out;
        std::istringstream lines(r.out);
        int hours = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto c = screenColumns(line);
            // "  00   3.15  0.47     2.753     4.47   3.80   1.48    44": the
            // E MUF ends in column 50, before the angle's blank and 5 columns.
            if (c.size() != 56 || c[0] != " " || !isDigit(c[2]) || !isDigit(c[3])) continue;
            ++hours;
            EXPECT_TRUE(isDigit(c[49]) || c[49] == "—") << args << "\n" << line;
            dashes += c[49] == "—";
        }
        EXPECT_EQ(hours, 25) << args;
    }
    EXPECT_EQ(dashes, 25);  // the long path's hours

    const CommandRun bands = forecast("--bands --date 2026-12-12");
    ASSERT_EQ(bands.status, 0) << bands.out;
    std::istringstream lines(bands.out);
    int rows = 0, bandDashes = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" м ") == std::string::npos) continue;
        ++rows;
        // Name and frequency fill 16 columns, then a cell of 5 per hour:
        // the percentage in 4, then the star where the S/N is met.
        const auto c = screenColumns(line);
        ASSERT_EQ(c.size(), 16u + 24 * 5) << line;
        for (size_t h = 0; h < 24; ++h) {
            const size_t units = 16 + 5 * h + 3;
            EXPECT_TRUE(isDigit(c[units]) || c[units] == "—") << h << "\n" << line;
            EXPECT_TRUE(c[units + 1] == "*" || c[units + 1] == " ") << h << "\n" << line;
            bandDashes += c[units] == "—";
        }
    }
    EXPECT_EQ(rows, 8);
    EXPECT_GT(bandDashes, 0);  // in December the upper bands close
}

// A station typed as a call sign stands at its country's point, and the
// JSON names both countries in Russian.
TEST(ForecastCommand, StationsByCallSign) {
    CommandRun r = forecast("--date 2026-12-12 --tx-call UA3ABC --rx-call VK2XYZ --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["tx_country"], "Россия, Москва");
    EXPECT_EQ(j["rx_country"], "Австралия, Новый Южный Уэльс");
    // Moscow (55.75° N 37.62° E) to Sydney (33.87° S 151.21° E): 14496 km
    // by the haversine on the 6371-km sphere, initial bearing 92.93°
    // (worked separately).
    EXPECT_NEAR(j["distance_km"].get<double>(), 14496, 1);
    EXPECT_EQ(j["azimuth_tx_deg"], 93);

    struct Case {
        const char* args;
        nlohmann::json tx, rx;
    };
    const Case cases[] = {
        {"--rx-call K", nullptr, "США"},
        {"--rx-call r3", nullptr, "Европейская Россия"},
        {"--rx-call W1AW --country Канада", nullptr, "Канада"},
        {"--country Australia", nullptr, "Австралия"},  // English becomes Russian
        {"--tx-call G4ABC", "Англия", nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        r = forecast(std::string("--date 2026-12-12 --format json ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.out;
        j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["tx_country"], c.tx) << c.args;
        EXPECT_EQ(j["rx_country"], c.rx) << c.args;
    }
    r = forecast("--rx-call QQQ");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("«QQQ» не найден"), std::string::npos) << r.out;
}

// Without options the command computes what the window shows at its first
// start: telegraphy (150 Hz, 20 dB), the T2FD antenna's own 0 dB at both
// ends, 0.1 kW, reliability 0.8, an industrial site. It used to take a
// 3000-Hz channel and 48 dB, which no link reaches: reliability 0.01 in
// every cell of the band table even at 10 kW.
TEST(ForecastCommand, DefaultsAreTheWindowsFirstStart) {
    RecordingSink sink;
    const auto p = ParseCommandLine({}, EncodeDate(2026, 12, 12), sink);
    ASSERT_TRUE(p.command) << p.error;
    const FormTexts& f = p.command->form;
    EXPECT_EQ(f.PolosaPropusk, "150");
    EXPECT_EQ(f.TreburmSign_Schum, "20");
    EXPECT_EQ(f.Gprd, "0");
    EXPECT_EQ(f.Gprm, "0");
    EXPECT_EQ(f.PowePrd, "0.1");
    EXPECT_EQ(f.NadevnSw, "0.8");
    EXPECT_EQ(f.FrabVal, "3.5");
    EXPECT_EQ(f.UrovPomeh, -140.42);  // "Индустриальный район"

    const CommandRun help = forecast("--help");
    EXPECT_NE(help.out.find("(150, класс CW)"), std::string::npos);
    EXPECT_NE(help.out.find("(20, класс CW)"), std::string::npos);
    EXPECT_NE(help.out.find("то, что окно показывает при первом запуске"), std::string::npos);

    const CommandRun bands = forecast("--bands --date 2026-12-12 --power 10000 --format json");
    ASSERT_EQ(bands.status, 0) << bands.out;
    const auto j = nlohmann::json::parse(bands.out);
    EXPECT_EQ(j["bandwidth_hz"], 150);
    EXPECT_EQ(j["required_snr_db"], 20);
    double best = 0;
    for (const auto& band : j["bands"])
        for (const auto& cell : band["hours"])
            if (cell["usable"].get<bool>())
                best = std::max(best, cell["reliability"].get<double>());
    EXPECT_GT(best, 0.5);
}

TEST(ForecastCommand, RefusedInputsExitWithTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--freq 5.0", "Введите рабочую частоту!"},  {"--power 0", "--power"},
        {"--noise 0", "должно быть отрицательным."}, {"--tx 95,37", "широта"},
        {"--date 2026-02-30", "неверная дата"},      {"--mode AM", "класс излучения"},
        {"--bogus 1", "неизвестный параметр"},
    };
    for (const auto& [args, text] : cases) {
        const CommandRun r = forecast(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find(text), std::string::npos) << args << "\n" << r.out;
    }
}

TEST(CommandLine, Coordinates) {
    struct Case {
        const char* text;
        const char* texts;  // degrees/minutes, or nullptr when refused
    };
    const Case cases[] = {
        {"55:32", "55/32"},
        {"-33:30", "-33/30"},  // the degrees' sign is the whole value's
        {"-24:47", "-24/47"},
        {"-0:30", "-0/30"},
        {"\xE2\x88\x92"
         "0:30",
         "-0/30"},
        {"-33.5", "-33/30"},
        {"-0.75", "-0/45"},
        {"55.53", "55/31.8"},
        {"0", "0/0"},
        {"55:61", nullptr},
        {"55:-5", nullptr},
        {"55.5:10", nullptr},
        {"abc", nullptr},
        {"nan", nullptr},
        {"inf", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string d, m;
        const bool ok = CoordinateToTexts(c.text, d, m);
        if (!c.texts) {
            EXPECT_FALSE(ok) << c.text;
            continue;
        }
        ASSERT_TRUE(ok) << c.text;
        EXPECT_EQ(d + "/" + m, c.texts) << c.text;
    }
}

// Numeric options are read strictly: one finite number in range, or exit 2
// with a message that names the option.
TEST(ForecastCommand, StrictNumericOptions) {
    const char* cases[] = {
        "--reliability NaN", "--reliability nan", "--reliability inf",  "--reliability 1",
        "--reliability 0",   "--reliability 1.5", "--reliability ''",   "--power 1e30",
        "--power -1",        "--power inf",       "--power 0x10",       "--bandwidth 1e309",
        "--bandwidth 0",     "--bandwidth -5",    "--bandwidth 3000Hz", "--snr 1e999",
        "--snr abc",         "--snr ''",          "--gtx 100",          "--grx NaN",
        "--rz12 -1",         "--rz12 401",        "--rz12 abc",         "--noise NaN",
        "--tx 95,37",        "--rx 51,181",       "--rx -0:75,10",
    };
    for (const char* args : cases) {
        const CommandRun r = forecast(std::string("--date 2026-12-12 ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_FALSE(r.out.empty()) << args;
    }
    // Accepted values in the strict notation reach the forecast as numbers.
    RecordingSink sink;
    auto p = ParseCommandLine({"--power", "1e3", "--bandwidth", "2.7E3", "--reliability", "0,9"},
                              EncodeDate(2026, 12, 12), sink);
    ASSERT_TRUE(p.command) << p.error;
    EXPECT_EQ(p.command->form.PowePrd, "1000");
    EXPECT_EQ(p.command->form.PolosaPropusk, "2700");
    EXPECT_EQ(p.command->form.NadevnSw, "0.9");
}

// The window's fields and the command's option give the same position.
TEST(ForecastCommand, SouthernWesternCorrespondent) {
    const CommandRun r = forecast("--date 2026-12-12 --rx -24:47,-47:45 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    // Moscow 55°32′ N 37°35′ E to 24°47′ S 47°45′ W: an independent haversine
    // on the 6371 km sphere gives 11 381 km.
    const double la1 = (55 + 32 / 60.0) * M_PI / 180, lo1 = (37 + 35 / 60.0) * M_PI / 180;
    const double la2 = -(24 + 47 / 60.0) * M_PI / 180, lo2 = -(47 + 45 / 60.0) * M_PI / 180;
    const double h = std::pow(std::sin((la2 - la1) / 2), 2) +
                     std::cos(la1) * std::cos(la2) * std::pow(std::sin((lo2 - lo1) / 2), 2);
    const double km = 2 * 6371 * std::asin(std::sqrt(h));
    EXPECT_NEAR(j["distance_km"].get<double>(), km, 1.0);
    ASSERT_EQ(j["control_points"].size(), 2u);
    EXPECT_LT(j["control_points"][0]["lat"].get<double>(), 0);  // the correspondent's end is south
    EXPECT_LT(j["control_points"][0]["lon"].get<double>(), 0);  // and west
}

// Two forecasts at once share DATA/: each must get its own path's ionosphere.
TEST(ForecastCommand, ConcurrentRunsDoNotMix) {
    const std::string a = "--date 2026-12-12 --rx 51:28,45:54 --format json",
                      b = "--date 2026-12-12 --rx -33:52,151:12 --format json";
    const CommandRun soloA = forecast(a), soloB = forecast(b);
    ASSERT_EQ(soloA.status, 0) << soloA.out;
    ASSERT_EQ(soloB.status, 0) << soloB.out;
    for (int round = 0; round < 4; ++round) {
        const std::string cmd = "(" + std::string(FORECAST_EXE) + " " + a + " > /tmp/zv-a-" +
                                std::to_string(getpid()) + " & " + FORECAST_EXE + " " + b +
                                " > /tmp/zv-b-" + std::to_string(getpid()) + " & " + FORECAST_EXE +
                                " " + a + " > /tmp/zv-c-" + std::to_string(getpid()) + "; wait)";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto slurp = [](const std::string& path) {
            std::ifstream f(path);
            std::stringstream ss;
            ss << f.rdbuf();
            std::remove(path.c_str());
            return ss.str();
        };
        const std::string pid = std::to_string(getpid());
        EXPECT_EQ(slurp("/tmp/zv-a-" + pid), soloA.out) << "round " << round;
        EXPECT_EQ(slurp("/tmp/zv-b-" + pid), soloB.out) << "round " << round;
        EXPECT_EQ(slurp("/tmp/zv-c-" + pid), soloA.out) << "round " << round;
    }
}

// A date the model's indices do not cover is the operator's input: exit 2
// with the model's reason.
TEST(ForecastCommand, DateOutsideEveryIndexIsRefusedWithTheReason) {
    const CommandRun r = forecast("--date 2099-06-15");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("8D7A7700. Ошибка расчета!\nПричина: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("солнечного цикла"), std::string::npos) << r.out;
}

TEST(CommandLine, ModeSiteAndDefaults) {
    RecordingSink sink;
    auto p = ParseCommandLine({"--mode", "BPSK31", "--site", "5", "--rz12", "85"},
                              EncodeDate(2026, 12, 12) + 0.5, sink);
    ASSERT_TRUE(p.command) << p.error;
    EXPECT_EQ(p.command->form.PolosaPropusk, "50");
    EXPECT_EQ(p.command->form.TreburmSign_Schum, "20");
    EXPECT_EQ(p.command->form.UrovPomeh, -169.0);
    EXPECT_FALSE(p.command->form.rbIRI);
    EXPECT_EQ(p.command->form.iriRz12, "85");
    EXPECT_EQ(p.command->form.DateSw1, EncodeDate(2026, 12, 12));
    p = ParseCommandLine({}, EncodeDate(2026, 12, 12), sink);
    EXPECT_EQ(p.command->form.UrovPomeh, -140.42);  // the site the form shows
    EXPECT_EQ(p.command->form.FrabVal, "3.5");
}

namespace {

// Runs the command with arguments that are passed as they are, bytes and all.
CommandRun forecastArgv(const std::string& exe, const std::vector<std::string>& args) {
    std::string cmd = "'" + exe + "'";
    for (const std::string& a : args) {
        std::string quoted = "'";
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " " + quoted + "'";
    }
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

}  // namespace

// A byte that is not UTF-8 in any option: either the option is refused
// (exit 2) or the report is valid JSON; never an abort.
TEST(ForecastCommand, InvalidUtf8InAnyOptionGivesJsonOrRefusal) {
    const char* options[] = {"--tx",          "--rx",    "--date",  "--freq",      "--power",
                             "--gtx",         "--grx",   "--mode",  "--bandwidth", "--snr",
                             "--reliability", "--site",  "--noise", "--rz12",      "--call",
                             "--country",     "--format"};
    const std::string values[] = {"1\xff", "\xc3", "\xe0\x80\x80", "\xed\xa0\x80"};
    for (const char* opt : options)
        for (const std::string& value : values) {
            const CommandRun r = forecastArgv(
                FORECAST_EXE, {"--date", "2026-12-12", "--format", "json", opt, value});
            ASSERT_TRUE(r.status == 0 || r.status == 2) << opt << " status " << r.status << "\n"
                                                        << r.out;
            if (r.status == 0) {
                nlohmann::json j;
                ASSERT_NO_THROW(j = nlohmann::json::parse(r.out)) << opt;
                EXPECT_EQ(j["hours"].size(), 25u) << opt;
            }
        }
    // The call sign and country are free texts: the forecast runs and the
    // report carries them with the broken byte replaced.
    const CommandRun r = forecastArgv(FORECAST_EXE, {"--date", "2026-12-12", "--format", "json",
                                                     "--call", "UA\xff", "--snr", "1\xff"});
    EXPECT_TRUE(r.status == 0 || r.status == 2) << r.out;
}

namespace {

// A program folder of its own at `dir`: the command, its libraries and the
// database, an empty DATA/ for the test's model.
void copyProgramFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path exe = FORECAST_EXE;
    fs::remove_all(dir);
    fs::create_directories(dir / "DATA");
    for (const auto& e : fs::directory_iterator(exe.parent_path()))
        if (e.is_regular_file() && (e.path() == exe || e.path().extension() == ".so" ||
                                    e.path().filename() == "dbPrognoz.sqlite"))
            fs::copy_file(e.path(), dir / e.path().filename());
}

}  // namespace

// A program folder whose DATA cannot take the model's input file: the
// command says why and ends with status 1, not with an abort.
TEST(ForecastCommand, UnwritableProgramFolderExitsWithOne) {
    namespace fs = std::filesystem;
    const fs::path exe = FORECAST_EXE;
    const fs::path dir = fs::temp_directory_path() / ("zorvanta-ro-" + std::to_string(getpid()));
    copyProgramFolder(dir);
    fs::copy_file(exe.parent_path() / "DATA/tarvex", dir / "DATA/tarvex");
    // Read-only for an ordinary user; a directory in the file's place stops
    // even root from writing it.
    fs::create_directory(dir / "DATA/INP.txt");
    fs::permissions(dir / "DATA", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec);
    const CommandRun r =
        forecastArgv((dir / exe.filename()).string(), {"--date", "2026-12-12", "--format", "json"});
    fs::permissions(dir / "DATA", fs::perms::owner_all);
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find("terminate"), std::string::npos) << r.out;
}

TEST(ForecastCommand, BandsEqualTheForecastOfEachBand) {
    // A path with two control points and southern-western coordinates.
    const std::string path = "--date 2026-12-12 --rx -34:36,-58:23 --snr 10";
    const CommandRun r = forecast("--bands --format json " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    const double freqs[] = {3.6, 7.0, 10.1, 14, 18, 21.2, 24.8, 28.2};
    const char* texts[] = {"3.6", "7.0", "10.1", "14", "18", "21.2", "24.8", "28.2"};
    ASSERT_EQ(j["bands"].size(), 8u);
    int compared = 0;
    for (size_t b = 0; b < 8; ++b) {
        const auto& band = j["bands"][b];
        EXPECT_EQ(band["freq"].get<double>(), freqs[b]);
        ASSERT_EQ(band["hours"].size(), 24u);
        const CommandRun one =
            forecast(std::string("--format json --freq ") + texts[b] + " " + path);
        ASSERT_EQ(one.status, 0) << one.out;
        const auto f = nlohmann::json::parse(one.out);
        for (int h = 0; h < 24; ++h) {
            const auto& cell = band["hours"][static_cast<size_t>(h)];
            EXPECT_EQ(cell["ut"], h);
            EXPECT_NEAR(cell["muf"].get<double>(),
                        f["hours"][static_cast<size_t>(h)]["muf"].get<double>(), 0.01);
            char time[8];
            std::snprintf(time, sizeof time, "%02d:00", h);
            const nlohmann::json* point = nullptr;
            for (const auto& p : f["points"])
                if (p["time"] == time) point = &p;
            EXPECT_EQ(cell["usable"].get<bool>(), point != nullptr) << texts[b] << " " << time;
            if (!point || !cell["usable"].get<bool>()) {
                EXPECT_TRUE(cell["snr_db"].is_null());
                continue;
            }
            // The forecast's point carries the S/N as its table text: 2
            // decimals, at most 4 significant digits (−172.8 for −172.77).
            const double shown = (*point)["snr_db"].get<double>();
            EXPECT_NEAR(cell["snr_db"].get<double>(), shown,
                        std::fabs(shown) >= 100 ? 0.051 : 0.011);
            EXPECT_NEAR(cell["reliability"].get<double>(), (*point)["reliability"].get<double>(),
                        0.011);
            EXPECT_EQ(cell["meets"].get<bool>(), (*point)["snr_db"].get<double>() >= 10);
            ++compared;
        }
    }
    EXPECT_GT(compared, 10);

    const CommandRun text = forecast("--bands " + path);
    ASSERT_EQ(text.status, 0) << text.out;
    for (const char* band : {"80 м", "40 м", "30 м", "20 м", "17 м", "15 м", "12 м", "10 м", "МПЧ"})
        EXPECT_NE(text.out.find(band), std::string::npos) << band;
}

TEST(ForecastCommand, AreaAsJsonCsvAndText) {
    const std::string area = "--area --hour 12 --step 30 --freq 14 --date 2026-06-21";
    CommandRun r = forecast(area + " --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["area"]["step_deg"], 30);
    EXPECT_EQ(j["area"]["hour"], 12);
    ASSERT_EQ(j["area"]["cells"].size(), 72u);
    int usable = 0;
    for (const auto& c : j["area"]["cells"]) {
        EXPECT_LE(std::fabs(c["lat"].get<double>()), 75);
        if (c["usable"].get<bool>()) {
            ++usable;
            EXPECT_GE(c["reliability"].get<double>(), 0.01);
            EXPECT_LE(c["reliability"].get<double>(), 0.99);
        } else {
            EXPECT_TRUE(c["reliability"].is_null());
        }
    }
    EXPECT_GT(usable, 0);  // 14 MHz at a June noon reaches somewhere

    r = forecast(area + " --format csv");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "lat,lon,reliability,snr_db,usable");
    int rows = 0;
    while (std::getline(lines, line)) ++rows;
    EXPECT_EQ(rows, 72);

    r = forecast(area);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Карта покрытия"), std::string::npos);
}

// Every country from the own station at one hour, the best first; each
// country's best band is its most reliable one, and the long path applies.
TEST(ForecastCommand, DxListAsJsonAndText) {
    const std::string dx = "--dx --hour 12 --date 2026-06-21 --snr 10";
    CommandRun r = forecast(dx + " --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["hour"], 12);
    EXPECT_EQ(j["long_path"], false);
    ASSERT_EQ(j["dx"].size(), 346u);
    double previous = 2;
    int withBand = 0;
    for (const auto& e : j["dx"]) {
        for (const char* key : {"prefix", "country", "continent", "lat", "lon", "distance_km",
                                "bearing_deg", "best_band_mhz", "bands"})
            ASSERT_TRUE(e.contains(key)) << key;
        ASSERT_EQ(e["bands"].size(), 8u);
        double best = -1, ofBestBand = -1;
        for (const auto& b : e["bands"]) {
            EXPECT_EQ(b["usable"].get<bool>(), !b["reliability"].is_null());
            if (!b["usable"].get<bool>()) continue;
            best = std::max(best, b["reliability"].get<double>());
            if (b["freq"] == e["best_band_mhz"]) ofBestBand = b["reliability"];
        }
        if (best < 0) {
            EXPECT_TRUE(e["best_band_mhz"].is_null()) << e["prefix"];
        } else {
            // The reliabilities are rounded: the best band's is the highest shown.
            ++withBand;
            EXPECT_EQ(ofBestBand, best) << e["prefix"];
        }
        EXPECT_LE(best, previous) << e["prefix"];  // sorted by the best reliability
        previous = best;
    }
    EXPECT_GT(withBand, 100);  // a June noon on 20 m reaches most of the world

    r = forecast(dx + " --long-path --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["long_path"], true);
    for (const auto& e : j["dx"])
        if (!e["distance_km"].is_null()) EXPECT_GT(e["distance_km"].get<double>(), 20000);

    r = forecast(dx);
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* text : {"DX сейчас", "Префикс", "80 м", "10 м", "Лучший", "Австралия"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(ForecastCommand, PlannerOptionsAreStrict) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bands --freq 14", "--freq не нужен"},
        {"--bands --area --hour 3", "не совместимы"},
        {"--dx --bands", "не совместимы"},
        {"--dx --freq 14", "--freq не нужен"},
        {"--dx --hour 24", "час UT"},
        {"--dx --step 5", "--area"},
        {"--dx --format csv", "csv"},
        {"--area", "--hour"},
        {"--area --hour 24", "час UT"},
        {"--area --hour 3.5", "час UT"},
        {"--area --hour 3 --step 0.1", "шаг сетки"},
        {"--area --hour 3 --step 31", "шаг сетки"},
        {"--hour 3", "--area"},
        {"--bands --step 5", "--area"},
        {"--bands --format csv", "csv"},
        {"--format xml", "text, json или csv"},
        {"--bands --power 0", "--power"},
        {"--area --hour 3 --freq 5.0", "Введите рабочую частоту!"},
        {"--bands --date 1900-01-15", "1958"},
    };
    for (const auto& [args, text] : cases) {
        const CommandRun r = forecast(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(text), std::string::npos) << args << "\n" << r.out;
    }
}

// A path of no length, a coordinate of three parts, an unknown short option
// and a noise level no site has are refused at the edge with exit 2 and a
// message that names what is wrong, in every mode of the command.
TEST(ForecastCommand, DegenerateInputsAreRefusedAtTheEdge) {
    const std::pair<const char*, const char*> cases[] = {
        // The own station put on the default correspondent.
        {"--tx 51:28,45:54 --format json", "в одной точке"},
        {"--tx 51:28,45:54 --bands", "в одной точке"},
        // One pole written with two longitudes is one point too.
        {"--tx 90,10 --rx 90,-120", "в одной точке"},
        {"--tx 55,5,37", "неверные координаты"},
        {"--rx 51:28,45:54,1", "неверные координаты"},
        {"-x", "неизвестный параметр -x"},
        {"--noise -1", "от -204 до -100"},
        {"--noise -99.9", "от -204 до -100"},
        {"--noise -204.1", "от -204 до -100"},
        {"--noise -1e300", "от -204 до -100"},
    };
    for (const auto& [args, text] : cases) {
        const CommandRun r = forecast(std::string("--date 2026-12-12 ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(text), std::string::npos) << args << "\n" << r.out;
    }
    // The ends of the noise range and a short path are taken; the coverage
    // map reads the own station only, wherever the correspondent is.
    for (const char* args : {"--noise -204", "--noise -100", "--tx 51:27,45:54",
                             "--tx 51:28,45:54 --area --hour 12 --step 30"}) {
        const CommandRun r = forecast(std::string("--date 2026-12-12 --format json ") + args);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    }
}

// Whatever comes from outside reaches standard error escaped: a terminal's
// command sequence or a byte that is not UTF-8 in an option.
TEST(ForecastCommand, ErrorsShowOptionsEscaped) {
    const CommandRun esc = forecastArgv(FORECAST_EXE, {"--tx", "\x1b]0;pwned\x07\x1b[2J"});
    EXPECT_EQ(esc.status, 2);
    EXPECT_EQ(esc.out.find('\x1b'), std::string::npos) << esc.out;
    EXPECT_EQ(esc.out.find('\x07'), std::string::npos) << esc.out;
    EXPECT_NE(esc.out.find("\\x1B]0;pwned\\x07\\x1B[2J"), std::string::npos) << esc.out;
    const CommandRun bytes = forecastArgv(FORECAST_EXE, {"--mode", "A\xff\xc3"});
    EXPECT_EQ(bytes.status, 2);
    EXPECT_NE(bytes.out.find("A\\xFF\\xC3"), std::string::npos) << bytes.out;
    // Cyrillic passes as it is.
    const CommandRun word = forecastArgv(FORECAST_EXE, {"--mode", "АМ"});
    EXPECT_NE(word.out.find("«АМ»"), std::string::npos) << word.out;
}

// The model's reason line is the model's text: escaped too.
TEST(ForecastCommand, ModelReasonIsShownEscaped) {
    namespace fs = std::filesystem;
    const fs::path exe = FORECAST_EXE;
    const fs::path dir = fs::temp_directory_path() / ("zorvanta-esc-" + std::to_string(getpid()));
    copyProgramFolder(dir);
    std::ofstream(dir / "DATA/tarvex")
        << "#!/bin/sh\nprintf '" << std::string(52, ' ')
        << "     -1\\nПричина: \\033[31mкрасная\\033[0m\\n' > fort.7\n";
    fs::permissions(dir / "DATA/tarvex", fs::perms::owner_all);
    const CommandRun r = forecastArgv((dir / exe.filename()).string(), {"--date", "2026-12-12"});
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\\x1B[31mкрасная\\x1B[0m"), std::string::npos) << r.out;
}

namespace {

// The soundings the model of the program folder would make at Moscow at a
// hand sunspot number, at the whole hours of the last day: a file for
// --soundings. Returns the time of the last one.
std::string writeModelSoundings(const std::string& path, double rz12, DateTime now) {
    InProcessIonosphere model(std::string(ZORVANTA_PROGDIR) + "DATA");
    std::ofstream out(path);
    out << "# station 55.47 37.31 Москва\n";
    const DateTime lastHour = std::floor(now * 24) / 24;
    std::string last;
    for (int k = 23; k >= 0; --k) {
        const DateTime t = lastHour - k / 24.0;
        const DateTime day = std::floor(t + 1e-9);
        const CivilDate d = DecodeDate(day);
        const int hour = static_cast<int>(std::lround((t - day) * 24)) % 24;
        char dd[4];
        std::snprintf(dd, sizeof dd, "%02d", d.day);
        InProcessIonosphere::Hours h;
        model.hours({55.47, 37.31, static_cast<std::uint16_t>(d.year),
                     static_cast<std::uint16_t>(d.month), dd, false, FloatToStrSep(rz12, '.')},
                    hour, hour, h);
        const TIonoHour& v = h.table[static_cast<size_t>(hour)];
        last = UtTimeText(day + hour / 24.0);
        out << last << "," << v.foF2 << "," << v.M3000F2 << "\n";
    }
    return last;
}

std::string isoDate(DateTime d) {
    return UtTimeText(d).substr(0, 10);
}

// The command run under the given locale variables ("LANG=C", "LC_ALL=…"),
// every other locale variable removed.
CommandRun forecastIn(const std::string& locale, const std::string& args,
                      const std::string& exe = FORECAST_EXE) {
    return zorvanta::test_support::RunCommand("env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE " +
                                              locale + " '" + exe + "' " + args + " 2>&1");
}

bool hasCyrillic(const std::string& text) {
    // U+0400…U+04FF are the UTF-8 lead bytes 0xD0…0xD3.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xD0 && b <= 0xD3;
    });
}

}  // namespace

// Today's soundings: the effective number and what it came from in the
// JSON; the forecast equals one with that number given by --rz12, and
// `rz12` stays the model's own.
TEST(ForecastCommand, SoundingsCorrectTodaysForecast) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("zorvanta-soundings-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const DateTime now = NowUT();
    const std::string file = dir + "/today.csv";
    const std::string last = writeModelSoundings(file, 40, now);
    const std::string today = "--date " + isoDate(now) + " --format json";

    const CommandRun plain = forecast(today);
    const CommandRun corrected = forecast(today + " --soundings " + file);
    ASSERT_EQ(corrected.status, 0) << corrected.out;
    const auto j = nlohmann::json::parse(corrected.out);
    const auto p = nlohmann::json::parse(plain.out);
    ASSERT_TRUE(j["rz12_effective"].is_number()) << j["soundings_note"];
    const double effective = j["rz12_effective"].get<double>();
    EXPECT_NEAR(effective, 40, 3);
    EXPECT_TRUE(j["rz12_effective_applied"].get<bool>());
    EXPECT_EQ(j["soundings_used"], 24);
    EXPECT_EQ(j["soundings_last_utc"], last);
    EXPECT_LT(j["soundings_rms_mhz"].get<double>(), 0.05);
    EXPECT_EQ(j["rz12"], p["rz12"]);
    EXPECT_NE(j["model"].get<std::string>().find("эффективное число Вольфа"), std::string::npos);
    EXPECT_NE(j["model"].get<std::string>().find("Москва"), std::string::npos);
    // Of today's soundings (those of the forecast's UT date) each has its MUF.
    size_t todays = 0;
    for (int k = 0; k < 24; ++k)
        if (std::floor(std::floor(now * 24) / 24 - k / 24.0 + 1e-9) == std::floor(now)) ++todays;
    EXPECT_EQ(j["mufs_measured"].size(), todays);
    for (const auto& m : j["mufs_measured"]) {
        EXPECT_EQ(m["time"].get<std::string>().substr(0, 10), isoDate(now));
        EXPECT_GT(m["mhz"].get<double>(), 2);
    }
    const CommandRun byHand = forecast(today + " --rz12 " + FloatToStrSep(effective, '.'));
    const auto h = nlohmann::json::parse(byHand.out);
    EXPECT_EQ(j["hours"], h["hours"]);
    EXPECT_EQ(j["intervals"], h["intervals"]);

    // Another date: the number is reported, the forecast is the median's.
    const std::string nextWeek = "--date " + isoDate(now + 7) + " --format json";
    const auto later = nlohmann::json::parse(forecast(nextWeek + " --soundings " + file).out);
    EXPECT_FALSE(later["rz12_effective_applied"].get<bool>());
    EXPECT_NE(later["soundings_note"].get<std::string>().find("сегодняшней и завтрашней"),
              std::string::npos);
    EXPECT_EQ(later["hours"], nlohmann::json::parse(forecast(nextWeek).out)["hours"]);

    // A file that cannot be read, or soundings beside a hand number: refused.
    std::ofstream(dir + "/broken.csv") << "# station 55 37\n2024-12-05T10:00Z,шесть\n";
    for (const std::string& args :
         {today + " --soundings " + dir + "/broken.csv", today + " --soundings " + dir + "/none",
          today + " --rz12 50 --soundings " + file, "--bands --soundings " + file}) {
        SCOPED_TRACE(args);
        const CommandRun r = forecast(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("zorvanta-forecast: "), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(dir);
}

// English for every locale but Russian, C and POSIX included (where
// gettext itself would keep the Russian msgids).
TEST(ForecastCommandLanguage, HelpFollowsTheLocale) {
    ASSERT_TRUE(kRussianLocale);
    struct Case {
        const char* locale;
        bool english;
    };
    const Case cases[] = {
        {"LANG=en_US.UTF-8", true},
        {"LANG=C", true},
        {"LANG=C.UTF-8", true},
        {"", true},  // no locale at all
        {"LANG=de_DE.UTF-8", true},
        {"LANG=ru_RU.UTF-8", false},
        {"LANG=ru_UA.UTF-8", false},
        {"LANG=en_US.UTF-8 LC_MESSAGES=ru_RU.UTF-8", false},
        {"LANG=ru_RU.UTF-8 LC_ALL=C", true},
    };
    for (const Case& c : cases) {
        const CommandRun r = forecastIn(c.locale, "--help");
        EXPECT_EQ(r.status, 0) << c.locale;
        if (c.english) {
            EXPECT_EQ(r.out.rfind("zorvanta-forecast — long-term forecast", 0), 0u) << c.locale;
            EXPECT_NE(r.out.find("Usage: zorvanta-forecast [options]"), std::string::npos);
            EXPECT_NE(r.out.find("--freq MHz"), std::string::npos) << c.locale;
            EXPECT_FALSE(hasCyrillic(r.out)) << c.locale << "\n" << r.out;
        } else {
            EXPECT_NE(r.out.find("Использование: zorvanta-forecast [параметры]"), std::string::npos)
                << c.locale;
        }
    }
}

// The command installed as a link in another folder (as /usr/bin links into
// /usr/lib/zorvanta) finds its catalogue beside the program, not the link.
TEST(ForecastCommandLanguage, LinkedCommandFindsItsCatalogue) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zorvanta-bin-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink(FORECAST_EXE, dir / "zorvanta-forecast");
    const CommandRun r =
        forecastIn("LANG=en_US.UTF-8", "--help", (dir / "zorvanta-forecast").string());
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: zorvanta-forecast [options]"), std::string::npos) << r.out;
}

// A program folder without its catalogue speaks Russian throughout, not a
// mixture, and says why.
TEST(ForecastCommandLanguage, MissingCatalogueFallsBackToRussian) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("zorvanta-nolocale-" + std::to_string(getpid()));
    copyProgramFolder(dir);
    const CommandRun r =
        forecastIn("LANG=C", "--help", (dir / fs::path(FORECAST_EXE).filename()).string());
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("английский каталог сообщений не прочитан"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("locale/en/LC_MESSAGES/zorvanta.mo"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Использование: zorvanta-forecast [параметры]"), std::string::npos);
}

// Refusals of the options and of the form's checks, in English under C and
// in Russian under ru; the exit status is the same.
TEST(ForecastCommandLanguage, RefusalsFollowTheLocale) {
    struct Case {
        const char* args;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"--power abc",
         "wrong value “abc” of the option --power: a number of kW above 0 and at most 10000 needed",
         "неверное значение «abc» у параметра --power: нужно число кВт больше 0 и не более 10000"},
        {"--tx 95,10", "latitude outside ±90°: “95,10”", "широта вне пределов ±90°: «95,10»"},
        {"--bogus", "unknown option --bogus", "неизвестный параметр --bogus"},
        {"--noise -250", "wrong noise level “-250”: a number of dBW/Hz from -204 to -100 needed",
         "неверный уровень помех «-250»: нужно число дБВт/Гц от -204 до -100"},
        {"--noise 5", "The man-made noise level\nmust be negative.",
         "Значение уровня индустриальных помех\nдолжно быть отрицательным."},
        // The form's checks, printed by the command: the forecast, and the
        // planner's own road.
        {"--freq 44", "Enter the working frequency!\nAllowed frequencies, MHz: 3.5 3.6",
         "Введите рабочую частоту!\nДопустимые частоты, МГц: 3.5 3.6"},
        {"--bands --rx 55:32,37:35",
         "The own transmitter and the correspondent are at one point: change the "
         "correspondent's coordinates!",
         "Свой передатчик и корреспондент в одной точке: измените координаты корреспондента!"},
    };
    for (const Case& c : cases) {
        const CommandRun en = forecastIn("LANG=C", std::string("--date 2026-12-12 ") + c.args);
        const CommandRun ru =
            forecastIn("LANG=ru_RU.UTF-8", std::string("--date 2026-12-12 ") + c.args);
        EXPECT_EQ(en.status, 2) << c.args;
        EXPECT_EQ(ru.status, 2) << c.args;
        EXPECT_NE(en.out.find(c.english), std::string::npos) << c.args << "\n" << en.out;
        EXPECT_FALSE(hasCyrillic(en.out)) << c.args << "\n" << en.out;
        EXPECT_NE(ru.out.find(c.russian), std::string::npos) << c.args << "\n" << ru.out;
    }
}

// The text report in English, decimals with a point; in Russian, with the
// comma of the workstation.
TEST(ForecastCommandLanguage, TextReportFollowsTheLocale) {
    const std::string args = "--date 2026-12-12 --call UA3AAA --country Россия";
    const CommandRun en = forecastIn("LANG=en_US.UTF-8", args);
    ASSERT_EQ(en.status, 0) << en.out;
    for (const char* text :
         {"Path 711 km, hops 1, bearing to the correspondent 126°, to the transmitter 313°\n",
          "Control point: 53.57°, 41.94°\n", "MUF F2", "Time, UT",
          "Maximum MUF = ", "Recommendations for the link.", "Model: "})
        EXPECT_NE(en.out.find(text), std::string::npos) << text << "\n" << en.out;
    EXPECT_FALSE(hasCyrillic(en.out)) << en.out;

    const CommandRun ru = forecastIn("LANG=ru_RU.UTF-8", args);
    ASSERT_EQ(ru.status, 0) << ru.out;
    EXPECT_NE(ru.out.find("Трасса 711 км, скачков 1"), std::string::npos) << ru.out;
    EXPECT_NE(ru.out.find("Рекомендации по ведению связи."), std::string::npos);
    // The MUF line's number: 12,71 in Russian, 12.71 in English (the
    // reliabilities of the table likewise).
    const auto mufOf = [](const std::string& out, const std::string& prefix) {
        const size_t at = out.find(prefix);
        return at == std::string::npos ? std::string() : out.substr(at + prefix.size(), 5);
    };
    const std::string mufEn = mufOf(en.out, "Maximum MUF = "),
                      mufRu = mufOf(ru.out, "Максимальная МПЧ = ");
    ASSERT_EQ(mufEn.size(), 5u);
    EXPECT_EQ(mufEn[2], '.') << mufEn;
    EXPECT_EQ(mufRu[2], ',') << mufRu;
    EXPECT_EQ(mufEn.substr(0, 2) + mufEn.substr(3), mufRu.substr(0, 2) + mufRu.substr(3));
}

// The band overview and the coverage map in English as well.
TEST(ForecastCommandLanguage, PlannerReportsFollowTheLocale) {
    for (const char* args :
         {"--date 2026-12-12 --bands", "--date 2026-12-12 --area --hour 12 --step 30"}) {
        const CommandRun en = forecastIn("LANG=C", args);
        ASSERT_EQ(en.status, 0) << args << "\n" << en.out;
        EXPECT_FALSE(hasCyrillic(en.out)) << args << "\n" << en.out;
    }
    const CommandRun bands = forecastIn("LANG=C", "--date 2026-12-12 --bands");
    EXPECT_NE(bands.out.find("\n80 m       3.6  "), std::string::npos) << bands.out;
    EXPECT_NE(bands.out.find("\nMUF, MHz        "), std::string::npos) << bands.out;
}

// JSON and CSV are data: the same bytes in every locale, texts inside
// included (the MUF line, the recommendation, the model line stay Russian).
TEST(ForecastCommandLanguage, DataIsTheSameInEveryLocale) {
    for (const char* args :
         {"--date 2026-12-12 --format json", "--date 2026-12-12 --freq 28.3 --format json",
          "--date 2026-12-12 --bands --format json",
          "--date 2026-12-12 --area --hour 12 --step 30 --format csv"}) {
        const CommandRun en = forecastIn("LANG=en_US.UTF-8", args);
        const CommandRun ru = forecastIn("LANG=ru_RU.UTF-8", args);
        ASSERT_EQ(en.status, 0) << args << "\n" << en.out;
        EXPECT_EQ(en.out, ru.out) << args;
    }
    const auto j =
        nlohmann::json::parse(forecastIn("LANG=C", "--date 2026-12-12 --format json").out);
    EXPECT_EQ(j["muf_line"].get<std::string>().rfind("Максимальная МПЧ = ", 0), 0u);
    EXPECT_NE(j["muf_line"].get<std::string>().find(','), std::string::npos);  // 12,71
}
