#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/common/run_command.h"

namespace {

// Without a display, so a window that opened by mistake would fail the run
// instead of waiting for a hand.
zorvanta::test_support::CommandRun run(const std::string& exe, const std::string& args) {
    return zorvanta::test_support::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + exe + "' " + args +
        " 2>&1 </dev/null");
}

std::string sourceText(const std::string& relative) {
    std::ifstream in(std::string(ZORVANTA_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between `open` and `close` after the first `open`; "" when absent.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    const size_t b = text.find(open);
    if (b == std::string::npos) return "";
    const size_t e = text.find(close, b + open.size());
    return e == std::string::npos ? "" : text.substr(b + open.size(), e - b - open.size());
}

}  // namespace

TEST(PackageVersions, BothProgramsAnswerVersionWithTheProjectVersion) {
    const std::string version = PROJECT_VERSION_TEXT;
    const struct {
        const char* exe;
        const char* args;
        std::string expected;
    } cases[] = {
        {FORECAST_EXE, "--version", "zorvanta-forecast " + version + "\n"},
        {ZORVANTA_EXE, "--version", "zorvanta " + version + "\n"},
        // Wherever it stands, --version answers alone: nothing is computed.
        {FORECAST_EXE, "--freq 7.0 --version", "zorvanta-forecast " + version + "\n"},
        {ZORVANTA_EXE, "--bands --version", "zorvanta " + version + "\n"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.exe, c.args);
        EXPECT_EQ(r.status, 0) << c.exe << " " << c.args;
        EXPECT_EQ(r.out, c.expected) << c.exe << " " << c.args;
    }
}

TEST(PackageVersions, ReleaseListsNameTheProjectVersionFirst) {
    const std::string version = PROJECT_VERSION_TEXT;
    // The AppStream release list, newest first.
    EXPECT_EQ(between(sourceText("packaging/org.zorvanta.zorvanta.metainfo.xml"),
                      "<release version=\"", "\""),
              version);
    // The package's changelog, newest entry first: "zorvanta (0.1) unstable; …".
    const std::string changelog = sourceText("packaging/changelog");
    EXPECT_EQ(changelog.rfind("zorvanta (", 0), 0u);
    EXPECT_EQ(between(changelog, "zorvanta (", ")"), version);
}
