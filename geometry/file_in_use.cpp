#include "geometry/file_in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace zorvanta {

namespace {

// Looks through every process's open descriptors for the same file. Only
// processes we may inspect are seen, which covers the programs we start.
bool openedElsewhere(const struct stat& target, int ownFd) {
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    const std::string self = std::to_string(getpid());
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(proc);
        if (!entry) break;
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string fdDir = "/proc/" + pid + "/fd";
        DIR* fds = opendir(fdDir.c_str());
        if (!fds) continue;
        while (const dirent* fd = readdir(fds)) {
            if (fd->d_name[0] == '.') continue;
            if (pid == self && std::atoi(fd->d_name) == ownFd) continue;
            struct stat st {};
            if (stat((fdDir + "/" + fd->d_name).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
                st.st_ino == target.st_ino) {
                found = true;
                break;
            }
        }
        closedir(fds);
    }
    closedir(proc);
    return found;
}

}  // namespace

bool FileInUse(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;

    // A running executable refuses to be opened for writing (ETXTBSY): that
    // is how the model program's end is seen.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return true;

    // A write lease is granted only when no other descriptor has the file
    // open: Linux's nearest match to opening with all sharing denied.
    bool inUse;
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        inUse = false;
    } else if (errno == EAGAIN || errno == EBUSY) {
        inUse = true;
    } else {
        // Leases unsupported here (file system, ownership): ask /proc instead.
        struct stat own {};
        inUse = fstat(fd, &own) == 0 && openedElsewhere(own, fd);
    }
    close(fd);
    return inUse;
}

}  // namespace zorvanta
