#include <gtest/gtest.h>

#include <map>
#include <string>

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
