#pragma once

#include <string>

namespace zorvanta {

// True when the file exists and cannot be had exclusively: another process
// holds it open or is executing it, or it cannot be opened for reading and
// writing at all.
bool FileInUse(const std::string& path);

}  // namespace zorvanta
