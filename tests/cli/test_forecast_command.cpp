#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/forecast_options.h"

using namespace zorvanta;

namespace {

struct CommandRun {
    int status;
    std::string out;
};

CommandRun forecast(const std::string& args) {
    const std::string cmd = std::string(FORECAST_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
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

}  // namespace

TEST(ForecastCommand, HelpDescribesTheOptions) {
    const CommandRun r = forecast("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt :
         {"--tx", "--rx", "--date", "--freq", "--mode", "--site", "--noise", "--rz12", "--format"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(ForecastCommand, DefaultPathAsJson) {
    const CommandRun r = forecast("--date 2026-12-12 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["distance_km"], 711);
    EXPECT_EQ(j["hops"], 1);
    EXPECT_EQ(j["control_points"].size(), 1u);
    expectSane(j);
    EXPECT_TRUE(j["usable"].get<bool>());  // 3.5 MHz in December over 711 km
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
    EXPECT_GT(j["distance_km"].get<double>(), 6000);
    EXPECT_EQ(j["hops"], 3);
    EXPECT_EQ(j["control_points"].size(), 2u);
    EXPECT_TRUE(j["hours"][0]["emuf"].is_null());
    expectSane(j);

    r = forecast("--date 2026-12-12 --freq 28.3 --format json");
    ASSERT_EQ(r.status, 0) << r.out;
    j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["usable"].get<bool>());
    EXPECT_NE(j["muf_line"].get<std::string>().find("невозможна!"), std::string::npos);
}

TEST(ForecastCommand, TextReport) {
    const CommandRun r = forecast("--date 2026-12-12 --call UA3AAA --country Россия");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("МПЧ F2"), std::string::npos);
    EXPECT_NE(r.out.find("Время связи, UT"), std::string::npos);
}

TEST(ForecastCommand, RefusedInputsExitWithTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--freq 5.0", "Введите рабочую частоту!"},  {"--power 0", "Введите мощность передатчика!"},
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
    std::string d, m;
    ASSERT_TRUE(CoordinateToTexts("55:32", d, m));
    EXPECT_EQ(d + "/" + m, "55/32");
    ASSERT_TRUE(CoordinateToTexts("-33:30", d, m));
    EXPECT_EQ(d + "/" + m, "-33/-30");  // the form adds minutes to signed degrees
    ASSERT_TRUE(CoordinateToTexts("-33.5", d, m));
    EXPECT_EQ(d + "/" + m, "-33.5/0");
    EXPECT_FALSE(CoordinateToTexts("55:61", d, m));
    EXPECT_FALSE(CoordinateToTexts("55.5:10", d, m));
    EXPECT_FALSE(CoordinateToTexts("abc", d, m));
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
