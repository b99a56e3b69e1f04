/*
 * Decides where the program reads and writes, and reports what was found there.
 * ResolveProgramPaths chooses between the folder beside the executable and the user's XDG folders,
 * asking a PathEnvironment, which tests can replace, for variables and write access. The model
 * data lookup searches the exchange folder first, then the installed DATA folder. PlacesReport and
 * the cache folder build on that result.
 */
#include "common/program_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace zorvanta {

namespace {

// An empty folder stays empty, so it never turns into the root "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// stat follows links, so a link to a regular file counts as a file here.
bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG
// rules say a relative one is to be ignored), otherwise the home's default.
std::string xdgFolder(const PathEnvironment& env, const char* variable, const char* underHome) {
    const std::string value = env.variable(variable);
    // Example: XDG_CONFIG_HOME="/x" gives "/x/". If it is unset or relative and HOME is "/home/u",
    // the result is "/home/u/.config/". With HOME empty as well, the result is the relative
    // ".config/".
    if (!value.empty() && value.front() == '/') return withSlash(value);
    return withSlash(env.variable("HOME")) + underHome;
}

}  // namespace

std::vector<std::string> ProgramPaths::modelDataDirs() const {
    // In the movable form the exchange folder is the program's own DATA/, so it is listed once and
    // never searched twice.
    if (exchangeDir == installedDataDir()) return {exchangeDir};
    return {exchangeDir, installedDataDir()};
}

std::string ProgramPaths::findModelFile(const std::string& fileName) const {
    for (const std::string& dir : modelDataDirs())
        if (isFile(dir + fileName)) return dir;
    return {};
}

std::vector<std::string> PlacesReport(const ProgramPaths& p) {
    std::vector<std::string> lines;
    // The settings file is reported even when it does not exist yet; the note after the dash tells
    // that case apart.
    const std::string settingsWhere = p.perUser ? "в папке пользователя" : "рядом с программой";
    lines.push_back("Файл настроек (" + settingsWhere + "): " + p.settingsFile +
                    (isFile(p.settingsFile) ? "" : " — еще не записан"));
    const std::vector<std::string> dirs = p.modelDataDirs();
    lines.push_back(dirs.size() == 1 ? "Файлы модели ионосферы ищутся в " + dirs[0]
                                     : "Файлы модели ионосферы ищутся сначала в " + dirs[0] +
                                           ", затем в " + dirs[1]);
    // Each file shows the full path where it was first found, or the built-in replacement when no
    // folder holds it.
    for (const char* name : {"ig_rz.dat", "apf107.dat", "IGRF14.SHC"}) {
        const std::string dir = p.findModelFile(name);
        lines.push_back(std::string(name) + ": " +
                        (dir.empty() ? std::string("нет, встроенная замена") : dir + name));
    }
    // The monthly maps come in twelve files per kind; they may be split
    // between the two folders.
    for (const char* kind : {"ccir", "ursi"}) {
        // One counter per search folder; a file found nowhere gives "" and matches no folder.
        std::vector<int> count(dirs.size(), 0);
        // Twelve file numbers, 11 through 22, make up one set of maps.
        for (int month = 11; month <= 22; ++month) {
            const std::string dir = p.findModelFile(kind + std::to_string(month) + ".asc");
            for (size_t i = 0; i < dirs.size(); ++i)
                if (dir == dirs[i]) ++count[i];
        }
        std::string line = std::string("Карты ") + kind + "11…22.asc: ";
        std::string where;
        for (size_t i = 0; i < dirs.size(); ++i)
            if (count[i] > 0)
                where +=
                    (where.empty() ? "" : ", ") + std::to_string(count[i]) + " из 12 в " + dirs[i];
        // A folder with none of the twelve files is left out of the line; when no folder has any,
        // the compact model is named instead.
        lines.push_back(line + (where.empty() ? "нет, встроенная компактная модель" : where));
    }
    return lines;
}

PathEnvironment PathEnvironment::System() {
    PathEnvironment env;
    env.variable = [](const char* name) -> std::string {
        // A variable that is set but empty counts as unset, so an empty HOME still falls back to
        // the password database.
        if (const char* v = std::getenv(name); v && *v) return v;
        if (std::string(name) == "HOME")
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
        return {};
    };
    env.folderWritable = [](const std::string& folder) {
        // access checks against the real user id, and for root it grants writes that the
        // permission bits would refuse; the installed marker covers that case.
        return access(folder.c_str(), W_OK) == 0;
    };
    return env;
}

ProgramPaths ResolveProgramPaths(const std::string& progDirIn, const std::string& programName,
                                 const PathEnvironment& env) {
    ProgramPaths p;
    p.progDir = withSlash(progDirIn);
    p.modelProgram = p.progDir + "DATA/tarvex";
    // Either condition is enough: a marked folder is treated as installed even when this user
    // could write into it.
    p.perUser = isFile(p.progDir + kInstalledMarker) || !env.folderWritable(p.progDir);
    if (!p.perUser) {
        // Movable form: everything lives beside the executable, and the temporary folder has no
        // trailing '/'.
        p.settingsFile = p.progDir + programName + ".INI";
        p.tmpDir = p.progDir + "Tmp";
        p.exchangeDir = p.progDir + "DATA/";
        return p;
    }
    // Each of the three XDG folders gets its own zorvanta subfolder, so settings, cache and data
    // can sit on different paths.
    p.settingsFile =
        xdgFolder(env, "XDG_CONFIG_HOME", ".config/") + "zorvanta/" + programName + ".INI";
    p.tmpDir = xdgFolder(env, "XDG_CACHE_HOME", ".cache/") + "zorvanta/Tmp";
    p.exchangeDir = xdgFolder(env, "XDG_DATA_HOME", ".local/share/") + "zorvanta/DATA/";
    return p;
}

std::string ThisProgramFolder() {
    std::error_code ec;
    // canonical resolves the launcher links; if /proc is unavailable, the current folder "./" is
    // used instead.
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string("./") : withSlash(exe.parent_path().string());
}

std::string ThisProgramName() {
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // stem drops only the last extension; the fixed name is used when the executable's path cannot
    // be resolved.
    return ec ? std::string("zorvanta") : exe.stem().string();
}

std::string NumberCacheFolder(const ProgramPaths& paths) {
    // The cache sits under the exchange folder, so it follows the same movable or per-user choice.
    return paths.exchangeDir + "parsed/";
}

}  // namespace zorvanta
