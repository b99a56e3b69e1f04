#pragma once

#include <functional>
#include <string>

namespace zorvanta {

// Byte counts of an HTTP transfer: received so far and announced size.
using ProgressCallback = std::function<void(long long received, long long total)>;

struct HttpResult {
    bool ok = false;         // the file is in the folder under its name
    std::string statusText;  // what status panel 0 shows
};

// GET base + fileName into folder/fileName with a 20 s time-out. The body
// goes to a temporary name first and is renamed when complete, so a reader
// never takes half a file for a new one.
HttpResult HttpDownload(const std::string& base, const std::string& fileName,
                        const std::string& folder, const ProgressCallback& progress = {},
                        long timeoutSeconds = 20);

// Anonymous FTP in passive mode, binary transfers.
class FtpSession {
  public:
    FtpSession(std::string host, int port = 21) : host_(std::move(host)), port_(port) {}

    // Connects and logs in; false when the server does not answer or refuses.
    bool connect();
    bool connected() const { return connected_; }
    void disconnect() { connected_ = false; }
    const std::string& host() const { return host_; }

    // Downloads directory/fileName into folder/fileName, overwriting; throws
    // std::runtime_error on any failure (nothing is left under the name).
    void download(const std::string& directory, const std::string& fileName,
                  const std::string& folder);

  private:
    std::string url(const std::string& path) const;
    std::string host_;
    int port_;
    bool connected_ = false;
};

// Whether a route to the Internet exists: a default route over an interface
// that is up (IPv4 or IPv6 routing table of the kernel).
bool InternetConnected();
bool HasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes);

}  // namespace zorvanta
