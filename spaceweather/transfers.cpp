#include "spaceweather/transfers.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace zorvanta {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const auto* progress = static_cast<const ProgressCallback*>(user);
    if (progress && *progress)
        (*progress)(static_cast<long long>(now), static_cast<long long>(total));
    return 0;
}

}  // namespace

HttpResult HttpDownload(const std::string& base, const std::string& fileName,
                        const std::string& folder, const ProgressCallback& progress,
                        long timeoutSeconds) {
    globalInit();
    const std::string target = folder + "/" + fileName, partial = target + ".part";
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) return {false, "Файл не принят."};
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        curl_easy_cleanup(curl);
        return {false, "Файл данных не найден!!!"};
    }
    const std::string address = base + fileName;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    // The socket time-out: a transfer that stalls this long is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    const bool written = std::fclose(out) == 0;

    const bool noAnswer = rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ||
                          rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_GOT_NOTHING ||
                          rc == CURLE_RECV_ERROR || rc == CURLE_SEND_ERROR;
    if ((rc == CURLE_OK && status != 200) || noAnswer) {
        std::remove(partial.c_str());
        return {false, "Файл данных " + fileName + " не найден"};
    }
    if (rc == CURLE_WRITE_ERROR || !written) {
        std::remove(partial.c_str());
        return {false, "Файл данных не найден!!!"};
    }
    if (rc != CURLE_OK) {
        std::remove(partial.c_str());
        return {false, "Файл не принят."};
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        return {false, "Файл данных не найден"};
    }
    return {true, "Данные загружены. Ожидание новой загрузки.."};
}

std::string FtpSession::url(const std::string& path) const {
    return "ftp://" + host_ + ":" + std::to_string(port_) + path;
}

bool FtpSession::connect() {
    globalInit();
    connected_ = false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // Log in and list the root: proves the server takes an anonymous user.
    const std::string address = url("/");
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_USERPWD, "anonymous:");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    connected_ = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    return connected_;
}

void FtpSession::download(const std::string& directory, const std::string& fileName,
                          const std::string& folder) {
    if (!connected_) throw std::runtime_error("нет соединения с " + host_);
    const std::string target = folder + "/" + fileName, partial = target + ".part";
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) throw std::runtime_error("не удалось создать " + partial);
    CURL* curl = curl_easy_init();
    const std::string address = url(directory + "/" + fileName);
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_USERPWD, "anonymous:");
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // binary (image) type
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    const bool written = std::fclose(out) == 0;
    if (rc != CURLE_OK || !written || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        throw std::runtime_error(std::string("FTP: ") + curl_easy_strerror(rc));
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
    auto read = [](const char* path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    return HasDefaultRoute(read("/proc/net/route"), read("/proc/net/ipv6_route"));
}

}  // namespace zorvanta
