#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "forecast/model_exchange.h"
#include "model/igrf.h"
#include "model/inp_file.h"
#include "model/solar_index.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

const fs::path kSharedIri = fs::path(ZORVANTA_SHARED_DATA) / "iri";

// A private program folder with the real model program; the model's data
// files are copied in when asked for (never into the repo; the model
// follows no link).
class TarvexFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zorvanta-tx-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "DATA");
        fs::copy_file(TARVEX_EXE, root_ / "DATA" / "tarvex");
        // The libraries the model may need lie one folder up, as in the
        // program folder (which ones depends on the build type).
        for (const auto& e :
             fs::directory_iterator(fs::path(TARVEX_EXE).parent_path().parent_path()))
            if (e.path().extension() == ".so") fs::copy_file(e.path(), root_ / e.path().filename());
    }
    void TearDown() override { fs::remove_all(root_); }

    bool linkModelData() {
        if (!fs::exists(kSharedIri / "ccir11.asc")) return false;
        for (const auto& e : fs::directory_iterator(kSharedIri))
            if (e.path().extension() != ".md")
                fs::copy_file(e.path(), root_ / "DATA" / e.path().filename());
        return true;
    }
    void setMaps(const char* maps) {
        std::ofstream(root_ / "DATA" / "tarvex.ini") << "[Model]\nfoF2Maps = " << maps << "\n";
    }
    // Runs the model on raw INP.txt text; returns fort.7 and the exit status.
    std::pair<std::string, int> runRaw(const std::string& inp) {
        if (inp.empty())
            fs::remove(root_ / "DATA" / "INP.txt");
        else
            std::ofstream(root_ / "DATA" / "INP.txt", std::ios::binary) << inp;
        const std::string cmd = "cd '" + (root_ / "DATA").string() + "' && ./tarvex 2>/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream f(root_ / "DATA" / "fort.7", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return {s.str(), status};
    }

    fs::path root_;
};

}  // namespace

TEST_F(TarvexFolder, ReferenceValuesThroughTheExchange) {
    if (!linkModelData()) GTEST_SKIP() << "model data files not found in " << kSharedIri;
    struct Case {
        double lat, lon;
        int year, month;
        const char* maps;
        const char* handRz;  // nullptr: the model's own index
        double rz, dip;
        int ut;
        double m3000, foF2, foE;
    };
    const Case cases[] = {
        {55.75, 37.6, 2017, 1, "URSI", nullptr, 19.46, 71.091, 0, 2.9671, 2.6245, 0.3880},
        {55.75, 37.6, 2017, 1, "URSI", nullptr, 19.46, 71.091, 6, 3.3633, 3.5021, 1.3577},
        {55.75, 37.6, 2017, 1, "URSI", nullptr, 19.46, 71.091, 12, 3.5143, 4.4545, 1.9690},
        {0.0, -80.0, 2020, 7, "CCIR", "85", 85.00, 20.798, 0, 2.7392, 9.9472, 0.5685},
        {0.0, -80.0, 2020, 7, "CCIR", "85", 85.00, 20.798, 18, 2.3319, 9.5821, 3.4039},
        {-35.0, 150.0, 2017, 4, "URSI", nullptr, 17.36, -65.438, 6, 3.4047, 6.2673, 2.4392},
        {53.68, 41.96, 2026, 10, "URSI", nullptr, 82.74, 70.275, 12, 3.1104, 8.9557, 2.5978},
    };
    ModelExchange mx(root_.string());
    for (const Case& c : cases) {
        setMaps(c.maps);
        const ModelRequestTexts req{c.lat,
                                    c.lon,
                                    static_cast<std::uint16_t>(c.year),
                                    static_cast<std::uint16_t>(c.month),
                                    "15",
                                    c.handRz == nullptr,
                                    c.handRz ? c.handRz : ""};
        IonoTable table{};
        ModelRunState state;
        ASSERT_EQ(mx.IRI_2007(req, table, state), 0) << c.lat << "," << c.lon;
        const std::string where =
            std::to_string(c.lat) + "," + std::to_string(c.lon) + " UT " + std::to_string(c.ut);
        EXPECT_NEAR(state.Rz12Model, c.rz, 0.005) << where;
        EXPECT_NEAR(state.DipOtr, c.dip, 0.05) << where;
        const TIonoHour& h = table[static_cast<size_t>(c.ut)];
        EXPECT_NEAR(h.M3000F2, c.m3000, 0.005) << where;
        EXPECT_NEAR(h.foF2, c.foF2, 0.02) << where;
        EXPECT_NEAR(h.foE, c.foE, 0.02) << where;
        EXPECT_NE(state.modelLine.find(std::string(c.maps) == "URSI" ? "URSI-88" : "CCIR"),
                  std::string::npos);
    }
}

TEST_F(TarvexFolder, DaysBetweenMonthMiddlesBlendSmoothly) {
    if (!linkModelData()) GTEST_SKIP() << "model data files not found in " << kSharedIri;
    ModelExchange mx(root_.string());
    auto foF2Noon = [&](int month, const char* day) {
        IonoTable t{};
        ModelRunState s;
        EXPECT_EQ(
            mx.IRI_2007({50, 30, 2019, static_cast<std::uint16_t>(month), day, true, ""}, t, s), 0);
        return t[10].foF2;
    };
    const double mar15 = foF2Noon(3, "15"), apr15 = foF2Noon(4, "15");
    const double mar31 = foF2Noon(3, "31"), apr1 = foF2Noon(4, "01");
    // 31 March and 1 April lie between the two middles and next to each other.
    EXPECT_NEAR(mar31, apr1, std::fabs(apr15 - mar15) * 0.1 + 0.01);
    EXPECT_GT(std::fabs(mar31 - mar15), 0.0);
    EXPECT_LT(std::min(mar15, apr15) - 1e-9, mar31);
    EXPECT_LT(mar31, std::max(mar15, apr15) + 1e-9);
}

TEST_F(TarvexFolder, BadInputsGiveFailureMarkerAndReason) {
    const bool withData = linkModelData();
    struct Case {
        const char* what;
        std::string inp;
    };
    const Case cases[] = {
        {"no INP.txt", ""},
        {"empty", "\r\n"},
        {"three lines", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n"},
        {"letters", "abc\r\n 3.7E+0001\r\n2017\r\n115\r\n0\r\n0\r\n"},
        {"latitude 95", " 9.5E+0001\r\n 3.7E+0001\r\n2017\r\n115\r\n0\r\n0\r\n"},
        {"year 1900", " 5.5E+0001\r\n 3.7E+0001\r\n1900\r\n115\r\n0\r\n0\r\n"},
        {"day 32", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n132\r\n0\r\n0\r\n"},
        {"month 13", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n1315\r\n0\r\n0\r\n"},
        {"hand Rz12 not a number", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n115\r\n-1\r\nabc\r\n"},
        // Far outside an int: refused before any conversion.
        {"month and day 1e11", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n1e11\r\n0\r\n0\r\n"},
        {"month and day -1e11", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n-1e11\r\n0\r\n0\r\n"},
        {"year 1e30", " 5.5E+0001\r\n 3.7E+0001\r\n1e30\r\n115\r\n0\r\n0\r\n"},
        {"month and day 1232", " 5.5E+0001\r\n 3.7E+0001\r\n2017\r\n1232\r\n0\r\n0\r\n"},
    };
    for (const Case& c : cases) {
        const auto [fort7, status] = runRaw(c.inp);
        EXPECT_NE(status, 0) << c.what;
        IonoTable table{};
        ModelRunState state;
        EXPECT_EQ(ModelExchange::ReadFort7(fort7, table, state), 1) << c.what << "\n" << fort7;
        EXPECT_NE(fort7.find("Причина: "), std::string::npos) << c.what;
    }
    (void)withData;
}

TEST_F(TarvexFolder, WithoutDataFilesTheBuiltInModelAnswers) {
    // A fresh installation: no coefficient, index or field files at all.
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    ASSERT_EQ(mx.IRI_2007({53.5, 41.7, 2026, 12, "12", true, ""}, table, state), 0);
    EXPECT_NE(state.modelLine.find("встроенная компактная модель"), std::string::npos)
        << state.modelLine;
    // 12 December lies between the middles of November and December.
    EXPECT_NE(state.modelLine.find("ccir21.asc"), std::string::npos) << state.modelLine;
    EXPECT_NE(state.modelLine.find("встроенная модель солнечного цикла"), std::string::npos);
    EXPECT_GT(state.Rz12Model, 20);
    EXPECT_LT(state.Rz12Model, 150);
    EXPECT_GT(state.DipOtr, 60);
    EXPECT_LT(state.DipOtr, 80);
    for (const TIonoHour& h : table) {
        EXPECT_GT(h.foF2, 1.0);
        EXPECT_LT(h.foF2, 15.0);
        EXPECT_GT(h.M3000F2, 2.0);
        EXPECT_LT(h.M3000F2, 4.5);
        EXPECT_GT(h.foE, 0.2);
        EXPECT_LT(h.foE, 4.0);
    }
    // Winter noon is higher than winter midnight in Europe.
    EXPECT_GT(table[10].foF2, table[1].foF2);
}

TEST_F(TarvexFolder, CompactModelCanBeChosenAndStaysCloseToTheMaps) {
    if (!linkModelData()) GTEST_SKIP() << "model data files not found in " << kSharedIri;
    ModelExchange mx(root_.string());
    const ModelRequestTexts req{55.75, 37.6, 2017, 1, "15", true, ""};
    IonoTable maps{}, compact{};
    ModelRunState a, b;
    ASSERT_EQ(mx.IRI_2007(req, maps, a), 0);
    setMaps("COMPACT");
    ASSERT_EQ(mx.IRI_2007(req, compact, b), 0);
    EXPECT_EQ(b.modelLine.rfind("Модель: встроенная компактная модель;", 0), 0u) << b.modelLine;
    EXPECT_DOUBLE_EQ(a.Rz12Model, b.Rz12Model);  // same index file
    for (size_t h = 0; h < 25; ++h) {
        EXPECT_NEAR(compact[h].foF2, maps[h].foF2, 1.2) << h;
        EXPECT_NEAR(compact[h].M3000F2, maps[h].M3000F2, 0.25) << h;
        EXPECT_DOUBLE_EQ(compact[h].foE, maps[h].foE);
    }
}

TEST(ParseInp, AcceptsTheWorkstationsForms) {
    const auto p = model::ParseInp(
        "-3.35000000000000E+0001\r\n 1.51200000000000E+0002\r\n2017\r\n1010\r\n-1\r\n85\r\n");
    ASSERT_TRUE(p.request) << p.reason;
    EXPECT_DOUBLE_EQ(p.request->latitudeDeg, -33.5);
    EXPECT_EQ(p.request->month, 10);
    EXPECT_EQ(p.request->day, 10);
    EXPECT_DOUBLE_EQ(*p.request->handRz12, 85);
    const auto q = model::ParseInp("10\n20\n2024\n229\n0\n0\n");  // LF ends, leap day
    ASSERT_TRUE(q.request) << q.reason;
    EXPECT_FALSE(q.request->handRz12);
    EXPECT_FALSE(model::ParseInp("10\n20\n2023\n229\n0\n0\n").request);
}

// A forecast for a month after the index file (planning a year ahead) uses
// the built-in solar cycle and says so; a date no index covers is the
// caller's input fault (exit status 2) with its reason.
TEST_F(TarvexFolder, MonthsOutsideTheIndexFileUseTheBuiltInCycle) {
    // A small index file of our own: January 2020 … December 2021, with the
    // extra month at either end that the layout carries.
    std::ofstream f(root_ / "DATA" / "ig_rz.dat");
    f << "1,15,2022,\n1,2020,12,2021,\n";
    for (int i = 0; i < 26; ++i) f << "50.0,";
    f << "\n";
    for (int i = 0; i < 26; ++i) f << "40.0,";
    f << "\n";
    f.close();

    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    ASSERT_EQ(mx.IRI_2007({53.5, 41.7, 2021, 6, "15", true, ""}, table, state), 0)
        << state.failureReason;
    EXPECT_NE(state.modelLine.find("файл ig_rz.dat"), std::string::npos) << state.modelLine;
    EXPECT_DOUBLE_EQ(state.Rz12Model, 40.0 * 0.7);  // from 2014 on the file's Rz12 is scaled

    ASSERT_EQ(mx.IRI_2007({53.5, 41.7, 2023, 12, "15", true, ""}, table, state), 0)
        << state.failureReason;
    EXPECT_NE(state.modelLine.find("встроенный прогноз цикла"), std::string::npos)
        << state.modelLine;
    EXPECT_NE(state.modelLine.find("12.2019–01.2022"), std::string::npos) << state.modelLine;
    EXPECT_NE(state.Rz12Model, 28.0);

    const auto [fort7, status] = runRaw(" 5.5E+0001\r\n 3.7E+0001\r\n2099\r\n615\r\n0\r\n0\r\n");
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(fort7.find("Причина: дата вне встроенной модели солнечного цикла"), std::string::npos)
        << fort7;
    EXPECT_NE(fort7.find("01.2022"), std::string::npos) << fort7;
}

// Index and field files whose header counts are far outside an int: the
// model takes them as missing and answers with its built-in parts.
TEST_F(TarvexFolder, HugeHeaderValuesInDataFiles) {
    const fs::path data = root_ / "DATA";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
    };
    std::string values;
    for (int i = 0; i < 200; ++i) values += " 50.0";
    const Case cases[] = {
        {"ig_rz years 1e30", "ig_rz.dat", "1,1,2020\n1,1e30,12,2025\n" + values + "\n"},
        {"ig_rz months -1e11", "ig_rz.dat", "1,1,2020\n-1e11,2016,12,2017\n" + values + "\n"},
        {"ig_rz months 13", "ig_rz.dat", "1,1,2020\n13,2016,12,2017\n" + values + "\n"},
        {"SHC degree 1e30", "IGRF14.SHC", "1 1e30 2 1 3\n2020 2025\n1 0 -29000 -29000\n"},
        {"SHC order 1e11", "IGRF14.SHC", "1 2 2 1 3\n2020 2025\n1 1e11 -29000 -29000\n"},
    };
    for (const Case& c : cases) {
        std::ofstream(data / c.file, std::ios::binary) << c.text;
        if (std::string(c.file) == "ig_rz.dat")
            EXPECT_FALSE(model::ReadIgRz((data / c.file).string())) << c.what;
        else
            EXPECT_FALSE(model::MainField::ReadShc((data / c.file).string())) << c.what;
        ModelExchange mx(root_.string());
        IonoTable table{};
        ModelRunState state;
        EXPECT_EQ(mx.IRI_2007({53.5, 41.7, 2017, 1, "15", true, ""}, table, state), 0) << c.what;
        EXPECT_GT(table[12].foF2, 1.0) << c.what;
        fs::remove(data / c.file);
    }
    // A day line of apf107.dat with "9e9" in its three year columns.
    std::ofstream(data / "apf107.dat", std::ios::binary)
        << "9e9 1 1" << std::string(60, ' ') << "\n";
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    EXPECT_EQ(mx.IRI_2007({53.5, 41.7, 1958, 1, "01", true, ""}, table, state), 0);
}

namespace {
// An index file of our own for January 2020 … December 2021 (with the extra
// month at either end), every month with the same Rz12.
void writeIndexFile(const fs::path& path, double rz12) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path);
    f << "1,15,2022,\n1,2020,12,2021,\n";
    for (int i = 0; i < 26; ++i) f << "50.0,";
    f << "\n";
    for (int i = 0; i < 26; ++i) f << rz12 << ",";
    f << "\n";
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}
}  // namespace

// Installed: the model program stays in the read-only DATA/, the exchange
// runs in a folder of the user's (created on first use), and each data file
// is taken from that folder first, then from the program's own folder.
TEST_F(TarvexFolder, InstalledModelTakesTheUsersFilesFirstThenItsOwn) {
    const fs::path installed = root_ / "DATA", own = root_ / "home" / "zorvanta" / "DATA";
    writeIndexFile(installed / "ig_rz.dat", 40.0);
    ModelExchange mx(ModelPlaces{own.string(), (installed / "tarvex").string()});
    const ModelRequestTexts june2021{53.5, 41.7, 2021, 6, "15", true, ""};
    IonoTable table{};
    ModelRunState state;

    ASSERT_EQ(mx.IRI_2007(june2021, table, state), 0) << state.failureReason;
    EXPECT_DOUBLE_EQ(state.Rz12Model, 40.0 * 0.7);  // the installed file (scaled from 2014 on)
    EXPECT_EQ(filesIn(own), std::set<std::string>{"exchange.lock"});
    EXPECT_EQ(filesIn(installed), (std::set<std::string>{"ig_rz.dat", "tarvex"}));

    writeIndexFile(own / "ig_rz.dat", 60.0);
    ASSERT_EQ(mx.IRI_2007(june2021, table, state), 0) << state.failureReason;
    EXPECT_DOUBLE_EQ(state.Rz12Model, 60.0 * 0.7);  // the user's own file wins
}

// The model's folder may hold links and FIFOs under the names the model
// reads and writes: it follows no link, waits on no FIFO, writes fort.7
// as a new file and takes no data file over its size cap.
TEST_F(TarvexFolder, PlantedLinksFifosAndHugeFilesInTheFolder) {
    const fs::path data = root_ / "DATA";
    const std::string goodInp = " 5.5E+0001\r\n 3.7E+0001\r\n2026\r\n1212\r\n0\r\n0\r\n";
    std::ofstream(root_ / "victim.txt") << "precious";
    std::ofstream(root_ / "inp-elsewhere.txt", std::ios::binary) << goodInp;
    // Bounded by `timeout`: a model that waits on a FIFO is ended (status
    // 124) and fails the test instead of hanging it.
    auto run = [&] {
        const std::string cmd = "cd '" + data.string() + "' && timeout 10 ./tarvex 2>/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream f(data / "fort.7", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return std::make_pair(s.str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    };

    fs::create_symlink(root_ / "inp-elsewhere.txt", data / "INP.txt");
    auto [fort7, status] = run();
    EXPECT_NE(status, 0);
    EXPECT_NE(fort7.find("ссылка"), std::string::npos) << fort7;

    fs::remove(data / "INP.txt");
    ASSERT_EQ(mkfifo((data / "INP.txt").c_str(), 0600), 0);
    std::tie(fort7, status) = run();
    EXPECT_NE(status, 124) << "the model waited on a FIFO as INP.txt";
    EXPECT_NE(fort7.find("Причина: "), std::string::npos) << fort7;

    // A good input, fort.7 a link, every data file a FIFO: the built-in
    // model answers and the link's target is untouched.
    fs::remove(data / "INP.txt");
    std::ofstream(data / "INP.txt", std::ios::binary) << goodInp;
    fs::remove(data / "fort.7");
    fs::create_symlink(root_ / "victim.txt", data / "fort.7");
    for (const char* name :
         {"ig_rz.dat", "apf107.dat", "ccir21.asc", "ccir22.asc", "IGRF14.SHC", "tarvex.ini"})
        ASSERT_EQ(mkfifo((data / name).c_str(), 0600), 0) << name;
    std::tie(fort7, status) = run();
    EXPECT_EQ(status, 0) << fort7;
    EXPECT_FALSE(fs::is_symlink(data / "fort.7"));
    std::ifstream victim(root_ / "victim.txt");
    std::string text;
    std::getline(victim, text);
    EXPECT_EQ(text, "precious");

    // An index file beyond its cap is not read, even when what it holds
    // would parse (blanks after the numbers).
    fs::remove(data / "ig_rz.dat");
    writeIndexFile(data / "ig_rz.dat", 40.0);
    ASSERT_TRUE(model::ReadIgRz((data / "ig_rz.dat").string()));
    std::ofstream(data / "ig_rz.dat", std::ios::app) << std::string(2 << 20, ' ');
    EXPECT_FALSE(model::ReadIgRz((data / "ig_rz.dat").string()));
}
