/*
 * Tests that ResolveProgramPaths puts the settings file, the temporary folder and the exchange
 * folder beside the program when its folder is writable, and under the home otherwise. It also
 * tests that ProgramPaths and PlacesReport find and describe the model files. fakeEnvironment
 * answers variable lookups from a fixed map and gives one writability answer for every folder, so
 * the table test needs no disk. The ProgramFolder fixture gives each disk test a folder of its
 * own, with a prog/DATA tree, under the system temporary directory; SetUp builds it and TearDown
 * removes it.
 */
#include "common/program_paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

// A name missing from the map reads as an empty string, so leaving a variable out of a case is how
// the tests hand the resolver an unset one.
PathEnvironment fakeEnvironment(std::map<std::string, std::string> vars, bool writable) {
    PathEnvironment env;
    // The map is captured by value, so the returned environment keeps working after the caller's
    // map is gone.
    env.variable = [vars](const char* name) {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
    env.folderWritable = [writable](const std::string&) { return writable; };
    return env;
}

// A program folder of its own for the tests that touch the disk.
class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("zorvanta-paths-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an interrupted earlier run left under the same name before the tree is
        // built.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prog" / "DATA");
    }
    void TearDown() override {
        // Write permission is given back first because a test may leave prog read-only, and
        // remove_all cannot delete entries from a folder without it.
        fs::permissions(root_ / "prog", fs::perms::owner_all);
        fs::remove_all(root_);
    }
    // The trailing slash lets the tests append file names, such as the install marker, directly.
    std::string prog() const { return (root_ / "prog").string() + "/"; }
    void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path root_;
};

}  // namespace

// Where each file goes, for both forms and the ways the XDG variables may be
// set: absolute values are used, empty or relative ones give the defaults
// under the home.
TEST(ResolveProgramPaths, MovableFolderKeepsEverythingBesideItselfInstalledGoesHome) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> vars;
        bool writable;
        const char *settings, *tmp, *exchange;
    };
    const Case cases[] = {
        {"writable program folder",
         {{"HOME", "/home/op"}, {"XDG_CONFIG_HOME", "/cfg"}},
         true,
         "/opt/zv/zorvanta.INI",
         "/opt/zv/Tmp",
         "/opt/zv/DATA/"},
        {"installed, XDG unset",
         {{"HOME", "/home/op"}},
         false,
         "/home/op/.config/zorvanta/zorvanta.INI",
         "/home/op/.cache/zorvanta/Tmp",
         "/home/op/.local/share/zorvanta/DATA/"},
        {"installed, XDG set",
         {{"HOME", "/home/op"},
          {"XDG_CONFIG_HOME", "/x/cfg"},
          {"XDG_CACHE_HOME", "/x/cache/"},
          {"XDG_DATA_HOME", "/x/data"}},
         false,
         "/x/cfg/zorvanta/zorvanta.INI",
         "/x/cache/zorvanta/Tmp",
         "/x/data/zorvanta/DATA/"},
        {"installed, relative XDG ignored, home with a slash",
         {{"HOME", "/home/op/"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
         false,
         "/home/op/.config/zorvanta/zorvanta.INI",
         "/home/op/.cache/zorvanta/Tmp",
         "/home/op/.local/share/zorvanta/DATA/"},
    };
    for (const Case& c : cases) {
        // The program folder is passed without its trailing slash; the expected progDir shows that
        // one is added.
        const ProgramPaths p =
            ResolveProgramPaths("/opt/zv", "zorvanta", fakeEnvironment(c.vars, c.writable));
        EXPECT_EQ(p.progDir, "/opt/zv/") << c.what;
        // In every case of the table perUser is the reverse of the fake writability.
        EXPECT_EQ(p.perUser, !c.writable) << c.what;
        EXPECT_EQ(p.settingsFile, c.settings) << c.what;
        EXPECT_EQ(p.tmpDir, c.tmp) << c.what;
        EXPECT_EQ(p.exchangeDir, c.exchange) << c.what;
        // The model program always stays in the program folder.
        EXPECT_EQ(p.modelProgram, "/opt/zv/DATA/tarvex") << c.what;
        // A per-user layout searches its own exchange folder before the installed DATA folder; a
        // writable program folder lists only DATA, since there the exchange folder is that same
        // folder.
        const std::vector<std::string> dirs =
            c.writable ? std::vector<std::string>{"/opt/zv/DATA/"}
                       : std::vector<std::string>{c.exchange, "/opt/zv/DATA/"};
        EXPECT_EQ(p.modelDataDirs(), dirs) << c.what;
    }
}

// As root no permission bit stops a write, so the marker of the install
// step is what makes a writable folder an installed one.
TEST_F(ProgramFolder, InstallMarkerSendsWritesHomeEvenWhenTheFolderIsWritable) {
    const PathEnvironment sys = PathEnvironment::System();
    PathEnvironment env = fakeEnvironment({{"HOME", (root_ / "home").string()}}, true);
    // The real writability check is taken from System while HOME stays fake, so the settings path
    // lands inside the test tree.
    env.folderWritable = sys.folderWritable;  // the real access() check
    // The test proves something only if the folder really is writable before the marker appears.
    ASSERT_TRUE(env.folderWritable(prog()));
    EXPECT_FALSE(ResolveProgramPaths(prog(), "zorvanta", env).perUser);
    // With the marker present, the same writable folder resolves as per-user.
    touch(prog() + kInstalledMarker);
    const ProgramPaths p = ResolveProgramPaths(prog(), "zorvanta", env);
    EXPECT_TRUE(p.perUser);
    // No XDG_CONFIG_HOME is in the map, so the default .config under the fake home is used.
    EXPECT_EQ(p.settingsFile, (root_ / "home/.config/zorvanta/zorvanta.INI").string());
}

TEST_F(ProgramFolder, ReadOnlyFolderSendsWritesHome) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits do not stop root's writes; the "
                        "install marker test covers the installed form";
    PathEnvironment env = PathEnvironment::System();
    // Read and execute without write: the folder can still be listed but not written to.
    fs::permissions(root_ / "prog", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(ResolveProgramPaths(prog(), "zorvanta", env).perUser);
    fs::permissions(root_ / "prog", fs::perms::owner_all);
    // The same environment answers differently after the permission change, so writability is
    // checked on each call.
    EXPECT_FALSE(ResolveProgramPaths(prog(), "zorvanta", env).perUser);
}

// The operator's own files win over the installed ones, file by file, and
// the about panel says where each was found.
TEST_F(ProgramFolder, ModelFilesAreFoundInTheOwnFolderFirstAndReported) {
    // A false writability gives the per-user form, so the exchange folder under the home and the
    // installed DATA folder are two different places.
    const ProgramPaths p = ResolveProgramPaths(
        prog(), "zorvanta", fakeEnvironment({{"HOME", (root_ / "home").string()}}, false));
    const std::string own = p.exchangeDir, installed = p.installedDataDir();
    touch(own + "ig_rz.dat");
    touch(installed + "ig_rz.dat");
    touch(installed + "apf107.dat");
    // All twelve maps are installed, and three of them are also put in the own folder.
    for (int m = 11; m <= 22; ++m) touch(installed + "ccir" + std::to_string(m) + ".asc");
    for (int m : {11, 12, 13}) touch(own + "ccir" + std::to_string(m) + ".asc");
    // findModelFile looks for a regular file: a folder with the model file's name counts as not
    // found, which the empty result shows.
    fs::create_directories(own + "IGRF14.SHC");  // a folder of that name is no file

    EXPECT_EQ(p.findModelFile("ig_rz.dat"), own);
    EXPECT_EQ(p.findModelFile("apf107.dat"), installed);
    EXPECT_EQ(p.findModelFile("IGRF14.SHC"), "");

    // No settings file was written, so the first line says so. The map line counts 3 of 12 in the
    // own folder and only the remaining 9 in the installed one, so a map present in both places is
    // counted once, where it is found first.
    const std::vector<std::string> expected = {
        "Файл настроек (в папке пользователя): " + p.settingsFile + " — еще не записан",
        "Файлы модели ионосферы ищутся сначала в " + own + ", затем в " + installed,
        "ig_rz.dat: " + own + "ig_rz.dat",
        "apf107.dat: " + installed + "apf107.dat",
        "IGRF14.SHC: нет, встроенная замена",
        "Карты ccir11…22.asc: 3 из 12 в " + own + ", 9 из 12 в " + installed,
        "Карты ursi11…22.asc: нет, встроенная компактная модель",
    };
    EXPECT_EQ(PlacesReport(p), expected);
}
