#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "forecast/model_exchange.h"
#include "model/fort7_writer.h"

using namespace zorvanta;
namespace fs = std::filesystem;

TEST(RealText23, Cases) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {{55.75, " 5.57500000000000E+0001"},  {-33.5, "-3.35000000000000E+0001"},
                          {0.0, " 0.00000000000000E+0000"},    {0.001, " 1.00000000000000E-0003"},
                          {-180.0, "-1.80000000000000E+0002"}, {37.6, " 3.76000000000000E+0001"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RealText23(c.v), c.text);
        EXPECT_EQ(RealText23(c.v).size(), 23u);
    }
}

TEST(FormatInp, LinesOfTheExchange) {
    ModelRequestTexts r{-33.5, 151.2, 2017, 1, "09", true, "  85 "};
    EXPECT_EQ(FormatInp(r),
              "-3.35000000000000E+0001\r\n 1.51200000000000E+0002\r\n2017\r\n109\r\n0\r\n0\r\n");
    r.month = 10;
    r.DayStr = "10";
    r.rbIRI = false;
    EXPECT_EQ(FormatInp(r).substr(50), "2017\r\n1010\r\n-1\r\n85\r\n");
}

TEST(ColumnText, CountsCharactersNotBytes) {
    EXPECT_EQ(ColumnText("абвгд  12.5 x", 6, 11), "12.5");
    EXPECT_EQ(ColumnText("short", 53, 59), "");
}

namespace {

// A program folder whose model is a test double that copies a fixed output.
class FakeModel : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zorvanta-mx-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "DATA");
    }
    void TearDown() override { fs::remove_all(root_); }

    void modelWrites(const std::string& fort7) {
        std::ofstream(root_ / "fixture.txt", std::ios::binary) << fort7;
        const fs::path script = root_ / "DATA" / "tarvex";
        std::ofstream(script) << "#!/bin/sh\ncp '" << (root_ / "fixture.txt").string()
                              << "' fort.7\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string read(const char* name) {
        std::ifstream f(root_ / "DATA" / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path root_;
};

std::string validOutput(int dataLines, double rz = 42.5, double dip = 71.091) {
    std::string out = model::PadColumns("status", 52) + "      1\r\nМодель: тест\r\n";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%7.3f", dip);
    out += model::PadColumns("Наклонение", 52) + buf + "\r\n";
    std::snprintf(buf, sizeof buf, "%7.2f", rz);
    out += model::PadColumns("Rz12", 52) + buf + "\r\n5\r\n6\r\n7\r\n";
    for (int h = 0; h < dataLines; ++h) {
        std::snprintf(buf, sizeof buf, "  %02d:00 %7.4f%10.2f%16.2f%6.3f%8.1f%6.3f\r\n", h,
                      3.0 + h / 100.0, 0.0, 0.0, 5.0 + h / 10.0, 0.0, 1.0 + h / 100.0);
        out += buf;
    }
    return out;
}

}  // namespace

TEST_F(FakeModel, ReadsColumnsAndCleansUp) {
    modelWrites(validOutput(25));
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    const ModelRequestTexts req{55.75, 37.6, 2017, 1, "15", true, ""};
    ASSERT_EQ(mx.IRI_2007(req, table, state), 0);
    EXPECT_DOUBLE_EQ(state.Rz12Model, 42.5);
    EXPECT_DOUBLE_EQ(state.DipOtr, 71.091);
    EXPECT_EQ(state.edtRZ12, "42.5");
    EXPECT_EQ(state.modelLine, "Модель: тест");
    EXPECT_EQ(state.Memo1.size(), 32u);
    EXPECT_DOUBLE_EQ(table[0].M3000F2, 3.0);
    EXPECT_DOUBLE_EQ(table[24].foF2, 7.4);
    EXPECT_DOUBLE_EQ(table[24].foE, 1.24);
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "INP.txt"));
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "fort.7"));
}

// Only a whole answer is believed: anything short of three readable header
// values and 25 readable hour lines fails the run and leaves the table alone.
TEST_F(FakeModel, IncompleteOrUnreadableOutputFails) {
    // Columns count characters: labels may be Cyrillic.
    auto withField = [](std::string out, const char* lineStart, size_t column, const char* text) {
        size_t at = out.find(lineStart);
        for (size_t c = 1; c < column; ++c) do
                ++at;
            while ((static_cast<unsigned char>(out[at]) & 0xC0) == 0x80);
        out.replace(at, std::strlen(text), text);
        return out;
    };
    struct Case {
        const char* name;
        std::string output;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"ten hour lines", validOutput(10), "10 часовых строк из 25"},
        {"24 hour lines", validOutput(24), "24 часовых строк из 25"},
        {"header only", validOutput(0).substr(0, validOutput(0).find("5\r\n")), "строк"},
        {"nan foF2", withField(validOutput(25), "  03:00", 42, "   nan"), "строке 11"},
        {"letters foE", withField(validOutput(25), "  24:00", 56, " x.yz "), "строке 32"},
        {"blank M3000F2", withField(validOutput(25), "  00:00", 9, "       "), "строке 8"},
        {"unreadable dip", withField(validOutput(25), "Наклонение", 53, "    abc"), "наклонение"},
        {"unreadable header", withField(validOutput(25), "status", 53, "  ?????"), "причин"},
        {"empty file", "", "пустой"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modelWrites(c.output);
        ModelExchange mx(root_.string());
        IonoTable table{};
        for (auto& h : table) h = {9, 9, 9, 9};
        ModelRunState state;
        state.Memo1 = {"earlier run"};
        EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
        EXPECT_NE(state.failureReason.find(c.reasonHas), std::string::npos) << state.failureReason;
        EXPECT_DOUBLE_EQ(table[3].foF2, 9);
        EXPECT_DOUBLE_EQ(table[24].foE, 9);
        EXPECT_EQ(state.Memo1, std::vector<std::string>{"earlier run"});
    }
}

// A dip of −1.000° further down is a value, not a verdict (south of the
// magnetic equator the dip is negative); a sunspot number of −1 is not,
// since a smoothed sunspot number is never negative: the model's marker.
TEST_F(FakeModel, MinusOneIsADipButNotASunspotNumber) {
    modelWrites(validOutput(25, 42.5, -1.0));
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    ASSERT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0);
    EXPECT_DOUBLE_EQ(state.DipOtr, -1.0);
    EXPECT_DOUBLE_EQ(table[24].foF2, 7.4);

    modelWrites(validOutput(25, -1, 60.0));
    table = {};
    state = {};
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
    EXPECT_NE(state.failureReason.find("число Вольфа -1"), std::string::npos)
        << state.failureReason;
    EXPECT_DOUBLE_EQ(table[24].foF2, 0);  // the table is left alone
}

TEST_F(FakeModel, FailureMarkerGivesTheModelsReasonThenValidRun) {
    modelWrites(model::FormatFort7Failure("дата вне встроенной модели солнечного цикла"));
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    state.Memo1 = {"earlier run"};
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", false, " 85 "}, table, state), 1);
    EXPECT_EQ(state.failureReason, "дата вне встроенной модели солнечного цикла");
    EXPECT_FALSE(state.failureIsInput);  // the double ends with status 0
    EXPECT_EQ(state.Memo1, std::vector<std::string>{"earlier run"});
    // The files stay for a look after a reported failure.
    EXPECT_EQ(read("INP.txt"),
              " 1.00000000000000E+0001\r\n 1.00000000000000E+0001\r\n2020\r\n301\r\n-1\r\n85\r\n");
    EXPECT_TRUE(fs::exists(root_ / "DATA" / "fort.7"));

    modelWrites(validOutput(25, 61.0));
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0);
    EXPECT_DOUBLE_EQ(state.Rz12Model, 61.0);
    EXPECT_EQ(state.failureReason, "");
}

TEST_F(FakeModel, ExitStatusTwoMeansTheInputWasRefused) {
    std::ofstream(root_ / "fixture.txt", std::ios::binary)
        << model::FormatFort7Failure("неверная дата");
    const fs::path script = root_ / "DATA" / "tarvex";
    std::ofstream(script) << "#!/bin/sh\ncp '" << (root_ / "fixture.txt").string()
                          << "' fort.7\nexit 2\n";
    fs::permissions(script, fs::perms::owner_all);
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
    EXPECT_TRUE(state.failureIsInput);
    EXPECT_EQ(state.failureReason, "неверная дата");
}

// Faults of the model program or of its folder end the run with a reason,
// within the time-out, without reading what is not the model's answer.
TEST_F(FakeModel, HostileOutputsAndFoldersFailWithAReason) {
    ModelExchange mx(root_.string(), std::chrono::milliseconds(500));
    IonoTable table{};
    ModelRunState state;
    const ModelRequestTexts req{10, 10, 2020, 3, "01", true, ""};
    const fs::path script = root_ / "DATA" / "tarvex";
    auto model = [&](const std::string& body) {
        std::ofstream(script) << "#!/bin/sh\n" << body;
        fs::permissions(script, fs::perms::owner_all);
    };

    // A FIFO in place of the answer: opened without blocking and refused.
    model("rm -f fort.7; mkfifo fort.7\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(state.failureReason.find("не обычный файл"), std::string::npos);

    // An answer far larger than any report.
    model("head -c 2000000 /dev/zero | tr '\\\\0' 'x' > fort.7\n");
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_NE(state.failureReason.find("слишком велик"), std::string::npos);

    // A model that leaves a child behind and hangs: the whole group ends.
    const fs::path marker = root_ / "child-alive";
    model("(sleep 1; touch '" + marker.string() + "') &\nexec sleep 30\n");
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(state.failureReason.find("не ответила"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(marker)) << "the model's child outlived the time-out";
}

TEST_F(FakeModel, ReadOnlyDataFolderFailsWithAReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    modelWrites(validOutput(25));
    fs::permissions(root_ / "DATA", fs::perms::owner_read | fs::perms::owner_exec);
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
    EXPECT_NE(state.failureReason.find("нет прав доступа"), std::string::npos)
        << state.failureReason;
    fs::permissions(root_ / "DATA", fs::perms::owner_all);
}

TEST_F(FakeModel, NoOutputMissingModelOrHangingModelFail) {
    ModelExchange mx(root_.string(), std::chrono::milliseconds(300));
    IonoTable table{};
    ModelRunState state;
    const ModelRequestTexts req{10, 10, 2020, 3, "01", true, ""};
    // No model program at all.
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "INP.txt"));
    EXPECT_NE(state.failureReason.find("не удалось запустить"), std::string::npos);
    // A model that ends without output; a stale fort.7 must not count.
    std::ofstream(root_ / "DATA" / "fort.7") << validOutput(25);
    std::ofstream(root_ / "DATA" / "tarvex") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root_ / "DATA" / "tarvex", fs::perms::owner_all);
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "INP.txt"));
    EXPECT_EQ(state.failureReason, "модель не записала ответ fort.7");
    // A model that never ends is stopped at the time-out.
    std::ofstream(root_ / "DATA" / "tarvex") << "#!/bin/sh\nexec sleep 30\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

namespace {

// Opens a FIFO for reading after `after`, so that a writer stuck on it (the
// fault under test) is released and the test ends, failing, instead of hanging.
std::thread releaseFifoLater(const fs::path& fifo, std::chrono::milliseconds after) {
    return std::thread([fifo, after] {
        std::this_thread::sleep_for(after);
        const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            char buf[4096];
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            while (read(fd, buf, sizeof buf) > 0) {
            }
            close(fd);
        }
    });
}

}  // namespace

// Names in the model's folder may have been replaced by links or FIFOs: the
// input is never written through a link or into a FIFO, and an answer that
// is a link is not taken.
TEST_F(FakeModel, PlantedLinksAndFifosAreNeitherFollowedNorWaitedOn) {
    modelWrites(validOutput(25));
    std::ofstream(root_ / "victim.txt") << "precious";
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    const ModelRequestTexts req{10, 10, 2020, 3, "01", true, ""};

    fs::create_symlink(root_ / "victim.txt", root_ / "DATA" / "INP.txt");
    EXPECT_EQ(mx.IRI_2007(req, table, state), 0) << state.failureReason;
    std::ifstream victim(root_ / "victim.txt");
    std::string text;
    std::getline(victim, text);
    EXPECT_EQ(text, "precious");

    const fs::path fifo = root_ / "DATA" / "INP.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread release = releaseFifoLater(fifo, std::chrono::seconds(4));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007(req, table, state), 0) << state.failureReason;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    release.join();

    // The answer as a link to a whole output elsewhere.
    std::ofstream(root_ / "DATA" / "tarvex")
        << "#!/bin/sh\nln -s '" << (root_ / "fixture.txt").string() << "' fort.7\n";
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_NE(state.failureReason.find("не обычный файл"), std::string::npos)
        << state.failureReason;
}

// Another forecast (or a stuck process) holding the folder's lock: the run
// waits no longer than its bound and says why.
TEST_F(FakeModel, HeldLockFailsAfterTheBoundWithTheReason) {
    modelWrites(validOutput(25));
    EXPECT_EQ(ModelExchange(root_.string(), std::chrono::seconds(30)).lockWait(),
              std::chrono::seconds(30));
    const int held = open((root_ / "DATA" / "exchange.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // Released after 4 s in any case, so that a run that waits without
    // bound ends (and fails this test) rather than hangs.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        flock(held, LOCK_UN);
    });
    ModelExchange mx(root_.string());
    mx.setLockWait(std::chrono::milliseconds(300));
    IonoTable table{};
    ModelRunState state;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(state.failureReason.find("папка модели занята другим прогнозом"), std::string::npos)
        << state.failureReason;
    release.join();
    close(held);
    // Free again: the next run goes through.
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0)
        << state.failureReason;
}

// Only a model that ended normally vouches for its output: one killed by a
// signal, or ending with a failure status, fails the run even after writing
// a whole fort.7, and the table stays as it was.
TEST_F(FakeModel, WholeOutputOfAModelThatDidNotEndWellFails) {
    std::ofstream(root_ / "fixture.txt", std::ios::binary) << validOutput(25);
    struct Case {
        const char* ending;
        const char* reasonHas;
    };
    const Case cases[] = {{"kill -KILL $$\n", "сигналом 9"},
                          {"kill -SEGV $$\n", "сигналом 11"},
                          {"exit 1\n", "кодом 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        std::ofstream(root_ / "DATA" / "tarvex")
            << "#!/bin/sh\ncp '" << (root_ / "fixture.txt").string() << "' fort.7\n"
            << c.ending;
        fs::permissions(root_ / "DATA" / "tarvex", fs::perms::owner_all);
        ModelExchange mx(root_.string());
        IonoTable table{};
        ModelRunState state;
        EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 1);
        EXPECT_NE(state.failureReason.find(c.reasonHas), std::string::npos) << state.failureReason;
        EXPECT_DOUBLE_EQ(table[24].foF2, 0);
    }
}

// A process killed while its model runs takes the model's whole group with
// it: nothing goes on writing into the folder for minutes.
TEST_F(FakeModel, SignalToTheCallerEndsTheRunningModel) {
    const fs::path started = root_ / "started", marker = root_ / "child-alive";
    std::ofstream(root_ / "DATA" / "tarvex")
        << "#!/bin/sh\ntouch '" << started.string() << "'\n(sleep 1; touch '" << marker.string()
        << "') &\nexec sleep 30\n";
    fs::permissions(root_ / "DATA" / "tarvex", fs::perms::owner_all);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        fs::remove(started);
        fs::remove(marker);
        const pid_t caller = fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            EndRunningModelOnSignals();
            ModelExchange mx(root_.string());
            IonoTable table{};
            ModelRunState state;
            mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state);
            _exit(0);
        }
        for (int i = 0; i < 500 && !fs::exists(started); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(started));
        kill(caller, sig);
        int status = 0;
        waitpid(caller, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(fs::exists(marker)) << "the model outlived the process that started it";
    }
}
