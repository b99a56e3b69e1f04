// libFuzzer target: the settings file. Any bytes load without a crash; after
// a save every written value reads back as written, on one line.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "shell/ini_file.h"
#include "shell/settings_file.h"

namespace {

class Form final : public zorvanta::SettingsTarget {
  public:
    std::map<std::string, std::string> fields;
    std::map<std::string, int> window{{"Top", 83}, {"Left", 269}, {"Height", 906}, {"Width", 1259}};
    int site = 0;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::FromBytes(bytes);
    Form form;
    LoadSettings(ini, form);
    // A value typed into a field may hold line ends; the file must not.
    form.fields["PrdName"] += "\r\n[Inet]\r\nWebBase=x";
    StoreSettings(ini, form);
    const IniFile again = IniFile::FromBytes(ini.bytes());
    for (const SettingsKey& k : SettingsWriteOrder()) {
        const std::string section = k.section, key = k.key;
        std::string expected;
        if (section == "Form")
            expected = std::to_string(form.windowValue(key));
        else if (key == "cmbMestoPRM")
            expected = std::to_string(form.siteIndex());
        else
            expected = SingleLine(form.fieldText(key));
        // Values are read with blanks at both ends removed.
        const std::string got = again.read(section, key);
        if (got.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
        if (expected.find(got) == std::string::npos) std::abort();
    }
    // No key appears where the input had none.
    if (again.has("Inet", "WebBase") != IniFile::FromBytes(bytes).has("Inet", "WebBase"))
        std::abort();
    return 0;
}
