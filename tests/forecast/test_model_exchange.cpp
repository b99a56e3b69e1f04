#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

TEST_F(FakeModel, ShortOutputLeavesLaterHoursAlone) {
    modelWrites(validOutput(10));
    ModelExchange mx(root_.string());
    IonoTable table{};
    for (auto& h : table) h = {9, 9, 9, 9};
    ModelRunState state;
    ASSERT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0);
    EXPECT_DOUBLE_EQ(table[9].foF2, 5.9);
    EXPECT_DOUBLE_EQ(table[10].foF2, 9);
    EXPECT_DOUBLE_EQ(table[24].MUF, 9);
}

TEST_F(FakeModel, FailureMarkerThenValidRun) {
    std::string failing = validOutput(25);
    const size_t line4 = failing.find("Rz12");
    failing.replace(line4 + 52, 7, "     -1");
    modelWrites(failing);
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    state.Memo1 = {"earlier run"};
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", false, " 85 "}, table, state), 1);
    EXPECT_EQ(state.Memo1, std::vector<std::string>{"earlier run"});
    // The files stay for a look after a reported failure.
    EXPECT_EQ(read("INP.txt"),
              " 1.00000000000000E+0001\r\n 1.00000000000000E+0001\r\n2020\r\n301\r\n-1\r\n85\r\n");
    EXPECT_TRUE(fs::exists(root_ / "DATA" / "fort.7"));

    modelWrites(validOutput(25, 61.0));
    EXPECT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0);
    EXPECT_DOUBLE_EQ(state.Rz12Model, 61.0);
}

TEST_F(FakeModel, UnparsableDataFieldReadsMinusOne) {
    std::string out = validOutput(25);
    const size_t hour3 = out.find("  03:00");
    out.replace(hour3 + 41, 6, "  x.yz");
    modelWrites(out);
    ModelExchange mx(root_.string());
    IonoTable table{};
    ModelRunState state;
    ASSERT_EQ(mx.IRI_2007({10, 10, 2020, 3, "01", true, ""}, table, state), 0);
    EXPECT_DOUBLE_EQ(table[3].foF2, -1);
}

TEST_F(FakeModel, NoOutputMissingModelOrHangingModelFail) {
    ModelExchange mx(root_.string(), std::chrono::milliseconds(300));
    IonoTable table{};
    ModelRunState state;
    const ModelRequestTexts req{10, 10, 2020, 3, "01", true, ""};
    // No model program at all.
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "INP.txt"));
    // A model that ends without output; a stale fort.7 must not count.
    std::ofstream(root_ / "DATA" / "fort.7") << validOutput(25);
    std::ofstream(root_ / "DATA" / "tarvex") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root_ / "DATA" / "tarvex", fs::perms::owner_all);
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_FALSE(fs::exists(root_ / "DATA" / "INP.txt"));
    // A model that never ends is stopped at the time-out.
    std::ofstream(root_ / "DATA" / "tarvex") << "#!/bin/sh\nexec sleep 30\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mx.IRI_2007(req, table, state), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
