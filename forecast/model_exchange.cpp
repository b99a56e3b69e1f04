#include "forecast/model_exchange.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "geometry/number_text.h"

extern char** environ;

namespace zorvanta {

std::string RealText23(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value));  // d.ddddddddddddddE±xx
    std::string s = buf;
    const size_t e = s.find('E');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::snprintf(buf, sizeof buf, "%c%sE%c%04d", value < 0 ? '-' : ' ', s.substr(0, e).c_str(),
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return buf;
}

std::string ColumnText(const std::string& line, size_t from, size_t to) {
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) != 0x80) ++column;
        if (column > to) break;
        if (column >= from) out += line[i];
    }
    const size_t b = out.find_first_not_of(' '), e = out.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
}

std::string FormatInp(const ModelRequestTexts& r) {
    std::string out;
    out += RealText23(r.LatOtr) + "\r\n";
    out += RealText23(r.LongOtr) + "\r\n";
    out += std::to_string(r.year) + "\r\n";
    // Month without a leading zero followed by the two-digit day: 9 Jan -> 109.
    out += std::to_string(std::stoi(std::to_string(r.month) + r.DayStr)) + "\r\n";
    out += std::string(r.rbIRI ? "0" : "-1") + "\r\n";
    out += (r.rbIRI ? std::string("0") : TrimText(r.iriRz12)) + "\r\n";
    return out;
}

ModelExchange::ModelExchange(std::string progDir, std::chrono::milliseconds timeout)
    : progDir_(std::move(progDir)), timeout_(timeout) {
    if (!progDir_.empty() && progDir_.back() != '/') progDir_ += '/';
}

ModelExchange::RunResult ModelExchange::runModel() {
    const std::string exe = dataDir() + "tarvex";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dataDir().c_str());
    // The model's own diagnostics go nowhere: its verdict is in fort.7.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return RunResult::CouldNotStart;

    // We started it, so we wait for its end directly (no need to watch its
    // executable); the time-out keeps a hung model from freezing the forecast.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    for (auto pause = std::chrono::microseconds(50);;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (pidfd >= 0) close(pidfd);
            return RunResult::TimedOut;
        }
        if (pidfd >= 0) {
            // Readable when the process ends: no latency, no busy loop.
            pollfd p{pidfd, POLLIN, 0};
            poll(&p, 1,
                 static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        } else {
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(2000));
        }
    }
    if (pidfd >= 0) close(pidfd);
    return RunResult::Ended;
}

int ModelExchange::ReadFort7(const std::string& text, IonoTable& table, ModelRunState& state) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t number = i + 1;
        const std::string& line = lines[i];
        auto field = [&line](size_t from, size_t to) {
            return StrToFloatAny(ColumnText(line, from, to));
        };
        if (number == 1 || number == 3 || number == 4) {
            const double v = field(53, 59);
            if (number == 3) state.DipOtr = v;
            if (number == 4) state.Rz12Model = v;
            if (v == -1) return 1;  // the model's failure marker (or an unreadable header)
        } else if (number >= 8 && number <= 32) {
            TIonoHour& h = table[number - 8];
            h.M3000F2 = field(9, 15);
            h.foF2 = field(42, 47);
            h.foE = field(56, 61);
        }
    }
    // Without the three header lines there is no run to speak of.
    if (lines.size() < 4) return 1;
    state.edtRZ12 = FloatToStrSep(state.Rz12Model, '.');
    state.Memo1 = lines;
    state.modelLine = lines.size() >= 2 ? lines[1] : std::string();
    return 0;
}

int ModelExchange::IRI_2007(const ModelRequestTexts& request, IonoTable& table,
                            ModelRunState& state) {
    const std::string inp = dataDir() + "INP.txt", out = dataDir() + "fort.7";
    {
        std::ofstream f(inp, std::ios::binary | std::ios::trunc);
        f << FormatInp(request);
        if (!f.flush()) throw std::runtime_error("не удалось записать " + inp);
    }
    std::remove(out.c_str());  // a stale output must never pass for this run's

    switch (runModel()) {
        case RunResult::CouldNotStart:
            std::remove(inp.c_str());
            return 1;
        case RunResult::TimedOut:
            std::remove(inp.c_str());
            std::remove(out.c_str());
            return 1;
        case RunResult::Ended:
            break;
    }

    std::ifstream f(out, std::ios::binary);
    if (!f) {
        std::remove(inp.c_str());
        std::remove(out.c_str());
        return 1;
    }
    std::stringstream text;
    text << f.rdbuf();
    f.close();
    if (ReadFort7(text.str(), table, state) != 0) return 1;  // files kept for a look
    std::remove(inp.c_str());
    std::remove(out.c_str());
    return 0;
}

}  // namespace zorvanta
