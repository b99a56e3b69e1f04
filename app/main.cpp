// Start of the workstation. The window arrives with the shell; until then the
// program checks that its folder is complete and says what it holds.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "distrel.h"
#include "snoryx.h"

namespace fs = std::filesystem;
constexpr double kDeg = 0.017453292519943295;

int main(int argc, char** argv) {
    const fs::path progDir = fs::canonical("/proc/self/exe").parent_path();
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Zorvanta — прогноз КВ-радиосвязи.\n"
                    "Использование: zorvanta\n"
                    "Папка программы: %s\n",
                    progDir.c_str());
        return 0;
    }
    // Both libraries are load-time imports: reaching this line proves they were found.
    float snr = 0, rel = 0;
    bcr(12, 55, 37, 7.0f, 10.0f, 0, 3000, 20, -144.72f, 0.8f, 30, &snr, &rel);
    std::printf("Zorvanta: папка программы %s\n", progDir.c_str());
    std::printf("  libdistrel.so: Москва–Саратов %.0f км\n",
                Dalnost2(55.5333 * kDeg, 37.5833 * kDeg, 51.4667 * kDeg, 45.9 * kDeg));
    std::printf("  libsnoryx.so: С/Ш %.2f дБ, надежность %.3f\n", snr, rel);
    for (const char* sub : {"DATA", "DOC", "Tmp"})
        std::printf("  %s/: %s\n", sub, fs::is_directory(progDir / sub) ? "есть" : "нет");
    return 0;
}
