// Start of the workstation. Until the main window is built the program runs
// the long-term forecast of the input form's default path (or the options
// given) in the terminal, on the same engine the window will use.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/forecast_command.h"

int main(int argc, char** argv) {
    const std::string progDir = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::printf("Zorvanta: окно рабочей станции пока не собрано; долгосрочный прогноз для трассы "
                    "по умолчанию (zorvanta --help — параметры):\n\n");
    } else if (args[0] == "--help" || args[0] == "-h") {
        std::printf("Zorvanta — прогноз КВ-радиосвязи. Без окна прогноз считает команда zorvanta-forecast "
                    "в папке программы:\n\n");
    }
    return zorvanta::RunForecastCommand(args, progDir);
}
