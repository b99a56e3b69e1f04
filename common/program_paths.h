#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zorvanta {

// Name of the file the install step puts into the program folder: a folder
// that holds it is an installed one even for a user who could write there
// (root), so running the program as root never leaves files in /usr.
inline constexpr const char* kInstalledMarker = "INSTALLED";

// Where the program reads and writes. A movable program folder keeps
// everything beside its executable; an installed one (not writable, or
// marked by the install step) only gives what the program reads, and what
// it writes goes to the user's XDG folders.
struct ProgramPaths {
    std::string progDir;       // the executable's folder, trailing '/'
    bool perUser = false;      // the installed form: writes go under the home
    std::string settingsFile;  // zorvanta.INI
    std::string tmpDir;        // downloads, no trailing '/'
    // The model exchange's working folder (INP.txt, fort.7, exchange.lock),
    // trailing '/'; in the installed form also the operator's own model
    // files, which the model prefers to the installed ones.
    std::string exchangeDir;
    std::string modelProgram;  // DATA/tarvex of the program folder

    // DATA/ of the program folder, trailing '/'.
    std::string installedDataDir() const { return progDir + "DATA/"; }
    // The folders the model takes its data files from, in the model's order.
    std::vector<std::string> modelDataDirs() const;
    // The first of modelDataDirs() that holds `fileName`; "" when none does.
    std::string findModelFile(const std::string& fileName) const;
};

// Where the parsed numbers of the model's data files are kept between
// processes: beside the user's model files (the exchange folder), trailing '/'.
std::string NumberCacheFolder(const ProgramPaths& paths);

// Where the settings file and the model's data files were found, in
// Russian lines for the about panel.
std::vector<std::string> PlacesReport(const ProgramPaths& paths);

// What the decision reads from the system, replaceable in tests (which may
// run as root, where permission bits stop no write).
struct PathEnvironment {
    std::function<std::string(const char* name)> variable;  // "" when unset
    std::function<bool(const std::string& folder)> folderWritable;

    // The process environment (HOME falls back to the password database)
    // and access(W_OK) on the folder.
    static PathEnvironment System();
};

// `progDir` with a trailing '/', `programName` the executable's name without
// folder ("zorvanta"): the settings file is programName + ".INI".
ProgramPaths ResolveProgramPaths(const std::string& progDir, const std::string& programName,
                                 const PathEnvironment& env = PathEnvironment::System());

// The folder of the running executable with a trailing '/', symbolic links
// resolved (the launchers in bin/ are links into the program folder).
std::string ThisProgramFolder();
// The running executable's name without its extension ("zorvanta").
std::string ThisProgramName();

}  // namespace zorvanta
