#include "spaceweather/transfers.h"

#include <curl/curl.h>

#include "common/guarded_files.h"

#include <cstdio>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace zorvanta {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where a body goes: a file, with a count against the size cap.
struct BodySink {
    ReplacingWriter* file = nullptr;
    long long written = 0;
    long long cap = 0;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<long long>(bytes) > sink->cap) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->written += static_cast<long long>(bytes);
    return sink->file->write(std::string_view(data, bytes)) ? bytes : 0;
}

struct ProgressHook {
    const ProgressCallback* progress = nullptr;
    const CancelFlag* cancel = nullptr;
};

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const auto* hook = static_cast<const ProgressHook*>(user);
    if (!hook) return 0;                                 // between the session's transfers
    if (hook->cancel && hook->cancel->load()) return 1;  // CURLE_ABORTED_BY_CALLBACK
    if (hook->progress && *hook->progress)
        (*hook->progress)(static_cast<long long>(now), static_cast<long long>(total));
    return 0;
}

// Every handle of ours: libcurl's threaded resolver runs the system's name
// lookup in a thread, and without this the handle's clean-up joins that
// thread, waiting out a silent name server (10 s and more) after a cancel.
// With it the lookup is left to end on its own.
CURL* newHandle() {
    CURL* curl = curl_easy_init();
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    }
    return curl;
}

void applyLimits(CURL* curl, const TransferLimits& limits) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.stallBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.ceilingSeconds);
    // Refused before the body when the server announces a larger size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
}

}  // namespace

HttpResult HttpDownload(const std::string& base, const std::string& fileName,
                        const std::string& folder, const ProgressCallback& progress,
                        const TransferLimits& limits, const CancelFlag* cancel) {
    globalInit();
    const std::string target = folder + "/" + fileName;
    CURL* curl = newHandle();
    if (!curl) return {false, "Файл не принят."};
    BodySink body;
    body.cap = limits.maxBytes;
    ReplacingWriter file(target);
    body.file = &file;
    if (!file.ok()) {
        curl_easy_cleanup(curl);
        return {false, "Файл данных не найден!!!"};
    }
    ProgressHook hook{&progress, cancel};
    const std::string address = base + fileName;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    applyLimits(curl, limits);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &hook);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    const bool written = file.ok();

    auto fail = [&file](std::string text) {
        file.discard();
        return HttpResult{false, std::move(text)};
    };
    const bool noAnswer = rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ||
                          rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_GOT_NOTHING ||
                          rc == CURLE_RECV_ERROR || rc == CURLE_SEND_ERROR;
    if ((rc == CURLE_OK && status != 200) || noAnswer)
        return fail("Файл данных " + fileName + " не найден");
    // A body larger than the file can be is refused like a broken transfer.
    if (body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) return fail("Файл не принят.");
    if (rc == CURLE_WRITE_ERROR || !written) return fail("Файл данных не найден!!!");
    if (rc != CURLE_OK) return fail("Файл не принят.");
    if (!file.commit()) return fail("Файл данных не найден");
    return {true, "Данные загружены. Ожидание новой загрузки.."};
}

FtpSession::FtpSession(std::string host, int port, const CancelFlag* cancel)
    : host_(std::move(host)), port_(port), cancel_(cancel) {}

FtpSession::~FtpSession() {
    disconnect();
}

std::string FtpSession::url(const std::string& absolutePath) const {
    // "%2F" makes the path absolute: with one CWD per directory part the
    // server is sent "CWD /pub/latest", not a path below the login folder.
    return "ftp://" + host_ + ":" + std::to_string(port_) + "/%2F" +
           (absolutePath.empty() || absolutePath[0] != '/' ? absolutePath : absolutePath.substr(1));
}

void FtpSession::disconnect() {
    if (!curl_) return;
    // The cleanup sends QUIT and waits for the answer; when the cycle is
    // being cancelled that wait must not hold the window.
    if (cancel_ && cancel_->load())
        curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_SERVER_RESPONSE_TIMEOUT, 1L);
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_ = nullptr;
}

bool FtpSession::connect(const TransferLimits& limits) {
    globalInit();
    disconnect();
    CURL* curl = newHandle();
    if (!curl) return false;
    // Log in and ask for the root's listing headers only: proves the server
    // takes an anonymous user. The handle keeps the connection for the
    // downloads that follow.
    const std::string address = "ftp://" + host_ + ":" + std::to_string(port_) + "/";
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERPWD, "anonymous:");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // binary (image) type
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    applyLimits(curl, limits);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, limits.stallSeconds);
    ProgressHook hook{nullptr, cancel_};
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &hook);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    if (!ok) {
        curl_easy_cleanup(curl);
        return false;
    }
    curl_ = curl;
    return true;
}

void FtpSession::download(const std::string& directory, const std::string& fileName,
                          const std::string& folder, const TransferLimits& limits) {
    if (!curl_) throw std::runtime_error("нет соединения с " + host_);
    CURL* curl = static_cast<CURL*>(curl_);
    const std::string target = folder + "/" + fileName;
    BodySink body;
    body.cap = limits.maxBytes;
    ReplacingWriter file(target);
    body.file = &file;
    if (!file.ok()) throw std::runtime_error(file.why());
    ProgressHook hook{nullptr, cancel_};
    const std::string address = url(directory + "/" + fileName);
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    applyLimits(curl, limits);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &hook);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    const bool written = file.ok();
    if (rc != CURLE_OK || !written || !file.commit()) {
        file.discard();
        throw std::runtime_error(std::string("FTP: ") + (body.tooLarge ? "файл больше допустимого"
                                                                       : curl_easy_strerror(rc)));
    }
}

bool HasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes) {
    // /proc/net/route: Iface Destination Gateway Flags …, hex; flag 0x1 = up.
    std::istringstream v4(ipv4Routes);
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        f >> iface >> destination >> gateway >> std::hex >> flags;
        if (iface != "lo" && destination == "00000000" && (flags & 0x1)) return true;
    }
    // /proc/net/ipv6_route: destination (32 hex) prefix-length … flags … iface.
    std::istringstream v6(ipv6Routes);
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string destination, prefix, source, sourcePrefix, next, metric, ref, use, flags, iface;
        f >> destination >> prefix >> source >> sourcePrefix >> next >> metric >> ref >> use >>
            flags >> iface;
        if (iface != "lo" && destination == std::string(32, '0') && prefix == "00" &&
            (std::stoul(flags, nullptr, 16) & 0x1) && !(std::stoul(flags, nullptr, 16) & 0x200))
            return true;
    }
    return false;
}

bool InternetConnected() {
    // The kernel's routing tables: a few lines per route.
    auto read = [](const char* path) { return ReadGuardedFile(path, 1 << 20).bytes.value_or(""); };
    return HasDefaultRoute(read("/proc/net/route"), read("/proc/net/ipv6_route"));
}

}  // namespace zorvanta
