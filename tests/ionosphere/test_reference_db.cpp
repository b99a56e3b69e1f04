/*
 * Checks ReferenceDatabase lookups against the SQLite file found under ZORVANTA_PROGDIR. It covers
 * spot values of Ppogl, ATnoon and Lh, a number for every key combination listed, and
 * DatabaseError for unknown keys, a missing file and a file that is not a database. The last test
 * opens the database three times in a row with a cache directory and compares each instance
 * against one opened without a cache. The order matters: the first run writes the single cache
 * file, the second reads it, and the third finds it truncated and must read the database again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ionosphere/reference_db.h"

using namespace zorvanta;

namespace {
const std::string kDb = std::string(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite";
}

TEST(ReferenceDatabase, ValuesOfP533) {
    const ReferenceDatabase db(kDb);
    EXPECT_DOUBLE_EQ(db.Ppogl(0, "1"), 1.729);
    EXPECT_DOUBLE_EQ(db.Ppogl(70, "12"), 0.690);
    EXPECT_DOUBLE_EQ(db.ATnoon(35, "6"), 374.2);
    EXPECT_DOUBLE_EQ(db.ATnoon(70, "1"), 66.6);
    EXPECT_DOUBLE_EQ(db.Lh(false, ">75", "w", "1_4"), 2.0);
    EXPECT_DOUBLE_EQ(db.Lh(false, "62.5_67.5", "e", "22_1"), 15.0);
    EXPECT_DOUBLE_EQ(db.Lh(true, "67.5_72.5", "w", "22_1"), 9.6);
    EXPECT_DOUBLE_EQ(db.Lh(true, "42.5_47.5", "s", "19_22"), 1.4);
}

TEST(ReferenceDatabase, EveryKeyCombinationHasOneNumber) {
    const ReferenceDatabase db(kDb);
    // Dip classes run from 10 to 70 in steps of 5, plus 0; class 5 is not among them, and the
    // failure test expects it to throw.
    const int classes[] = {0, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70};
    for (int c : classes)
        for (int m = 1; m <= 12; ++m) {
            EXPECT_GT(db.Ppogl(c, std::to_string(m)), 0) << c << " " << m;
            EXPECT_GT(db.ATnoon(c, std::to_string(m)), 0) << c << " " << m;
        }
    const char* bands[] = {">75",       "72.5_77.5", "67.5_72.5", "62.5_67.5",
                           "57.5_62.5", "52.5_57.5", "47.5_52.5", "42.5_47.5"};
    const char* columns[] = {"1_4", "4_7", "7_10", "10_13", "13_16", "16_19", "19_22", "22_1"};
    // Lh values only need to be zero or more, while Ppogl and ATnoon must be strictly positive.
    for (bool longPath : {false, true})
        for (const char* band : bands)
            for (const char* season : {"w", "e", "s"})
                for (const char* column : columns)
                    EXPECT_GE(db.Lh(longPath, band, season, column), 0);
}

TEST(ReferenceDatabase, MissingKeysAndFilesFail) {
    const ReferenceDatabase db(kDb);
    EXPECT_THROW(db.Ppogl(5, "1"), DatabaseError);
    EXPECT_THROW(db.Lh(false, "40_42.5", "w", "1_4"), DatabaseError);
    // The keys travel as parameters: a quote in them is just text.
    EXPECT_THROW(db.Lh(false, "' OR 1=1 --", "w", "1_4"), DatabaseError);

    EXPECT_THROW(ReferenceDatabase("/nonexistent/dbPrognoz.sqlite"), DatabaseError);
    // The process id in the name keeps concurrent test runs from writing the same file.
    const std::string junk =
        std::filesystem::temp_directory_path() / ("zorvanta-junk-" + std::to_string(getpid()));
    std::ofstream(junk) << "not a database at all, not even close";
    EXPECT_THROW(ReferenceDatabase{junk}, DatabaseError);
    std::filesystem::remove(junk);
}

// The tables kept for the next process read back as the database gives
// them, and a damaged cache falls back to the database.
TEST(ReferenceDatabase, TablesKeptForTheNextProcess) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorvanta-tables-" + std::to_string(getpid()));
    // Removes anything left by an earlier run, so the first instance must build the cache from the
    // database.
    std::filesystem::remove_all(dir);
    const ReferenceDatabase plain(kDb);
    auto same = [&](const ReferenceDatabase& db) {
        for (int c : {0, 35, 70})
            for (int m = 1; m <= 12; ++m) {
                EXPECT_EQ(db.Ppogl(c, std::to_string(m)), plain.Ppogl(c, std::to_string(m)));
                EXPECT_EQ(db.ATnoon(c, std::to_string(m)), plain.ATnoon(c, std::to_string(m)));
            }
        for (bool longPath : {false, true})
            for (const char* season : {"w", "e", "s"})
                EXPECT_EQ(db.Lh(longPath, "62.5_67.5", season, "22_1"),
                          plain.Lh(longPath, "62.5_67.5", season, "22_1"));
        EXPECT_THROW(db.Ppogl(5, "1"), DatabaseError);
        EXPECT_THROW(db.Lh(false, "62.5_67.5", "w", "no column"), DatabaseError);
    };
    same(ReferenceDatabase(kDb, dir.string()));  // read from the file, then kept
    // Exactly one file must appear after the first run; its path is taken next so it can be
    // damaged.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    const std::filesystem::path kept = std::filesystem::directory_iterator(dir)->path();
    same(ReferenceDatabase(kDb, dir.string()));  // from what was kept
    // Halving the file leaves a damaged cache; the third instance must still match plain and throw
    // on the same missing keys.
    std::filesystem::resize_file(kept, std::filesystem::file_size(kept) / 2);
    same(ReferenceDatabase(kDb, dir.string()));  // cut short: from the file again
    std::filesystem::remove_all(dir);
}
