/*
 * Opens, checks, reads and atomically replaces files while refusing anything that is not a regular
 * file. GuardedReader opens without following a link or blocking on a FIFO, then checks the type
 * and size once; its reads all go through readAt, which never lets more than one byte past the cap
 * through. ReplacingWriter writes into a freshly created temporary name beside the target, and
 * commit renames that name over the target. If commit is never called, the destructor removes the
 * temporary file. ReadGuardedFile and WriteReplacingFile wrap each class for a whole file.
 */
#include "common/guarded_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "common/system_error_text.h"

namespace zorvanta {

GuardedReader::GuardedReader(const std::string& path, long long maxBytes)
    : cap_(maxBytes), path_(path) {
    // O_NOFOLLOW: a link in the file's place fails with ELOOP instead of
    // opening whatever it points to; O_NONBLOCK: opening a FIFO without a
    // writer returns at once instead of waiting for one.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Each open failure becomes one fault kind with its Russian reason; the object stays with fd_
    // at -1, so ok() is false and every read returns -1.
    if (fd_ < 0) {
        const int e = errno;
        if (e == ENOENT) {
            fault_ = ReadFault::Missing;
            why_ = "нет файла " + path;
        } else if (e == ELOOP || e == ENXIO) {
            fault_ = ReadFault::NotRegular;
            why_ = "на месте файла " + path + " ссылка или особый файл";
        } else {
            fault_ = ReadFault::Failed;
            why_ = "не удалось открыть " + path + ": " + SystemErrorText(e);
        }
        return;
    }
    struct stat st {};
    // Even when refused here, the descriptor stays open until the destructor closes it.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        fault_ = ReadFault::NotRegular;
        why_ = "на месте файла " + path + " не обычный файл";
        return;
    }
    size_ = static_cast<long long>(st.st_size);
    // Only whole seconds are kept, so two changes within one second give the same value.
    modified_ = static_cast<long long>(st.st_mtim.tv_sec);
    // The size is checked once, at open; growth after this point is caught by the reads through
    // the one extra byte that readAt allows.
    if (size_ > cap_) {
        fault_ = ReadFault::TooLarge;
        why_ = "файл " + path + " слишком велик (" + std::to_string(size_) + " байт, допустимо " +
               std::to_string(cap_) + ")";
    }
}

GuardedReader::~GuardedReader() {
    if (fd_ >= 0) ::close(fd_);
}

long long GuardedReader::read(char* buffer, size_t count) {
    if (!ok()) return -1;
    const long long n = readAt(position_, buffer, count);
    // The position only moves on a positive count, so a failed or empty read can be repeated at
    // the same place.
    if (n > 0) position_ += n;
    return n;
}

long long GuardedReader::readAt(long long offset, char* buffer, size_t count) const {
    if (!ok() || offset < 0) return -1;
    // One byte beyond the cap may be read, so that a file that grew past it
    // shows as too large rather than as cut short.
    if (offset > cap_) return 0;
    // Example: with a cap of 100 and offset 100, count shrinks to 1. A file of exactly 100 bytes
    // then reads 0 (its end), while one that grew reads 1 byte and shows as too large.
    count =
        static_cast<size_t>(std::min<long long>(static_cast<long long>(count), cap_ + 1 - offset));
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, count, static_cast<off_t>(offset));
        // A read interrupted by a signal is retried; any other failure returns -1 with errno left
        // for the caller.
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long long>(n);
    }
}

std::optional<std::string> GuardedReader::readRest() {
    if (!ok()) return std::nullopt;
    std::string out;
    // No space is reserved when the announced size is 0, as with /proc files; the string then
    // grows as it is read.
    if (size_ > position_) out.reserve(static_cast<size_t>(size_ - position_));
    char piece[65536];
    for (;;) {
        const long long n = read(piece, sizeof piece);
        // errno still holds the pread failure here, since nothing in between makes another system
        // call.
        if (n < 0) {
            fault_ = ReadFault::Failed;
            why_ = "не удалось прочитать " + path_ + ": " + SystemErrorText(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(piece, static_cast<size_t>(n));
        // The position passes the cap only through the single extra byte, which means the file
        // grew after the size check. The bytes gathered so far are dropped.
        if (position_ > cap_) {
            fault_ = ReadFault::TooLarge;
            why_ = "файл " + path_ + " слишком велик (больше " + std::to_string(cap_) + " байт)";
            return std::nullopt;
        }
    }
    return out;
}

FileBytes ReadGuardedFile(const std::string& path, long long maxBytes) {
    GuardedReader in(path, maxBytes);
    FileBytes result;
    // When the constructor refused the file, readRest returns nothing at once, and fault and why
    // carry the constructor's reason.
    result.bytes = in.readRest();
    result.fault = in.fault();
    result.why = in.why();
    return result;
}

namespace {

// A name nobody else picks: the process, a counter and a random number.
std::string temporaryName(const std::string& target) {
    // The counter is shared by every thread, and each thread has its own generator. The process
    // id, counter and random part together keep names from colliding within and between processes.
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937_64 random(
        std::random_device{}() ^ static_cast<unsigned long long>(
                                     std::chrono::steady_clock::now().time_since_epoch().count()));
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%d-%u-%08llx.tmp", static_cast<int>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned long long>(random() & 0xffffffffULL));
    return target + suffix;
}

}  // namespace

ReplacingWriter::ReplacingWriter(std::string target) : target_(std::move(target)) {
    // Only EEXIST leads to another name. Any other error, or 100 taken names in a row, ends the
    // attempts with that errno.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = temporaryName(target_);
        // O_EXCL: only a file this call creates is written, never one that
        // (or a link that) somebody put under the name.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        why_ = "не удалось создать файл рядом с " + target_ + ": " + SystemErrorText(errno);
        // Cleared so that discard, and so the destructor, never unlinks a name this object did not
        // create.
        temp_.clear();
    }
}

ReplacingWriter::~ReplacingWriter() {
    discard();
}

bool ReplacingWriter::write(std::string_view bytes) {
    if (!ok()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes is reported as EIO instead of looping for ever. Once why_ is set,
        // ok() stays false, so commit discards the file.
        if (n <= 0) {
            why_ = "не удалось записать " + target_ + ": " + SystemErrorText(n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReplacingWriter::commit(bool syncToDisk) {
    if (!ok()) {
        discard();
        return false;
    }
    // errno is read even on success; it is only used when something has failed.
    bool good = !syncToDisk || ::fsync(fd_) == 0;
    int e = errno;
    // A close failure is recorded only when the fsync succeeded, so the first error is the one
    // reported.
    if (::close(fd_) != 0 && good) good = false, e = errno;
    // Marked closed before the rename, so neither a later discard nor the destructor closes the
    // descriptor a second time.
    fd_ = -1;
    // The temporary name lies in the target's folder, so the rename stays on one filesystem and
    // swaps the whole file in one step.
    if (good && std::rename(temp_.c_str(), target_.c_str()) != 0) good = false, e = errno;
    if (!good) {
        why_ = "не удалось записать " + target_ + ": " + SystemErrorText(e);
        ::unlink(temp_.c_str());
    }
    // Cleared on success as well: the temporary name is gone after the rename, and the destructor
    // must not unlink whatever may later appear under it.
    temp_.clear();
    return good;
}

void ReplacingWriter::discard() {
    // Safe to call repeatedly; after the first call there is neither a descriptor nor a name left.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

std::optional<std::string> WriteReplacingFile(const std::string& path, std::string_view bytes,
                                              bool syncToDisk) {
    ReplacingWriter out(path);
    // An empty text still creates and renames a file; the result is nothing on success and the
    // writer's reason otherwise.
    if (out.write(bytes) && out.commit(syncToDisk)) return std::nullopt;
    return out.why();
}

}  // namespace zorvanta
