// zorvanta-forecast: the long-term forecast of the workstation, without a window.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/forecast_command.h"

int main(int argc, char** argv) {
    const std::string progDir =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    return zorvanta::RunForecastCommand(std::vector<std::string>(argv + 1, argv + argc), progDir);
}
