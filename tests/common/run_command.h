#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zorvanta::test_support {

struct CommandRun {
    int status;  // the exit status; -1 when the command did not exit by itself
    std::string out;
};

// Runs `command` through the shell and collects what it prints on its
// standard output (redirect stderr in the command to collect that too).
inline CommandRun RunCommand(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

}  // namespace zorvanta::test_support
