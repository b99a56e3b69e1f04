#pragma once

#include <string>

namespace zorvanta {

// The operating system's reason for a failed file or process call, in
// Russian for the cases an operator meets (no rights, a read-only disk, a
// full disk, a missing file); the system's own text otherwise.
std::string SystemErrorText(int errorNumber);

}  // namespace zorvanta
