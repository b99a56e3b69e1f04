/*
 * Moves settings between an INI file and a SettingsTarget. LoadSettings walks kSettingsReadOrder
 * and routes each non-empty value by section and key to window geometry, the site index or field
 * text. StoreSettings walks SettingsWriteOrder and writes every key in it.
 */
#include "shell/settings_file.h"

#include "geometry/number_text.h"

namespace zorvanta {

void LoadSettings(const IniFile& ini, SettingsTarget& target) {
    for (const SettingsKey& k : kSettingsReadOrder) {
        const std::string section = k.section, key = k.key;
        // Both keys are read and their values dropped.
        if (section == "BDIONO" || section == "MAP") {
            (void)ini.read(section, key);  // paths of old installations; the files are fixed
            continue;
        }
        const std::string value = ini.read(section, key);
        if (!value.empty()) {
            // The number counts only for "Form" keys and cmbMestoPRM; field keys get the raw text.
            const auto n = ParseWholeNumberText(value);
            if (section == "Form") {
                if (n) target.setWindowValue(key, *n);
            } else if (key == "cmbMestoPRM") {
                if (n) target.setSiteIndex(*n);
            } else {
                target.setFieldText(key, value);
            }
        }
        // Runs after PrdName even when its value is empty or missing.
        if (key == "PrdName") target.callSignApplied();
    }
}

std::vector<SettingsKey> SettingsWriteOrder() {
    // Reading order: two unused paths, the four window values, the fields.
    std::vector<SettingsKey> order(kSettingsReadOrder.begin() + 6, kSettingsReadOrder.end());
    order.insert(order.end(), kSettingsReadOrder.begin() + 2, kSettingsReadOrder.begin() + 6);
    return order;
}

void StoreSettings(IniFile& ini, const SettingsTarget& target) {
    for (const SettingsKey& k : SettingsWriteOrder()) {
        const std::string section = k.section, key = k.key;
        std::string value;
        if (section == "Form")
            value = std::to_string(target.windowValue(key));
        else if (key == "cmbMestoPRM")
            value = std::to_string(target.siteIndex());
        else
            value = target.fieldText(key);
        ini.write(section, key, value);
    }
}

}  // namespace zorvanta
