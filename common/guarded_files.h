#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvanta {

// Every file the program reads or writes goes through these. A name in one
// of our folders may have been replaced by a symbolic link (a write would go
// through it into another file), by a FIFO (an open or a read would wait
// for ever) or by a huge file (read whole, it would fill the memory).

enum class ReadFault {
    None,
    Missing,     // no such file
    NotRegular,  // a link, a FIFO, a device or a folder in its place
    TooLarge,    // more than the reader's cap
    Failed,      // the system refused the open or the read
};

// A regular file opened for reading: a symbolic link in its place is not
// followed, a FIFO or a device does not block the open, anything but a
// regular file is refused, and so is a file larger than the cap.
class GuardedReader {
  public:
    GuardedReader(const std::string& path, long long maxBytes);
    ~GuardedReader();
    GuardedReader(const GuardedReader&) = delete;
    GuardedReader& operator=(const GuardedReader&) = delete;

    bool ok() const { return fault_ == ReadFault::None; }
    ReadFault fault() const { return fault_; }
    // Why the file was refused, in Russian, naming the file.
    const std::string& why() const { return why_; }
    // The size when opened, bytes.
    long long size() const { return size_; }
    // Last-modification time, seconds since 1970.
    long long modifiedSeconds() const { return modified_; }

    // The next bytes, up to `count`; 0 at the end, -1 on failure. Reading
    // stops at the cap even when the file grows meanwhile.
    long long read(char* buffer, size_t count);
    // Bytes at `offset`, up to `count`, within the cap; 0 past the end.
    long long readAt(long long offset, char* buffer, size_t count) const;
    // Everything from the current position to the end; nothing (with why())
    // when the file grew beyond the cap or a read failed. Files of /proc
    // announce a size of 0 and are read to their end all the same.
    std::optional<std::string> readRest();

  private:
    int fd_ = -1;
    long long cap_, size_ = 0, modified_ = 0, position_ = 0;
    ReadFault fault_ = ReadFault::None;
    std::string path_, why_;
};

struct FileBytes {
    std::optional<std::string> bytes;
    ReadFault fault = ReadFault::None;
    std::string why;  // "" when read
};

// The whole of a regular file of at most `maxBytes`.
FileBytes ReadGuardedFile(const std::string& path, long long maxBytes);

// A new file created exclusively beside `target` under a unique temporary
// name (so a link planted under any name we would write to is never
// followed), then renamed over the target: a reader never sees half a file,
// and a link at the target's own name is replaced, not written through.
// Without commit() the temporary file is removed.
class ReplacingWriter {
  public:
    explicit ReplacingWriter(std::string target);
    ~ReplacingWriter();
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    bool ok() const { return fd_ >= 0 && why_.empty(); }
    const std::string& why() const { return why_; }  // Russian, naming the file
    // False after a failed write (why() says what).
    bool write(std::string_view bytes);
    // Flushes to disk when asked, closes and renames into place; false with
    // why() set on failure (nothing is left under the temporary name).
    bool commit(bool syncToDisk = false);
    void discard();

  private:
    std::string target_, temp_, why_;
    int fd_ = -1;
};

// The whole text as a new file at `path`, as above; an error text or nothing.
std::optional<std::string> WriteReplacingFile(const std::string& path, std::string_view bytes,
                                              bool syncToDisk = false);

}  // namespace zorvanta
