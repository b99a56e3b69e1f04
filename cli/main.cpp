// zorvanta-forecast: the long-term forecast of the workstation, without a window.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/command_language.h"
#include "cli/forecast_command.h"
#include "common/program_paths.h"
#include "common/terminal_text.h"
#include "common/version.h"
#include "forecast/model_exchange.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::printf("zorvanta-forecast %s\n", zorvanta::kVersion);
        return 0;
    }
    // Whatever fails below (a program folder that cannot be written, a file
    // that cannot be read) ends the command with its message and status 1,
    // never with an abort.
    // Killed while the model runs (a terminal closed, Ctrl+C, a service
    // stopped), the command takes the model with it.
    zorvanta::EndRunningModelOnSignals();
    try {
        // Before anything is printed: the language of every text below.
        const std::string noCatalogue =
            zorvanta::UseLanguageOfProcess(zorvanta::ThisProgramFolder());
        if (!noCatalogue.empty())
            std::fprintf(stderr,
                         "zorvanta-forecast: английский каталог сообщений не прочитан: %s\n",
                         zorvanta::EscapedForTerminal(noCatalogue).c_str());
        const zorvanta::ProgramPaths paths =
            zorvanta::ResolveProgramPaths(zorvanta::ThisProgramFolder(), "zorvanta");
        return zorvanta::RunForecastCommand(args, paths);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvanta-forecast: %s\n",
                     zorvanta::EscapedForTerminal(zorvanta::TranslatedText(e.what())).c_str());
    } catch (...) {
        std::fprintf(stderr, "zorvanta-forecast: %s\n", zorvanta::Tr("неизвестная ошибка").c_str());
    }
    return 1;
}
