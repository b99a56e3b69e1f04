#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace zorvanta {

// Byte counts of an HTTP transfer: received so far and announced size.
using ProgressCallback = std::function<void(long long received, long long total)>;

// Bounds of one transfer. A transfer is given up when fewer than
// `stallBytesPerSecond` arrive for `stallSeconds` (a dead or dripping
// server), not when an honest slow link needs longer: a 300 kB ionogram
// takes 25 s at 100 kbit/s. `ceilingSeconds` bounds the whole file whatever
// the speed; `maxBytes` is what the file can reasonably be, and a larger
// body (announced or received) is refused. The connect and each wait for a
// server's answer are bounded by `stallSeconds` too.
struct TransferLimits {
    long stallSeconds = 20;
    long stallBytesPerSecond = 1024;
    long ceilingSeconds = 120;
    long long maxBytes = 256 * 1024;
};

// The index files and the ionosonde table are a few kB; a few hundred kB is
// already far more than any of them has been.
inline constexpr TransferLimits kTextLimits{20, 1024, 120, 256 * 1024};
// The ionograms are a few hundred kB: at the stall limit's 1 kB/s a 300 kB
// picture takes 5 minutes, which the ceiling allows.
inline constexpr TransferLimits kPictureLimits{20, 1024, 600, 4 * 1024 * 1024};

// Set from another thread to end a transfer within a second; transfers test
// it in libcurl's progress callback, which runs at least once a second even
// while nothing arrives.
using CancelFlag = std::atomic<bool>;

struct HttpResult {
    bool ok = false;         // the file is in the folder under its name
    std::string statusText;  // what status panel 0 shows
};

// GET base + fileName into folder/fileName. The body goes to a new file
// created exclusively under a unique temporary name (a link planted in Tmp
// is never written through) and is renamed when complete, so a reader never takes half a
// file for a new one; a failed, refused or cancelled transfer leaves nothing
// in the folder.
HttpResult HttpDownload(const std::string& base, const std::string& fileName,
                        const std::string& folder, const ProgressCallback& progress = {},
                        const TransferLimits& limits = kTextLimits,
                        const CancelFlag* cancel = nullptr);

// Anonymous FTP in passive mode, binary transfers, on one connection: the
// login of connect() is reused by every download until disconnect() or the
// end of the session (one libcurl handle keeps the control connection).
class FtpSession {
  public:
    FtpSession(std::string host, int port = 21, const CancelFlag* cancel = nullptr);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in; false when the server does not answer or refuses.
    bool connect(const TransferLimits& limits = kTextLimits);
    bool connected() const { return curl_ != nullptr; }
    // Sends QUIT and closes the control connection.
    void disconnect();
    const std::string& host() const { return host_; }

    // Changes to the absolute `directory` (not one below the login folder)
    // and downloads fileName into folder/fileName, overwriting; throws
    // std::runtime_error on any failure (nothing is left under the name).
    void download(const std::string& directory, const std::string& fileName,
                  const std::string& folder, const TransferLimits& limits = kTextLimits);

  private:
    std::string url(const std::string& absolutePath) const;
    std::string host_;
    int port_;
    const CancelFlag* cancel_;
    void* curl_ = nullptr;  // CURL*, kept for the session's one connection
};

// Whether a route to the Internet exists: a default route over an interface
// that is up (IPv4 or IPv6 routing table of the kernel).
bool InternetConnected();
bool HasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes);

}  // namespace zorvanta
