/*
 * Spawns the given program once per benchmark iteration with posix_spawn and waits for it to exit,
 * so each timing runs from process start to exit. Standard output goes to /dev/null while standard
 * error stays with the benchmark's own.
 */
#pragma once

// Times zorvanta-forecast as an operator runs it: one whole process per
// iteration (start, model runs, report, exit), its output thrown away.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace zorvanta {

inline void TimeWholeCommand(benchmark::State& state, const std::string& exe,
                             const std::vector<std::string>& args) {
    // The argument vector points into `words`, which is never changed after this, so its pointers
    // stay valid for every spawn.
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 1 is reopened write-only on /dev/null before the program starts.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid;
        // A failed start ends the loop, since every later spawn would fail the same way.
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start zorvanta-forecast");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A non-zero exit or a death by signal marks the run as failed, but the loop goes on.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("zorvanta-forecast failed");
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace zorvanta
