#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// The maintainer's command that writes the prefix table: what it writes for a
// small country file, and the rows it refuses because they would break the
// fixed columns the lookup reads.

namespace fs = std::filesystem;

namespace {

// A country file in the layout of cty.dat: entity line, then aliases ending in ";".
constexpr const char* kCty =
    "Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:\n"
    "    1A;\n"
    "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,N(4)[7],W,=KH6XX/K;\n";

// Russian names of everything the tests' tables name, keyed by the English
// name; a key holding a comma is quoted.
constexpr const char* kNames =
    "# English name,Russian name\n"
    "Sov Mil Order of Malta,Мальтийский орден\n"
    "United States,США\n"
    "United States of America,США\n"
    "\"USA, 2 district (New York)\",США, 2-й район (Нью-Йорк)\n"
    "\"Antarctica, Amundsen-Scott\",Антарктида, станция Амундсен-Скотт\n"
    "\"Antarctica, Aboa Station\",Антарктида, станция Абоа\n"
    "Too long a prefix,Слишком длинный префикс\n"
    "\"A name of more than forty characters, which runs on\",Длинное имя\n"
    "Far west,Далеко на западе\n"
    "Nowhere in the country file,Нигде\n";

class MakePrefixTable : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("make_prefix_table_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        write("cty.dat", kCty);
        write("names.csv", kNames);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    int run() {
        fs::remove(dir / "out.cpp");
        fs::remove(dir / "country.cpp");
        const std::string command =
            std::string(MAKE_PREFIX_TABLE) + " " + (dir / "order.txt").string() + " " +
            (dir / "regions.csv").string() + " " + (dir / "cty.dat").string() + " " +
            (dir / "names.csv").string() + " " + (dir / "out.cpp").string() + " " +
            (dir / "country.cpp").string() + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::string output(const char* name = "out.cpp") {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(MakePrefixTable, WritesRowsInTheirColumns) {
    write("order.txt", "1A\nK\nK2\n");
    write("regions.csv",
          "# prefix|main|name|lat|lon\n"
          "K|K|United States of America|43.00|-87.90\n"
          "K2|K|USA, 2 district (New York)|40.71|-74.01\n");
    ASSERT_EQ(run(), 0);
    const std::string text = output();
    // Written by hand from the column rules: prefix 1-15, main 16-22, name
    // 23-62, continent 63-64, offset 66-85, latitude 88-93, longitude
    // 110-116, ITU 132-133, CQ 137-138; cty.dat longitudes are west-positive.
    const std::string malta =
        "1A             1A     Sov Mil Order of Malta                  Eu 1,00                "
        "  41,90                 12,43                 28   15   ";
    const std::string usa =
        "K              K      United States of America                NA -5,00               "
        "  43,00                 -87,90                08   05   ";
    const std::string k2 =
        "K2             K      USA, 2 district (New York)              NA -5,00               "
        "  40,71                 -74,01                08   05   ";
    for (const std::string& row : {malta, usa, k2}) {
        ASSERT_EQ(row.size(), 141u);
        EXPECT_NE(text.find("\"" + row + "\""), std::string::npos) << row;
    }
}

TEST_F(MakePrefixTable, RefusesRowsThatBreakTheLayout) {
    struct Case {
        const char* order;
        const char* regions;
        const char* why;
    };
    const Case cases[] = {
        {"KC4AAA\n", "KC4AAA|KC4AAA|Antarctica, Amundsen-Scott|-90.00|0.00|AN|12|71|12\n",
         "a main prefix of six characters"},
        {"OJ1ABOA\n", "OJ1ABOA|OJ1ABOA|Antarctica, Aboa Station|-73.05|-13.42|AN|0|67|38\n",
         "a main prefix of seven characters"},
        {"K1234567890123456\n", "K1234567890123456|K|Too long a prefix|40.00|-75.00\n",
         "a prefix of seventeen characters"},
        {"K2\n", "K2|K|A name of more than forty characters, which runs on|40.00|-75.00\n",
         "a name of more than 40 characters"},
        {"K3\n", "K3|K|Far west|40.00|-1000.00\n", "a longitude of eight characters"},
        {"D0\n", "D0|D0|Nowhere in the country file|48.00|37.80\n", "no continent and zones"},
    };
    for (const Case& c : cases) {
        write("order.txt", c.order);
        write("regions.csv", c.regions);
        EXPECT_NE(run(), 0) << c.why;
        EXPECT_FALSE(fs::exists(dir / "out.cpp")) << c.why;
    }
}

// Beside the rows: each row's Russian name, and the whole country file (each
// entity with its continent as the file writes it) with its aliases and whole calls (zone overrides
// cut off), sorted for a binary search, each pointing at its entity.
TEST_F(MakePrefixTable, WritesTheCountryFileAndRussianNames) {
    write("order.txt", "1A\nK\nK2\n");
    write("regions.csv", "K2|K|USA, 2 district (New York)|40.71|-74.01\n");
    ASSERT_EQ(run(), 0);
    const std::string rows = output();
    const size_t names = rows.find("kRowNamesRu[] = {");
    ASSERT_NE(names, std::string::npos);
    EXPECT_NE(
        rows.find("    \"Мальтийский орден\",\n    \"США\",\n    \"США, 2-й район (Нью-Йорк)\",",
                  names),
        std::string::npos)
        << rows;
    const std::string file = output("country.cpp");
    for (const char* line : {"{\"1A\", \"Мальтийский орден\", \"EU\", 41.90, 12.43},",
                             "{\"K\", \"США\", \"NA\", 37.60, -91.87},"})
        EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
    const std::string prefixes =
        "kPrefixes[] = {\n    {\"1A\", 0},\n    {\"AA\", 1},\n    {\"K\", 1},\n"
        "    {\"N\", 1},\n    {\"W\", 1},\n};";
    EXPECT_NE(file.find(prefixes), std::string::npos) << file;
    EXPECT_NE(file.find("kCalls[] = {\n    {\"KH6XX/K\", 1},\n};"), std::string::npos) << file;
    EXPECT_NE(file.find("{\"USA, 2 district (New York)\", \"США, 2-й район (Нью-Йорк)\"},"),
              std::string::npos);
}

// A name without its Russian entry stops the command: nothing the search
// could show may stay in English.
TEST_F(MakePrefixTable, RefusesANameWithoutItsRussianEntry) {
    write("order.txt", "1A\nK\n");
    write("regions.csv", "");
    write("names.csv", "Sov Mil Order of Malta,Мальтийский орден\nUnited States of America,США\n");
    EXPECT_NE(run(), 0);  // the entity "United States" has none
    EXPECT_FALSE(fs::exists(dir / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir / "country.cpp"));
}
