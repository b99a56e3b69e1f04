#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "spaceweather/download_cycle.h"
#include "spaceweather/index_readers.h"
#include "spaceweather/ionogram_names.h"

extern char** environ;
using namespace zorvanta;
namespace fs = std::filesystem;

// ---- Readers and rules, no network ----

TEST(IonosphereState, Boundaries) {
    const std::pair<int, const char*> cases[] = {{0, "СПОКОЙНОЕ"},
                                                 {7, "СПОКОЙНОЕ"},
                                                 {15, "НЕУСТОЙЧИВОЕ"},
                                                 {16, "ВОЗМУЩЕННОЕ"},
                                                 {30, "СЛАБАЯ МАГНИТНАЯ БУРЯ"},
                                                 {99, "СРЕДНЯЯ МАГНИТНАЯ БУРЯ"},
                                                 {100, "СИЛЬНАЯ МАГНИТНАЯ БУРЯ"},
                                                 {-1, "СИЛЬНАЯ МАГНИТНАЯ БУРЯ"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(IonosphereState(v).text, std::string("Состояние ионосферы - ") + text) << v;
    EXPECT_EQ(IonosphereState(15).colour, 0x808080u);
    EXPECT_EQ(IonosphereState(100).colour, 0xFF0000u);
}

TEST(Usloviya, QuietFieldBoundaries) {
    const Boundaries b = UsloviyaBoundaries(0);
    EXPECT_DOUBLE_EQ(b.R1, 87.697);
    EXPECT_DOUBLE_EQ(b.R2, 54.052);
    EXPECT_DOUBLE_EQ(b.R3, -14.721);
    EXPECT_DOUBLE_EQ(b.R4, -177.39);
    EXPECT_EQ(Usloviya(0, 90).text, "Отличное");
    EXPECT_EQ(Usloviya(0, 90).colour, 0x00FF00u);
    EXPECT_EQ(Usloviya(0, 70).text, "Хорошее");
    EXPECT_EQ(Usloviya(0, 0).text, "Удовлетворительное");
    EXPECT_EQ(Usloviya(0, -200).text, "Очень плохое");
}

TEST(GeomagneticLine, HourAndDate) {
    EXPECT_EQ(GeomagneticLine("3", 1, 1, 2018, "12", "3"),
              "Индекс геомагнитной активности на 03 часов 1.1.2018 Ар=12; Ki=3");
    EXPECT_EQ(GeomagneticLine("21", 5, 3, 2017, "7", "2"),
              "Индекс геомагнитной активности на 21 часов 5.3.2017 Ар=7; Ki=2");
    EXPECT_THROW(GeomagneticLine("x", 1, 1, 2018, "1", "1"), std::invalid_argument);
}

namespace {

std::string akLine(const std::string& ap, const std::vector<std::string>& k) {
    std::string line(27, ' ');
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3s", ap.c_str());
    line += buf;
    while (line.size() < 34) line += ' ';
    for (const std::string& v : k) {
        std::snprintf(buf, sizeof buf, "%2s    ", v.c_str());
        line += buf;
    }
    return line;
}

std::string akFile(const std::string& ap, const std::vector<std::string>& k) {
    std::string text;
    for (int i = 1; i <= 36; ++i) text += "# header line " + std::to_string(i) + "\n";
    return text + akLine(ap, k) + "\nBoulder          8     2     1     3     2\n";
}

}  // namespace

TEST(GeomagneticIndices, LastMeasuredK) {
    std::string ap, k = "old";
    ReadGeomagneticIndices(akFile("12", {"2", "3", "-1", "-1", "-1", "-1", "-1", "-1"}), ap, k);
    EXPECT_EQ(ap, "12");
    EXPECT_EQ(k, "3");
    k = "old";
    ReadGeomagneticIndices(akFile("5", {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"}), ap, k);
    EXPECT_EQ(k, "old");
    EXPECT_THROW(
        ReadGeomagneticIndices(akFile("5", {"2", "  ", "1", "1", "1", "1", "1", "1"}), ap, k),
        std::invalid_argument);
    // A line that does not read whole changes nothing.
    EXPECT_EQ(ap, "5");
    EXPECT_EQ(k, "old");
    EXPECT_THROW(
        ReadGeomagneticIndices(akFile("ab", {"2", "3", "1", "1", "1", "1", "1", "1"}), ap, k),
        std::invalid_argument);
    EXPECT_EQ(ap, "5");
}

TEST(DailySolarData, LastLine) {
    const auto d = ReadDailySolarData(
        ":Product: Daily Solar Data\n2017 10 06   72     12      2\n2017 10 07   74     15      "
        "3\n");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sfi, "74");
    EXPECT_EQ(d->wolf, "15");
    EXPECT_EQ(d->lbWolf(), "W = 15; SFI = 74");
    EXPECT_FALSE(ReadDailySolarData(""));
}

TEST(IonogramNames, Rules) {
    const ClockReading oct{2017, 10, 8, 10, 20};
    EXPECT_EQ(IonosondeTableName(oct, 2017), "17281K15.txt");
    EXPECT_EQ(IonosondeTableName({2017, 1, 5, 0, 5}, 2017), "175A00.txt");
    EXPECT_EQ(IonogramFileNameLate("MO155_", oct, oct, 2017), "MO155_2017281101600_IO.PNG");
    EXPECT_EQ(IonogramFileName("PQ052_", oct, oct, 2017), "PQ052_2017281101500_IO.PNG");
    struct Case {
        int minute;
        const char *late, *early;
    };
    const Case cases[] = {{14, "01", "00"}, {15, "16", "15"}, {59, "46", "45"}};
    for (const Case& c : cases) {
        const ClockReading t{2017, 10, 8, 10, c.minute};
        EXPECT_EQ(IonogramFileNameLate("X_", t, t, 2017).substr(11, 2), c.late) << c.minute;
        EXPECT_EQ(IonogramFileName("X_", t, t, 2017).substr(11, 2), c.early) << c.minute;
    }
    // Minute 0: the previous hour's last quarter; at 00:00 the day before.
    EXPECT_EQ(IonogramFileNameLate("X_", {2017, 10, 8, 10, 0}, {2017, 10, 8, 10, 0}, 2017),
              "X_2017281094600_IO.PNG");
    EXPECT_EQ(IonogramFileNameLate("X_", {2017, 10, 8, 0, 0}, {2017, 10, 8, 0, 0}, 2017),
              "X_2017280234600_IO.PNG");
    // At 00:00 UT on 1 January the hour before is 23:xx on 31 December of
    // the old year: day 365 of 2018 (366 after a leap year), never day 000.
    EXPECT_EQ(IonogramFileNameLate("MO155_", {2019, 1, 1, 0, 0}, {2019, 1, 1, 0, 0}, 2019),
              "MO155_2018365234600_IO.PNG");
    EXPECT_EQ(IonogramFileNameLate("MO155_", {2017, 1, 1, 0, 0}, {2017, 1, 1, 0, 0}, 2017),
              "MO155_2016366234600_IO.PNG");
    // East of Greenwich the local date is already 1 January an hour before;
    // the name of the hour before is the station's, all in UT.
    EXPECT_EQ(IonogramFileNameLate("MO155_", {2018, 12, 31, 22, 0}, {2019, 1, 1, 0, 0}, 2018),
              "MO155_2018365214600_IO.PNG");
    EXPECT_EQ(IonogramFileName("X_", {2017, 10, 8, 10, 0}, {2017, 10, 8, 10, 0}, 2017),
              "X_2017281100000_IO.PNG");
    // Day 99 of a common year: 99 in the table name, 099 in the image names.
    const ClockReading april9{2017, 4, 9, 5, 30};
    EXPECT_EQ(IonosondeTableName(april9, 2017), "1799F30.txt");
    EXPECT_EQ(IonogramFileName("PQ052_", april9, april9, 2017), "PQ052_2017099053000_IO.PNG");
}

TEST(DefaultRoute, ParsesTheKernelTables) {
    const std::string v4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
        "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\n";
    EXPECT_TRUE(HasDefaultRoute(v4, ""));
    const std::string v4local =
        "Iface\tDestination\tGateway\tFlags\neth0\t0001A8C0\t00000000\t0001\n";
    EXPECT_FALSE(HasDefaultRoute(v4local, ""));
    const std::string v6 = std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " +
                           std::string(32, '0') + " 00000400 00000001 00000000 00000003 eth0\n";
    EXPECT_TRUE(HasDefaultRoute(v4local, v6));
}

// ---- A full cycle against loopback servers ----

namespace {

class FakeSink final : public CycleSink {
  public:
    std::vector<std::string> statuses;
    SpaceWeatherLabels last;
    int labelUpdates = 0;
    std::vector<std::string> table;
    std::map<int, std::string> pictures;
    bool decodes = true;
    std::vector<std::string> events;  // statuses and bar positions, in order
    std::vector<std::string> failures;
    void failure(const std::string& what) override { failures.push_back(what); }
    void status(const std::string& t) override {
        statuses.push_back(t);
        events.push_back(t);
    }
    void progress(long long got, long long total) override {
        events.push_back(total < 0 ? "bar 0" : "bar " + std::to_string(got));
    }
    void labels(const SpaceWeatherLabels& l) override {
        last = l;
        ++labelUpdates;
    }
    void ionosondeTable(const std::vector<std::string>& lines) override { table = lines; }
    bool picture(int panel, const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        pictures[panel] = s.str();
        return decodes;
    }
    bool saw(const std::string& text) const {
        for (const auto& s : statuses)
            if (s == text) return true;
        return false;
    }
};

class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("zorvanta-sw-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        root_ = base_ / "www";
        tmp_ = base_ / "Tmp";
        fs::create_directories(root_ / "pub/latest");
        fs::create_directories(root_ / "text");
        fs::create_directories(root_ / "Moscow/data");
        fs::create_directories(root_ / "Roma");
        fs::create_directories(root_ / "IonoGIF.secure");
        fs::create_directories(tmp_);
        write("pub/latest/DSD.txt", ":Product: Daily Solar Data\n2017 10 07   74     15      3\n");
        write("pub/latest/AK.txt", akFile("12", {"2", "3", "-1", "-1", "-1", "-1", "-1", "-1"}));
        write("text/storm-corrections-today.txt", "# storm corrections\n  21  15\n   3  16\n");
        std::string table;
        for (int i = 1; i <= 30; ++i) table += "row " + std::to_string(i) + "\n";
        write("Moscow/data/" + IonosondeTableName(clock_.ut, 2017), table);
        write("Moscow/latest.gif", "GIF89a-moscow");
        write("Roma/latest.gif", "GIF89a-rome");
        write("IonoGIF.secure/" + IonogramFileNameLate("MO155_", clock_.ut, clock_.localDate, 2017),
              "PNG-troitsk");
        write("IonoGIF.secure/" + IonogramFileName("PQ052_", clock_.ut, clock_.localDate, 2017),
              "PNG-prague");
    }
    void TearDown() override {
        stopServers();
        fs::remove_all(base_);
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    bool startServers(bool refuseAnonymous = false) {
        ftpLog_ = base_ / "ftp.log";
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string script =
            std::string(ZORVANTA_SOURCE_DIR) + "/tests/spaceweather/loopback_servers.py";
        std::vector<std::string> args = {"/usr/bin/python3", script, root_.string()};
        if (refuseAnonymous) args.push_back("refuse-anonymous");
        args.push_back("ftp-log=" + ftpLog_.string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        FILE* out = fdopen(fds[0], "r");
        int http = 0, ftp = 0;
        const bool ok = std::fscanf(out, "HTTP %d FTP %d STALL %d", &http, &ftp, &stallPort_) == 3;
        std::fclose(out);
        hosts_.ftpHost = "127.0.0.1";
        hosts_.ftpPort = ftp;
        const std::string web = "http://127.0.0.1:" + std::to_string(http);
        hosts_.webBase = web + "/text/";
        hosts_.ionosondeServer = hosts_.troitskServer = hosts_.pragueServer = web;
        web_ = web;
        return ok;
    }
    void stopServers() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }
    bool haveServers() {
        return fs::exists("/usr/bin/python3") &&
               std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") == 0;
    }

    std::vector<std::string> ftpLog() const {
        std::ifstream in(ftpLog_);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    fs::path base_, root_, tmp_, ftpLog_;
    std::string web_;
    int stallPort_ = 0;
    pid_t server_ = -1;
    SpaceWeatherHosts hosts_;
    CycleClock clock_{{2017, 10, 8, 10, 20}, {2017, 10, 8, 10, 20}};
};

}  // namespace

TEST_F(Loopback, FullCycleFillsEverything) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    EXPECT_TRUE(sw.runCycle(sink, clock_));
    EXPECT_EQ(sw.F107Str(), "74");
    EXPECT_EQ(sw.ApStr(), "12");
    EXPECT_EQ(sw.KiStr(), "3");
    const SpaceWeatherLabels& l = sink.last;
    EXPECT_EQ(l.lbWolf.text, "W = 15; SFI = 74");
    EXPECT_EQ(l.lbAp.text, "Индекс геомагнитной активности на 03 часов 8.10.2017 Ар=12; Ki=3");
    EXPECT_EQ(l.lbApSost.text, "Состояние ионосферы - ВОЗМУЩЕННОЕ");
    EXPECT_EQ(l.lbApKi.text, "Ар=12; Ki=3");
    EXPECT_EQ(l.WolFSprav.text, "W = 15; SFI = 74");
    EXPECT_FALSE(l.lbOcenka.text.empty());
    for (const SwLabel* x :
         {&l.lbWolf, &l.lbAp, &l.lbApSost, &l.lbUsloviya, &l.lbOcenka, &l.WolFSprav, &l.lbApKi})
        EXPECT_TRUE(x->visible);
    ASSERT_EQ(sink.table.size(), 24u);
    EXPECT_EQ(sink.table[23], "row 24");
    EXPECT_EQ(sink.pictures[0], "GIF89a-moscow");
    EXPECT_EQ(sink.pictures[1], "GIF89a-rome");
    EXPECT_EQ(sink.pictures[2], "PNG-troitsk");
    EXPECT_EQ(sink.pictures[3], "PNG-prague");
    EXPECT_TRUE(sink.saw("Загрузка DSD.TXT"));
    EXPECT_TRUE(sink.saw("Загрузка AK.TXT"));
    EXPECT_TRUE(sink.saw("Загрузка storm-corrections-today.txt"));
    EXPECT_EQ(sink.statuses.back(), "Данные загружены. Ожидание новой загрузки..");
    EXPECT_TRUE(fs::is_empty(tmp_));  // every reader deleted its file
    ASSERT_TRUE(sw.nomogramPoint());
    EXPECT_EQ(sw.nomogramPoint()->first, 12);
}

// The cycle's readers over files that are already in Tmp give what a cycle
// over the network gives (the same fixtures), with no transfer at all.
TEST_F(Loopback, ReadersOverFilesAlreadyInTmp) {
    fs::create_directories(tmp_);
    for (const char* f :
         {"pub/latest/DSD.txt", "pub/latest/AK.txt", "text/storm-corrections-today.txt"})
        fs::copy_file(root_ / f, tmp_ / fs::path(f).filename());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    sw.ReadIndexFilesInTmp(sink, clock_);
    const SpaceWeatherLabels& l = sink.last;
    EXPECT_EQ(l.lbWolf.text, "W = 15; SFI = 74");
    EXPECT_EQ(l.lbAp.text, "Индекс геомагнитной активности на 03 часов 8.10.2017 Ар=12; Ki=3");
    EXPECT_EQ(l.lbApSost.text, "Состояние ионосферы - ВОЗМУЩЕННОЕ");
    EXPECT_TRUE(sink.statuses.empty());  // nothing was fetched
    EXPECT_TRUE(fs::is_empty(tmp_));     // every reader deleted its file
    ASSERT_TRUE(sw.nomogramPoint());
    EXPECT_EQ(sw.nomogramPoint()->first, 12);
}

TEST_F(Loopback, MissingFilesAndEmptyBodies) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    fs::remove(root_ / "text/storm-corrections-today.txt");  // 404
    fs::remove(root_ / "Roma/latest.gif");
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    EXPECT_TRUE(sw.runCycle(sink, clock_));
    EXPECT_TRUE(sink.saw("Файл данных storm-corrections-today.txt не найден"));
    EXPECT_TRUE(sink.saw("Файл данных latest.gif не найден"));
    EXPECT_FALSE(sink.last.lbAp.visible);  // the labels wait for a storm file
    EXPECT_EQ(sink.pictures.count(1), 0u);
    EXPECT_EQ(sink.pictures.count(3), 1u);  // the next fetch still ran

    write("text/storm-corrections-today.txt", "");  // 200 with an empty body: the cycle ends
    FakeSink second;
    EXPECT_FALSE(sw.runCycle(second, clock_));
    EXPECT_TRUE(second.saw("Данные загружены. Ожидание новой загрузки.."));
    EXPECT_TRUE(second.table.empty());
}

// A server that answers 200 with an error page in place of a file: the
// page is not taken for the file, the values and the table of the last good
// cycle stay, and each such file is listed among the cycle's failures.
TEST_F(Loopback, ErrorPagesDoNotReplaceGoodData) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink good;
    ASSERT_TRUE(sw.runCycle(good, clock_));
    ASSERT_EQ(good.last.lbWolf.text, "W = 15; SFI = 74");
    const SpaceWeatherLabels before = good.last;
    const auto point = sw.nomogramPoint();
    ASSERT_TRUE(point);

    // Long enough that every line a reader looks at exists.
    std::string page = "<!DOCTYPE html>\n<html><head><title>503</title></head><body>\n";
    for (int i = 0; i < 40; ++i) page += "<p>Service temporarily unavailable, try later</p>\n";
    page += "</body></html>\n";
    const std::string table = IonosondeTableName(clock_.ut, 2017);
    for (const std::string& file :
         {std::string("pub/latest/DSD.txt"), std::string("pub/latest/AK.txt"),
          std::string("text/storm-corrections-today.txt"), "Moscow/data/" + table})
        write(file, page);
    FakeSink bad;
    sw.runCycle(bad, clock_);
    EXPECT_EQ(sw.labels().lbWolf.text, "W = 15; SFI = 74");
    EXPECT_EQ(sw.labels().lbAp.text, before.lbAp.text);
    EXPECT_EQ(sw.labels().lbApSost.text, before.lbApSost.text);
    EXPECT_EQ(sw.ApStr(), "12");
    EXPECT_EQ(sw.KiStr(), "3");
    ASSERT_TRUE(sw.nomogramPoint());
    EXPECT_EQ(*sw.nomogramPoint(), *point);
    EXPECT_TRUE(bad.table.empty()) << "the error page replaced the table";
    for (const std::string& name : {std::string("DSD.txt"), std::string("AK.txt"),
                                    std::string("storm-corrections-today.txt"), table}) {
        const bool listed =
            std::any_of(bad.failures.begin(), bad.failures.end(),
                        [&](const std::string& f) { return f.find(name) != std::string::npos; });
        EXPECT_TRUE(listed) << name;
    }
    EXPECT_EQ(bad.pictures.size(), 4u);  // the pictures still came
}

TEST_F(Loopback, ClosedPortAndRefusedLogin) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers(true));
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    sw.runCycle(sink, clock_);
    EXPECT_TRUE(sink.saw("Нет соединения с 127.0.0.1"));
    EXPECT_TRUE(sink.saw("Нет соединения с " + hosts_.webBase));
    // The storm file still came; without the FTP files there is no Ap or SFI
    // for the estimate, and the whole line says so.
    EXPECT_EQ(sink.last.lbAp.text, "Индекс геомагнитной активности: Нет данных");
    EXPECT_EQ(sink.last.lbApSost.text, "Нет данных");

    stopServers();  // nothing listens any more
    FakeSink closed;
    sw.runCycle(closed, clock_);
    EXPECT_TRUE(closed.saw("Файл данных storm-corrections-today.txt не найден"));
}

TEST_F(Loopback, ShortTableOrBadPictureEndTheCycle) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink badPicture;
    badPicture.decodes = false;
    EXPECT_FALSE(sw.runCycle(badPicture, clock_));
    EXPECT_EQ(badPicture.pictures.size(), 1u);  // the first picture ended it

    write("Moscow/data/" + IonosondeTableName(clock_.ut, 2017), "one\ntwo\n");
    FakeSink shortTable;
    EXPECT_FALSE(sw.runCycle(shortTable, clock_));
    EXPECT_EQ(shortTable.table.size(), 2u);
    EXPECT_TRUE(shortTable.pictures.empty());
    // Neither the picture that did not decode nor the short table is left
    // behind, nor any half-written file.
    EXPECT_TRUE(fs::is_empty(tmp_));
}

// ---- Bounded reading ----

TEST(TextLines, LongLinesAreCutAndLinesCounted) {
    // A megabyte without a line end reaches memory as one cut line.
    const std::string oneLine(1 << 20, 'x');
    auto lines = TextLines(oneLine, {24, 512});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 512u);
    // CR LF and LF ends, a final end makes no extra line, a blank line counts.
    lines = TextLines("a\r\nb\n\nc\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(TextLines("a\nb").size(), 2u);
    EXPECT_TRUE(TextLines("").empty());
    // A million empty lines: only as many as wanted.
    EXPECT_EQ(TextLines(std::string(1000000, '\n'), {24, 512}).size(), 24u);
    // A line cut at the limit keeps its start; the next line is whole.
    lines = TextLines(std::string(600, 'y') + "\r\nnext\r\n", {24, 512});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(512, 'y'));
    EXPECT_EQ(lines[1], "next");
}

TEST(TextLines, FileReadInPiecesMatchesTheText) {
    const fs::path file =
        fs::temp_directory_path() / ("zorvanta-lines-" + std::to_string(getpid()));
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "line " + std::to_string(i) + std::string(i % 40, '.') + "\r\n";
    text += std::string(100000, 'z');  // a last line of 100 kB across several pieces
    std::ofstream(file, std::ios::binary) << text;
    const auto lines = ReadTextLines(file.string(), kIndexFileLines);
    EXPECT_EQ(lines, TextLines(text, kIndexFileLines));
    ASSERT_EQ(lines.size(), 3001u);
    EXPECT_EQ(lines.back().size(), kIndexFileLines.maxLineLength);
    EXPECT_EQ(ReadTextLines(file.string(), kIonosondeTableLines).size(), 24u);
    fs::remove(file);
    EXPECT_THROW(ReadTextLines(file.string(), kIndexFileLines), std::runtime_error);
}

// ---- Hostile servers ----

TEST_F(Loopback, DripServerIsGivenUpWithinTheStallLimit) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    const auto start = std::chrono::steady_clock::now();
    // Two bytes a second is a stall at any sensible speed limit.
    TransferLimits limits;
    limits.stallSeconds = 2;
    limits.maxBytes = 1 << 20;
    const HttpResult r = HttpDownload(web_ + "/drip/", "DSD.txt", tmp_.string(), {}, limits);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 3.5);  // the 2 s bound plus a little, not "as long as bytes come"
    EXPECT_TRUE(fs::is_empty(tmp_));
}

// An ionogram of 300 kB over a link of 96 kbit/s takes 25 s: longer than
// the stall limit of 20 s, yet bytes come all the time, so it arrives whole.
TEST_F(Loopback, HonestSlowLinkDeliversAWholePicture) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    constexpr long long kBytes = 300 * 1000, kRate = 12000;
    const HttpResult r =
        HttpDownload(web_ + "/slow/" + std::to_string(kBytes) + "/" + std::to_string(kRate) + "/",
                     "slow.PNG", tmp_.string(), {}, kPictureLimits);
    EXPECT_TRUE(r.ok) << r.statusText;
    EXPECT_EQ(fs::file_size(tmp_ / "slow.PNG"), static_cast<uintmax_t>(kBytes));
}

TEST_F(Loopback, OversizedBodiesAreRefusedAndLeaveNothing) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    // The ionosonde table as 20 MB without a single line end.
    write("Moscow/data/" + IonosondeTableName(clock_.ut, 2017), std::string(20 << 20, 'x'));
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    EXPECT_TRUE(sw.runCycle(sink, clock_));
    EXPECT_TRUE(sink.table.empty());  // it never reaches the window
    EXPECT_TRUE(sink.saw("Файл не принят."));
    EXPECT_EQ(sink.pictures.size(), 4u);  // the cycle went on
    EXPECT_TRUE(fs::is_empty(tmp_));

    // Without an announced length the count of received bytes refuses it.
    const HttpResult text = HttpDownload(web_ + "/stream/300000/", "x.txt", tmp_.string());
    EXPECT_FALSE(text.ok);
    EXPECT_EQ(text.statusText, "Файл не принят.");
    EXPECT_TRUE(HttpDownload(web_ + "/stream/200000/", "y.txt", tmp_.string()).ok);
    EXPECT_EQ(fs::file_size(tmp_ / "y.txt"), 200000u);
    fs::remove(tmp_ / "y.txt");
    // A picture may be larger than a text, but not without bound.
    EXPECT_TRUE(
        HttpDownload(web_ + "/stream/1000000/", "a.PNG", tmp_.string(), {}, kPictureLimits).ok);
    fs::remove(tmp_ / "a.PNG");
    EXPECT_FALSE(
        HttpDownload(web_ + "/stream/6000000/", "b.PNG", tmp_.string(), {}, kPictureLimits).ok);
    EXPECT_TRUE(fs::is_empty(tmp_));

    // The same for the FTP files.
    write("pub/latest/DSD.txt", std::string(1 << 20, '7'));
    FakeSink ftp;
    sw.runCycle(ftp, clock_);
    EXPECT_TRUE(ftp.saw("Ошибка ФТП"));
    EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(Loopback, OneFtpLoginPerCycleAndAnAbsoluteDirectory) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    EXPECT_TRUE(sw.runCycle(sink, clock_));
    EXPECT_EQ(sw.KiStr(), "3");  // both files came
    const auto log = ftpLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "LOGIN anonymous"), 1)
        << ::testing::PrintToString(log);
    bool cwd = false;
    for (const std::string& l : log)
        if (l.rfind("CWD ", 0) == 0) {
            EXPECT_EQ(l, "CWD /pub/latest");  // absolute, not below the login folder
            cwd = true;
        }
    EXPECT_TRUE(cwd);
}

TEST_F(Loopback, CancelEndsAStalledCycleWithinASecond) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    ASSERT_TRUE(startServers());
    struct Case {
        const char* what;
        bool stallFtp;
    };
    for (const Case c :
         {Case{"FTP greeting never comes", true}, Case{"HTTP answer never comes", false}}) {
        SpaceWeatherHosts hosts = hosts_;
        const std::string stall = "http://127.0.0.1:" + std::to_string(stallPort_);
        if (c.stallFtp)
            hosts.ftpPort = stallPort_;
        else
            hosts.webBase = stall + "/text/";
        SpaceWeather sw(hosts, tmp_.string());
        FakeSink sink;
        bool completed = true;
        std::thread cycle([&] { completed = sw.runCycle(sink, clock_); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto start = std::chrono::steady_clock::now();
        sw.cancel();
        cycle.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.5) << c.what;
        EXPECT_FALSE(completed) << c.what;
        EXPECT_TRUE(sink.pictures.empty()) << c.what;  // no later step started
        EXPECT_TRUE(fs::is_empty(tmp_)) << c.what;
    }
}

// Hosts given by name and a name server that never answers: a cancelled
// cycle ends within 2 s in the FTP step and in the HTTP step, however long
// the system's lookup goes on. The name server is a UDP socket on
// 127.0.0.77:53 that reads nothing; the system is told of it by a resolv.conf
// bound over /etc/resolv.conf in a mount namespace of a child process, so
// nothing outside the test sees it (needs root or user namespaces).
TEST(SilentNameServer, CancelledCycleEndsWithinTwoSeconds) {
    struct Case {
        const char* what;
        bool ftpByName;
    };
    for (const Case c : {Case{"FTP host by name", true}, Case{"web host by name", false}}) {
        SCOPED_TRACE(c.what);
        const fs::path dir =
            fs::temp_directory_path() / ("zorvanta-dns-" + std::to_string(getpid()));
        fs::create_directories(dir / "Tmp");
        std::ofstream(dir / "resolv.conf")
            << "nameserver 127.0.0.77\noptions timeout:5 attempts:2\n";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            constexpr int kCannot = 77;
            if (unshare(CLONE_NEWNS) != 0) _exit(kCannot);
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kCannot);
            if (mount((dir / "resolv.conf").c_str(), "/etc/resolv.conf", nullptr, MS_BIND,
                      nullptr) != 0)
                _exit(kCannot);
            const int dns = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(53);
            at.sin_addr.s_addr = htonl(0x7F00004D);  // 127.0.0.77
            if (dns < 0 || bind(dns, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0)
                _exit(kCannot);
            SpaceWeatherHosts hosts;
            const std::string silent = "zorvanta-silent.example";
            // A closed port answers at once: the cycle goes on to the web step.
            hosts.ftpHost = c.ftpByName ? silent : "127.0.0.1";
            hosts.ftpPort = c.ftpByName ? 21 : 1;
            hosts.webBase = "http://" + silent + "/text/";
            hosts.ionosondeServer = hosts.troitskServer = hosts.pragueServer = "http://" + silent;
            SpaceWeather sw(hosts, (dir / "Tmp").string());
            FakeSink sink;
            const CycleClock clock{{2017, 10, 8, 10, 20}, {2017, 10, 8, 10, 20}};
            std::chrono::steady_clock::time_point cancelledAt;
            std::thread closer([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                cancelledAt = std::chrono::steady_clock::now();
                sw.cancel();
            });
            sw.runCycle(sink, clock);
            closer.join();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelledAt)
                    .count();
            std::fprintf(stderr, "%s: the cycle ended %.2f s after the cancel\n", c.what, seconds);
            _exit(seconds < 2.0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        fs::remove_all(dir);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77)
            GTEST_SKIP() << "no mount namespace for a private resolv.conf";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the cycle outlived the cancel by 2 s or more";
    }
}

TEST_F(Loopback, BarBackAtZeroAfterEveryTransfer) {
    if (!haveServers()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    write("Moscow/latest.gif", std::string(200000, 'g'));  // large enough to move the bar
    ASSERT_TRUE(startServers());
    SpaceWeather sw(hosts_, tmp_.string());
    FakeSink sink;
    sw.runCycle(sink, clock_);
    // Each HTTP transfer, successful or not, ends with the bar at 0 and then its message.
    int done = 0;
    bool moved = false;
    for (size_t i = 0; i < sink.events.size(); ++i) {
        const std::string& e = sink.events[i];
        if (e.rfind("bar ", 0) == 0 && e != "bar 0") moved = true;
        if (e == "Данные загружены. Ожидание новой загрузки.." || e.find("не найден") != e.npos) {
            ++done;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(sink.events[i - 1], "bar 0") << e;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_GE(done, 6);  // storm corrections, ionosonde table, four pictures
}
