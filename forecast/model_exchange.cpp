#include "forecast/model_exchange.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "common/guarded_files.h"
#include "common/system_error_text.h"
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

namespace {
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

ModelExchange::ModelExchange(std::string progDir, std::chrono::milliseconds timeout)
    : ModelExchange(ModelPlaces{withSlash(progDir) + "DATA/", withSlash(progDir) + "DATA/tarvex"},
                    timeout) {}

ModelExchange::ModelExchange(ModelPlaces places, std::chrono::milliseconds timeout)
    : places_(std::move(places)), timeout_(timeout), lockWait_(timeout) {
    places_.workDir = withSlash(places_.workDir);
}

namespace {

// The model's group while it runs, for the signal handler: 0 when none.
std::atomic<pid_t> runningModelGroup{0};

void endModelAndDie(int signalNumber) {
    // Only async-signal-safe calls here.
    const pid_t group = runningModelGroup.load();
    if (group > 0) kill(-group, SIGKILL);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

ModelExchange::RunResult ModelExchange::runModel(std::string& why) {
    const std::string& exe = places_.program;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dataDir().c_str());
    // The model's own diagnostics go nowhere: its verdict is in fort.7.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A process group of its own, so that a time-out ends whatever the model
    // may have started too, not only the model.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    // The signals that end the caller are held from the start of the model
    // until its group is known to the handler: one arriving in between would
    // end the caller and leave the model running. The model itself starts
    // with none held.
    sigset_t ending, before, none;
    sigemptyset(&ending);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = -1;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv, environ);
    if (rc == 0) runningModelGroup = pid;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        why = "не удалось запустить программу модели " + exe + ": " + SystemErrorText(rc);
        return RunResult::CouldNotStart;
    }

    // We started it, so we wait for its end directly (no need to watch its
    // executable); the time-out keeps a hung model from freezing the forecast.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    for (auto pause = std::chrono::microseconds(50);;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            runningModelGroup = 0;
            if (pidfd >= 0) close(pidfd);
            why = "модель ионосферы не ответила за " +
                  std::to_string(std::chrono::ceil<std::chrono::seconds>(timeout_).count()) +
                  " с и остановлена";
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
    // Anything the model left running in its group must not write into the
    // next run's files.
    kill(-pid, SIGKILL);
    runningModelGroup = 0;
    // A model ended by a signal may have written a whole fort.7 before it
    // went wrong: only a normal end vouches for the output.
    if (WIFSIGNALED(status)) {
        why = "программа модели прервана сигналом " + std::to_string(WTERMSIG(status));
        return RunResult::Crashed;
    }
    // The model says "your input" by its exit status 2.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return RunResult::EndedRefusingInput;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "программа модели завершилась с кодом " + std::to_string(WEXITSTATUS(status));
        return RunResult::EndedFailing;
    }
    return RunResult::Ended;
}

namespace {

// fort.7 as the model left it: only a regular file within the cap, opened
// without following a link or waiting on a FIFO.
bool readOutput(const std::string& path, std::string& text, std::string& why) {
    FileBytes in = ReadGuardedFile(path, static_cast<long long>(kMaxFort7Bytes));
    if (in.bytes) {
        text = std::move(*in.bytes);
        return true;
    }
    switch (in.fault) {
        case ReadFault::Missing:
            why = "модель не записала ответ fort.7";
            break;
        case ReadFault::NotRegular:
            why = "на месте ответа fort.7 не обычный файл";
            break;
        case ReadFault::TooLarge:
            why = "ответ модели fort.7 слишком велик (больше " + std::to_string(kMaxFort7Bytes) +
                  " байт)";
            break;
        default:
            why = in.why;
    }
    return false;
}

constexpr std::string_view kReasonPrefix = "Причина: ";

}  // namespace

int ModelExchange::ReadFort7(const std::string& text, IonoTable& table, ModelRunState& state) {
    state.failureReason.clear();
    state.failureIsInput = false;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    auto fail = [&state](std::string why) {
        state.failureReason = std::move(why);
        return 1;
    };
    auto field = [&lines](size_t number, size_t from, size_t to) {
        return ReadNumberAny(ColumnText(lines[number - 1], from, to));
    };

    if (lines.empty()) return fail("пустой ответ модели fort.7");
    // Line 1 carries the model's verdict; −1 means it refused and line 2 says why.
    const auto verdict = field(1, 53, 59);
    if (!verdict || *verdict == -1) {
        for (const std::string& l : lines)
            if (l.compare(0, kReasonPrefix.size(), kReasonPrefix) == 0)
                return fail(l.substr(kReasonPrefix.size()));
        return fail("модель сообщила о сбое, не назвав причины");
    }
    if (lines.size() < 4) return fail("неполный ответ модели: нет строк заголовка");
    // A dip of −1° is a value like any other (the dip is negative south of
    // the magnetic equator); a smoothed sunspot number is never negative, so
    // −1 there is the model's failure marker.
    const auto dip = field(3, 53, 59), rz = field(4, 53, 59);
    if (!dip) return fail("нечитаемое магнитное наклонение в строке 3 ответа модели");
    if (!rz) return fail("нечитаемое число Вольфа в строке 4 ответа модели");
    if (*rz < 0)
        return fail("модель сообщила о сбое: число Вольфа " + FloatToStrSep(*rz, '.') +
                    " в строке 4 ответа");

    constexpr size_t kFirstHourLine = 8, kHours = 25;
    const size_t hourLines =
        lines.size() >= kFirstHourLine ? std::min(lines.size() - kFirstHourLine + 1, kHours) : 0;
    if (hourLines < kHours)
        return fail("неполный ответ модели: " + std::to_string(hourLines) + " часовых строк из " +
                    std::to_string(kHours));
    IonoTable read = table;
    for (size_t k = 0; k < kHours; ++k) {
        const size_t number = kFirstHourLine + k;
        const auto m3000 = field(number, 9, 15), foF2 = field(number, 42, 47),
                   foE = field(number, 56, 61);
        if (!m3000 || !foF2 || !foE)
            return fail("нечитаемое значение в строке " + std::to_string(number) +
                        " ответа модели");
        read[k].M3000F2 = *m3000;
        read[k].foF2 = *foF2;
        read[k].foE = *foE;
    }
    table = read;
    state.DipOtr = *dip;
    state.Rz12Model = *rz;
    state.edtRZ12 = FloatToStrSep(state.Rz12Model, '.');
    state.Memo1 = lines;
    state.modelLine = lines[1];
    return 0;
}

namespace {

// The exclusive lock within `wait`: a forecast stuck in the model's folder
// (or a process that merely holds the lock) must not hold this one for ever.
bool takeLock(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (auto pause = std::chrono::milliseconds(5);;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, left));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

}  // namespace

void EndRunningModelOnSignals() {
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = endModelAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
}

int ModelExchange::IRI_2007(const ModelRequestTexts& request, IonoTable& table,
                            ModelRunState& state) {
    state.failureReason.clear();
    state.failureIsInput = false;
    // The per-user working folder does not exist before the first run.
    std::error_code ec;
    std::filesystem::create_directories(dataDir(), ec);
    if (ec) {
        state.failureReason =
            "не удалось создать папку " + dataDir() + ": " + SystemErrorText(ec.value());
        return 1;
    }
    const std::string lockPath = dataDir() + "exchange.lock";
    const int lock =
        open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (lock < 0) {
        state.failureReason = "не удалось открыть " + lockPath + ": " + SystemErrorText(errno);
        return 1;
    }
    struct stat st {};
    if (fstat(lock, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(lock);
        state.failureReason = "на месте " + lockPath + " не обычный файл";
        return 1;
    }
    if (!takeLock(lock, lockWait_)) {
        close(lock);
        state.failureReason =
            "папка модели занята другим прогнозом: " + dataDir() + " (ожидание " +
            std::to_string(std::chrono::ceil<std::chrono::seconds>(lockWait_).count()) + " с)";
        return 1;
    }
    const int status = exchange(request, table, state);
    flock(lock, LOCK_UN);
    close(lock);
    return status;
}

int ModelExchange::exchange(const ModelRequestTexts& request, IonoTable& table,
                            ModelRunState& state) {
    const std::string inp = dataDir() + "INP.txt", out = dataDir() + "fort.7";
    if (const auto why = WriteReplacingFile(inp, FormatInp(request))) {
        state.failureReason = *why;
        return 1;
    }
    std::remove(out.c_str());  // a stale output must never pass for this run's

    std::string why;
    const RunResult run = runModel(why);
    if (run == RunResult::CouldNotStart || run == RunResult::TimedOut ||
        run == RunResult::Crashed) {
        std::remove(inp.c_str());
        std::remove(out.c_str());
        state.failureReason = why;
        return 1;
    }

    std::string text;
    if (!readOutput(out, text, state.failureReason)) {
        std::remove(inp.c_str());
        std::remove(out.c_str());
        return 1;
    }
    // Read into copies: a model that reported failure by its exit status
    // does not change the table even when its output reads.
    IonoTable read = table;
    ModelRunState after = state;
    if (ReadFort7(text, read, after) != 0) {
        state.failureReason = after.failureReason;
        state.failureIsInput = run == RunResult::EndedRefusingInput;
        return 1;  // files kept for a look
    }
    if (run == RunResult::EndedFailing) {
        state.failureReason = why;
        return 1;
    }
    table = read;
    state = after;
    std::remove(inp.c_str());
    std::remove(out.c_str());
    return 0;
}

}  // namespace zorvanta
