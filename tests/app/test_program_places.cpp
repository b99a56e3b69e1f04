#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/program_paths.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> tree(const fs::path& dir) {
    std::set<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(e.path(), dir).string());
    return names;
}

// A copy of the built program folder (without the model's data files) and
// an empty home for each test.
class ProgramPlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zorvanta-places-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        const fs::path built = ZORVANTA_PROGDIR;
        fs::create_directories(prog() / "DATA");
        fs::create_directories(home());
        for (const char* f : {"zorvanta", "zorvanta-forecast", "libdistrel.so", "libsnoryx.so",
                              "dbPrognoz.sqlite", "DATA/tarvex"})
            fs::copy_file(built / f, prog() / f);
    }
    void TearDown() override {
        fs::permissions(prog(), fs::perms::owner_all);
        fs::remove_all(root_);
    }
    fs::path prog() const { return root_ / "prog"; }
    fs::path home() const { return root_ / "home"; }

    // Runs a program of the folder with nothing of the caller's environment
    // but a path (and the sanitizers' options of a sanitizer build); returns
    // its exit status.
    int run(const std::string& program, const std::string& args) {
        std::string keep;
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* v = std::getenv(name)) keep += std::string(name) + "='" + v + "' ";
        const std::string cmd = "env -i " + keep + "PATH=/usr/bin:/bin HOME='" + home().string() +
                                "' XDG_RUNTIME_DIR='" + root_.string() +
                                "/run' QT_QPA_PLATFORM=offscreen '" + (prog() / program).string() +
                                "' " + args + " >'" + root_.string() + "/out' 2>&1";
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const {
        std::ifstream f(root_ / "out");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path root_;
};

}  // namespace

// Installed (here by the install step's marker, which also holds for root):
// the forecast's model exchange and the window's settings and downloads go
// under the home; the program folder stays as installed.
TEST_F(ProgramPlaces, InstalledFolderWritesOnlyUnderTheHome) {
    std::ofstream(prog() / zorvanta::kInstalledMarker) << "installed\n";
    const std::set<std::string> installed = tree(prog());

    ASSERT_EQ(run("zorvanta-forecast", "--format json"), 0) << output();
    EXPECT_NE(output().find("\"hours\""), std::string::npos) << output();
    EXPECT_EQ(tree(home()),
              (std::set<std::string>{".local", ".local/share", ".local/share/zorvanta",
                                     ".local/share/zorvanta/DATA",
                                     ".local/share/zorvanta/DATA/exchange.lock"}));

    ASSERT_EQ(run("zorvanta", "--quit-after 0"), 0) << output();
    const std::set<std::string> after = tree(home());
    EXPECT_TRUE(after.count(".config/zorvanta/zorvanta.INI")) << output();
    EXPECT_TRUE(after.count(".cache/zorvanta/Tmp")) << output();
    std::ifstream ini(home() / ".config/zorvanta/zorvanta.INI");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("[SaveDat]"), std::string::npos);

    EXPECT_EQ(tree(prog()), installed);
}

// An index file for January 2020 … December 2021 (with the extra month at
// either end), every month with the same Rz12.
void writeIndexFile(const fs::path& path, double rz12) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path);
    f << "1,15,2022,\n1,2020,12,2021,\n";
    for (int i = 0; i < 26; ++i) f << "50.0,";
    f << "\n";
    for (int i = 0; i < 26; ++i) f << rz12 << ",";
    f << "\n";
}

// The band overview computes the model in its own process: installed, it
// takes the operator's files first, as the model program does, and writes
// nothing but what it parsed, kept for the next run in the user's folder.
TEST_F(ProgramPlaces, InstalledBandOverviewReadsTheUsersModelFilesFirst) {
    std::ofstream(prog() / zorvanta::kInstalledMarker) << "installed\n";
    writeIndexFile(prog() / "DATA/ig_rz.dat", 40.0);
    const std::string args = "--bands --format json --date 2021-06-15";
    ASSERT_EQ(run("zorvanta-forecast", args), 0) << output();
    EXPECT_NE(output().find("\"rz12\": 28.0"), std::string::npos) << output();  // 40 × 0.7

    writeIndexFile(home() / ".local/share/zorvanta/DATA/ig_rz.dat", 60.0);
    const std::set<std::string> before = tree(home());
    ASSERT_EQ(run("zorvanta-forecast", args), 0) << output();
    EXPECT_NE(output().find("\"rz12\": 42.0"), std::string::npos) << output();  // 60 × 0.7
    const std::set<std::string> after = tree(home());
    for (const std::string& path : before) EXPECT_TRUE(after.count(path)) << path;
    const std::string kept = ".local/share/zorvanta/DATA/parsed";
    for (const std::string& path : after)
        if (!before.count(path)) EXPECT_EQ(path.rfind(kept, 0), 0u) << path;
    // The operator's index file is now among what was kept.
    bool userIndexKept = false;
    for (const std::string& path : after)
        userIndexKept |= path.rfind(kept + "/ig_rz.dat.", 0) == 0 && !before.count(path);
    EXPECT_TRUE(userIndexKept);
}

// Read-only by its permission bits, without the marker: the same.
TEST_F(ProgramPlaces, ReadOnlyFolderWritesOnlyUnderTheHome) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits do not stop root's writes; the "
                        "installed-folder test covers this form through the install marker";
    const std::set<std::string> installed = tree(prog());
    fs::permissions(prog() / "DATA", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(prog(), fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_EQ(run("zorvanta-forecast", "--format json"), 0) << output();
    ASSERT_EQ(run("zorvanta", "--quit-after 0"), 0) << output();
    EXPECT_TRUE(fs::exists(home() / ".config/zorvanta/zorvanta.INI")) << output();
    EXPECT_TRUE(fs::exists(home() / ".cache/zorvanta/Tmp"));
    EXPECT_TRUE(fs::exists(home() / ".local/share/zorvanta/DATA/exchange.lock"));
    fs::permissions(prog() / "DATA", fs::perms::owner_all);
    EXPECT_EQ(tree(prog()), installed);
}

// The movable folder, writable: everything beside the program, nothing in
// the home.
TEST_F(ProgramPlaces, MovableFolderKeepsEverythingBesideItself) {
    ASSERT_EQ(run("zorvanta-forecast", "--format json"), 0) << output();
    ASSERT_EQ(run("zorvanta", "--quit-after 0"), 0) << output();
    EXPECT_TRUE(fs::exists(prog() / "zorvanta.INI")) << output();
    EXPECT_TRUE(fs::is_directory(prog() / "Tmp"));
    EXPECT_TRUE(fs::exists(prog() / "DATA/exchange.lock"));
    const std::set<std::string> homeFiles = tree(home());
    // Only the font library's own cache may appear there.
    for (const std::string& f : homeFiles)
        EXPECT_TRUE(f == ".cache" || f.rfind(".cache/fontconfig", 0) == 0)
            << "written into the home: " << f;
}

TEST(QuitAfterOption, RefusesAnythingButOneNumberOfSeconds) {
    for (const char* args :
         {"--quit-after", "--quit-after x", "--quit-after -1", "--quit-after 1 2"}) {
        const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + ZORVANTA_PROGDIR +
                                "zorvanta' " + args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}
