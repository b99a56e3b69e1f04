/*
 * Checks FileInUse against real processes. Each test works in a temporary directory named after
 * the test process. It spawns a shell child that either holds a file open or runs a copied
 * executable, waits for the child's marker file, and queries FileInUse before and after killing
 * it. TearDown kills any child still running, so a failed assertion leaves no process holding
 * files.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "geometry/file_in_use.h"

extern char** environ;

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

class FileInUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps concurrent runs of the suite out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("zorvanta-fiu-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (child_ > 0) stopChild();
        fs::remove_all(dir_);
    }

    // Starts a process and waits until it signals readiness by creating `ready`.
    void startChild(const std::vector<std::string>& args, const fs::path& ready) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // posix_spawn does not search PATH, so args[0] must be a full path; the argv pointers
        // borrow from args, which outlives the call.
        ASSERT_EQ(posix_spawn(&child_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls every 5 ms for up to 10 s; the assertion below fails the test if the marker never
        // appeared.
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(ready));
    }
    void stopChild() {
        kill(child_, SIGKILL);
        int status = 0;
        // Reaping the killed child leaves no zombie, and resetting child_ to -1 keeps TearDown
        // from killing it a second time.
        waitpid(child_, &status, 0);
        child_ = -1;
    }

    fs::path dir_;
    pid_t child_ = -1;
};

}  // namespace

TEST_F(FileInUseTest, MissingFileIsNotInUse) {
    EXPECT_FALSE(FileInUse((dir_ / "none").string()));
}

TEST_F(FileInUseTest, FreeFileIsNotInUseAndStaysUsable) {
    const fs::path f = dir_ / "free.txt";
    std::ofstream(f) << "x";
    EXPECT_FALSE(FileInUse(f.string()));
    EXPECT_FALSE(FileInUse(f.string()));  // we closed it again
    std::ofstream(f, std::ios::app) << "y";
    EXPECT_EQ(fs::file_size(f), 2u);
}

TEST_F(FileInUseTest, FileHeldOpenByAnotherProcess) {
    const fs::path f = dir_ / "held.txt", ready = dir_ / "ready";
    std::ofstream(f) << "x";
    startChild(
        {"/bin/sh", "-c", "exec 3<\"$0\"; : > \"$1\"; exec sleep 30", f.string(), ready.string()},
        ready);
    EXPECT_TRUE(FileInUse(f.string()));
    stopChild();
    EXPECT_FALSE(FileInUse(f.string()));
}

TEST_F(FileInUseTest, RunningExecutableIsInUseUntilItEnds) {
    // The model program is watched this way: its executable is busy while it runs.
    const fs::path exe = dir_ / "sleeper", ready = dir_ / "ready";
    fs::copy_file("/bin/sleep", exe);
    fs::permissions(exe, fs::perms::owner_all);
    EXPECT_FALSE(FileInUse(exe.string()));
    startChild({"/bin/sh", "-c", ": > \"$1\"; exec \"$0\" 30", exe.string(), ready.string()},
               ready);
    // The shell creates the marker before exec; give exec a moment to map the file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!FileInUse(exe.string()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(FileInUse(exe.string()));
    stopChild();
    EXPECT_FALSE(FileInUse(exe.string()));
}
