#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "shell/ini_file.h"
#include "shell/settings_file.h"

using namespace zorvanta;

namespace {

// The window as the settings see it: a value per key.
class FakeForm final : public SettingsTarget {
  public:
    std::map<std::string, std::string> fields;
    std::map<std::string, int> window{{"Top", 83}, {"Left", 269}, {"Height", 906}, {"Width", 1259}};
    int site = 2;
    void setWindowValue(const std::string& key, int value) override { window[key] = value; }
    int windowValue(const std::string& key) const override { return window.at(key); }
    void setSiteIndex(int index) override { site = index; }
    int siteIndex() const override { return site; }
    void setFieldText(const std::string& key, const std::string& text) override {
        fields[key] = text;
    }
    std::string fieldText(const std::string& key) const override {
        const auto it = fields.find(key);
        return it == fields.end() ? "" : it->second;
    }
    void callSignApplied() override {}
};

FakeForm filledForm() {
    FakeForm f;
    for (const SettingsKey& k : kSettingsReadOrder)
        if (std::string(k.section) == "SaveDat" && std::string(k.key) != "cmbMestoPRM")
            f.fields[k.key] = std::string("v-") + k.key;
    f.fields["STRK"] = "Россия";
    return f;
}

}  // namespace

// A call sign pasted with line ends must not open a section of its own: the
// keys after it stay in [SaveDat] and the download hosts stay where they were.
TEST(SettingsFile, MultiLineValueCannotInjectASection) {
    IniFile ini = IniFile::FromText("[Inet]\r\nWebBase=http://good/text/\r\n");
    FakeForm form = filledForm();
    const std::string injected[] = {"AB\r\n[Inet]\r\nWebBase=http://127.0.0.1:9/evil/",
                                    "AB\n[Inet]\nWebBase=http://127.0.0.1:9/evil/",
                                    std::string("AB\0[Inet]\rWebBase=x", 19)};
    for (const std::string& call : injected) {
        form.fields["PrdName"] = call;
        StoreSettings(ini, form);
        const IniFile reread = IniFile::FromBytes(ini.bytes());
        EXPECT_EQ(reread.read("Inet", "WebBase"), "http://good/text/");
        FakeForm loaded;
        LoadSettings(reread, loaded);
        for (const auto& [key, value] : form.fields) {
            if (key == "PrdName") continue;
            EXPECT_EQ(loaded.fieldText(key), value) << key;
        }
        EXPECT_EQ(loaded.fieldText("PrdName").find_first_of(std::string("\r\n\0", 3)),
                  std::string::npos);
        EXPECT_EQ(loaded.fieldText("PrdName").substr(0, 2), "AB");
        EXPECT_EQ(loaded.window, form.window);
        EXPECT_EQ(loaded.site, 2);
        // Three sections, each opened once: [Inet], [SaveDat], [Form].
        const std::string text = "\n" + reread.text();
        EXPECT_EQ(text.find("\n[Inet]"), text.rfind("\n[Inet]"));
        size_t sections = 0;
        for (size_t at = text.find("\n["); at != std::string::npos; at = text.find("\n[", at + 1))
            ++sections;
        EXPECT_EQ(sections, 3u);
    }
}

// Lines the program never writes come back byte for byte: 0x98 (no
// character in Windows-1251), a comment, LF-only ends, a last line without
// an end, a key of another section.
TEST(SettingsFile, UntouchedBytesSurviveASave) {
    const FakeForm form = filledForm();
    IniFile fresh;
    StoreSettings(fresh, form);
    const std::string saved = fresh.bytes();
    const std::string extra = std::string("; \x98 comment\n[Misc]\r\nNote=a\x98z\r\n") +
                              "Odd=\xff\xfe\n[Last]\r\nTail=no end";
    const std::string file = saved + extra;
    IniFile ini = IniFile::FromBytes(file);
    StoreSettings(ini, form);
    EXPECT_EQ(ini.bytes(), file);
    // Reading converts the value: 0x98 becomes "?" there, and only there.
    EXPECT_EQ(ini.read("Misc", "Note"), "a?z");
    EXPECT_EQ(ini.read("SaveDat", "STRK"), "Россия");

    // A key added to a file whose last line has no end starts on a new line.
    IniFile tail = IniFile::FromBytes("[Last]\r\nTail=no end");
    tail.write("Last", "New", "1");
    EXPECT_EQ(tail.bytes(), "[Last]\r\nTail=no end\r\nNew=1\r\n");
}

TEST(SettingsFile, SingleLine) {
    EXPECT_EQ(SingleLine(std::string("a\r\nb\0c\nd", 8)), "abcd");
    EXPECT_EQ(SingleLine("UA3AAA"), "UA3AAA");
}

// The settings file and every name a save of the old kind used beside it may
// have been replaced by links: a confirmed close writes none of them through,
// leaves the settings a regular file of ours, and a FIFO in the file's place
// reads as no settings at once.
TEST(IniFile, SaveAndLoadNeitherFollowLinksNorWaitOnFifos) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zorvanta-ini-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path ini = dir / "zorvanta.INI", victim = dir / "victim.txt";
    std::ofstream(victim) << "precious";
    auto victimText = [&] {
        std::ifstream f(victim);
        std::string s;
        std::getline(f, s);
        return s;
    };
    IniFile settings = IniFile::FromText("[SaveDat]\r\nPrdName=UA3AAA\r\n");

    for (const char* planted : {"zorvanta.INI.new", "zorvanta.INI"}) {
        SCOPED_TRACE(planted);
        fs::remove(ini);
        fs::create_symlink(victim, dir / planted);
        EXPECT_EQ(settings.Save(ini.string()), std::nullopt);
        EXPECT_EQ(victimText(), "precious");
        EXPECT_FALSE(fs::is_symlink(ini));
        EXPECT_EQ(IniFile::Load(ini.string()).read("SaveDat", "PrdName"), "UA3AAA");
        fs::remove(dir / planted);
    }
    // Loading through a link gives nothing of the linked file.
    fs::remove(ini);
    fs::create_symlink(victim, ini);
    EXPECT_EQ(IniFile::Load(ini.string()).text(), "");

    fs::remove(ini);
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    // A writer that opens the FIFO after 4 s releases a reader that waits on
    // it (the fault), so the test fails rather than hangs.
    std::thread release([&ini] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        const int fd = open(ini.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(IniFile::Load(ini.string()).text(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    release.join();
    fs::remove_all(dir);
}
