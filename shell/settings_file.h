#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/ini_file.h"

namespace zorvanta {

struct SettingsKey {
    const char* section;
    const char* key;
};

// Reading sequence: two keys read without effect, the window, then the fields.
inline constexpr std::array<SettingsKey, 30> kSettingsReadOrder = {{
    {"BDIONO", "PatchBDiono"},
    {"MAP", "PatchMAP"},
    {"Form", "Top"},
    {"Form", "Left"},
    {"Form", "Height"},
    {"Form", "Width"},
    {"SaveDat", "PrdName"},
    {"SaveDat", "PrdShirGr"},
    {"SaveDat", "PrdShirMin"},
    {"SaveDat", "PrdDolgGr"},
    {"SaveDat", "PrdDolgMin"},
    {"SaveDat", "PowePrd"},
    {"SaveDat", "AntennaPRD"},
    {"SaveDat", "Gprd"},
    {"SaveDat", "ModulationName"},
    {"SaveDat", "PolosaPropusk"},
    {"SaveDat", "FrabVal"},
    {"SaveDat", "TreburmSign_Schum"},
    {"SaveDat", "NadevnSw"},
    {"SaveDat", "Eprm"},
    {"SaveDat", "Rwhod"},
    {"SaveDat", "AntennaPRM"},
    {"SaveDat", "Gprm"},
    {"SaveDat", "cmbMestoPRM"},
    {"SaveDat", "edtIndustrial"},
    {"SaveDat", "STRK"},
    {"SaveDat", "PrmShirGr"},
    {"SaveDat", "PrmShirMin"},
    {"SaveDat", "PrmDolgGr"},
    {"SaveDat", "PrmDolgMin"},
}};

// Writing sequence: the fields in their reading order, then the window.
std::vector<SettingsKey> SettingsWriteOrder();

// What the settings fill and are taken from; the window implements it.
class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;
    // "Top", "Left", "Height", "Width".
    virtual void setWindowValue(const std::string& key, int value) = 0;
    virtual int windowValue(const std::string& key) const = 0;
    // Position of the receiving-site entry, −1 for none.
    virtual void setSiteIndex(int index) = 0;
    virtual int siteIndex() const = 0;
    // Every other [SaveDat] key names a field; setting it runs the field's
    // change handling as typing would.
    virtual void setFieldText(const std::string& key, const std::string& text) = 0;
    virtual std::string fieldText(const std::string& key) const = 0;
    // After PrdName: the map's first series takes the call sign as title.
    virtual void callSignApplied() = 0;
};

// Applies the file in the reading sequence. An empty value keeps the
// default. A window or site value that is not a whole number is skipped and
// loading goes on.
void LoadSettings(const IniFile& ini, SettingsTarget& target);

// Writes every written key in the writing sequence; other keys stay.
void StoreSettings(IniFile& ini, const SettingsTarget& target);

}  // namespace zorvanta
