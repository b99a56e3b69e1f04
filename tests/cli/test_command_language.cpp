#include "cli/command_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace zorvanta;

namespace {

// A .mo file written here from the GNU gettext manual's description of the
// format: magic, revision, count, the offsets of the two tables of (length,
// offset) pairs, an empty hash table, then the NUL-terminated strings.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                   bool bigEndian = false) {
    std::string out;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out +=
                static_cast<char>(bigEndian ? (v >> (8 * (3 - i))) & 0xff : (v >> (8 * i)) & 0xff);
    };
    const auto n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<uint32_t> idAt, textAt;
    for (const auto& [id, text] : entries) idAt.push_back(at), at += id.size() + 1;
    for (const auto& [id, text] : entries) textAt.push_back(at), at += text.size() + 1;
    put(0x950412de), put(0), put(n), put(originals), put(translations), put(0), put(at);
    for (uint32_t k = 0; k < n; ++k) put(entries[k].first.size()), put(idAt[k]);
    for (uint32_t k = 0; k < n; ++k) put(entries[k].second.size()), put(textAt[k]);
    for (const auto& [id, text] : entries) out += id + '\0';
    for (const auto& [id, text] : entries) out += text + '\0';
    return out;
}

// Each test chooses its own language; none leaks into the next.
class Language : public ::testing::Test {
  protected:
    void TearDown() override { UseCommandLanguage(CommandLanguage::Russian); }
};

}  // namespace

TEST(CommandLanguage, ChosenFromTheLocaleOfMessages) {
    struct Case {
        std::map<std::string, std::string> env;
        CommandLanguage expected;
    };
    using L = CommandLanguage;
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, L::Russian},
        {{{"LANG", "ru"}}, L::Russian},
        {{{"LANG", "ru_UA.KOI8-U"}}, L::Russian},
        {{{"LANG", "ru.UTF-8"}}, L::Russian},
        {{{"LANG", "ru@latin"}}, L::Russian},
        {{{"LANG", "en_US.UTF-8"}}, L::English},
        {{{"LANG", "de_DE.UTF-8"}}, L::English},
        // gettext's own rule would print the msgids (Russian) in C and POSIX.
        {{{"LANG", "C"}}, L::English},
        {{{"LANG", "C.UTF-8"}}, L::English},
        {{{"LANG", "POSIX"}}, L::English},
        {{}, L::English},                    // nothing set: the C locale
        {{{"LANG", "rup_MK"}}, L::English},  // Aromanian, not Russian
        {{{"LANG", "RU_RU"}}, L::English},   // locale names are case-sensitive
        // POSIX order: LC_ALL over LC_MESSAGES over LANG; an empty one is unset.
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, L::English},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, L::Russian},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, L::English},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "C"}}, L::Russian},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, L::Russian},
        // Other categories say nothing about messages.
        {{{"LC_NUMERIC", "ru_RU.UTF-8"}, {"LC_CTYPE", "ru_RU.UTF-8"}}, L::English},
    };
    for (const Case& c : cases) {
        const auto variable = [&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(LanguageOfEnvironment(variable), c.expected) << shown;
    }
}

TEST(MessageCatalogue, ReadsMoFilesOfEitherByteOrder) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},  // the header
        {"неизвестная ошибка", "unknown error"},
        {"Трасса %s км\n", "Path %s km\n"},
    };
    for (bool bigEndian : {false, true}) {
        const auto c = MessageCatalogue::FromBytes(moFile(entries, bigEndian));
        ASSERT_TRUE(c) << bigEndian;
        EXPECT_EQ(c->size(), 2u);  // the header is no translation
        ASSERT_TRUE(c->find("неизвестная ошибка"));
        EXPECT_EQ(*c->find("неизвестная ошибка"), "unknown error");
        EXPECT_EQ(*c->find("Трасса %s км\n"), "Path %s km\n");
        EXPECT_EQ(c->find("Трасса"), nullptr);
    }
}

TEST(MessageCatalogue, RefusesWhatIsNoCatalogue) {
    const std::string good = moFile({{"да", "yes"}});
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    // A string offset past the end of the bytes.
    std::string cut = good.substr(0, good.size() - 3);
    // A count whose tables run past the end.
    std::string hugeCount = good;
    hugeCount[8] = '\xff', hugeCount[9] = '\xff', hugeCount[10] = '\xff';
    for (const std::string& bytes :
         {std::string(), std::string("short"), wrongMagic, cut, hugeCount})
        EXPECT_FALSE(MessageCatalogue::FromBytes(bytes)) << bytes.size();
    std::string why;
    EXPECT_FALSE(MessageCatalogue::FromFile("/nonexistent/zorvanta.mo", why));
    EXPECT_FALSE(why.empty());
}

// A translation whose conversions differ would make a report's snprintf
// read the wrong arguments: it is left out and the Russian format is used.
TEST(MessageCatalogue, DropsTranslationsThatChangeTheConversions) {
    const auto c = MessageCatalogue::FromBytes(moFile({
        {"Число Вольфа %.1f, наклонение %.2f°\n", "Sunspot number %.1f, dip %.2f°\n"},
        {"Точка отражения: %.2f°, %.2f°\n", "Control point: %s, %.2f°\n"},
        {"скачков %s", "hops %s %s"},
        {"Надежность, %% (%s дБ)", "Reliability, %% (%s dB)"},
        {"", ""},
        {std::string("plural\0plurals", 14), "x"},
        {"ctx\4текст", "text"},
    }));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->find("Число Вольфа %.1f, наклонение %.2f°\n"));
    EXPECT_FALSE(c->find("Точка отражения: %.2f°, %.2f°\n"));
    EXPECT_FALSE(c->find("скачков %s"));
    EXPECT_TRUE(c->find("Надежность, %% (%s дБ)"));
    EXPECT_EQ(c->size(), 2u);

    EXPECT_EQ(PrintfConversions("%02zu %6.2f %% %s %-15s"),
              (std::vector<std::string>{"%02zu", "%6.2f", "%s", "%-15s"}));
}

TEST_F(Language, RussianKeepsEveryTextAsItIs) {
    MessageCatalogue c;
    c.add("неизвестная ошибка", "unknown error");
    UseCommandLanguage(CommandLanguage::Russian, c);
    EXPECT_EQ(Tr("неизвестная ошибка"), "неизвестная ошибка");
    EXPECT_EQ(TrFormat("неизвестный параметр %s", {"--x"}), "неизвестный параметр --x");
    EXPECT_EQ(TranslatedText("неизвестная ошибка"), "неизвестная ошибка");
    EXPECT_EQ(ReportDecimalSeparator(false), ',');
}

TEST_F(Language, EnglishTranslatesWholeTextsFormatsLinesAndRuns) {
    MessageCatalogue c;
    c.add("неизвестная ошибка", "unknown error");
    c.add("неизвестный параметр %s", "unknown option %s");
    c.add("8D7A7700. Ошибка расчета!", "8D7A7700. Calculation error!");
    c.add("Причина: %s", "Reason: %s");
    c.add("модель ионосферы не дала результата", "the ionospheric model gave no result");
    c.add("Введите %s: целое число градусов от -%s до %s!",
          "Enter %s: a whole number of degrees from -%s to %s!");
    c.add("широту корреспондента", "the latitude of the correspondent");
    c.add("Максимальная МПЧ = %s МГц. Время доступности связи по МПЧ: %s",
          "Maximum MUF = %s MHz. Link availability by the MUF: %s");
    c.add("В процессе программы. %s", "In the program's process. %s");
    c.add("Модель: карты CCIR", "Model: CCIR maps");
    c.add("Индекс: Rz12 задан вручную, IG12 по Rz12", "Index: Rz12 given by hand, IG12 from Rz12");
    c.add("F10.7 по Rz12", "F10.7 from Rz12");
    c.add("встроенное поле", "built-in field");
    UseCommandLanguage(CommandLanguage::English, c);
    EXPECT_EQ(ReportDecimalSeparator(false), '.');
    EXPECT_EQ(ReportDecimalSeparator(true), ',');  // JSON and CSV stay as they were

    EXPECT_EQ(Tr("неизвестная ошибка"), "unknown error");
    EXPECT_EQ(Tr("нет такого текста"), "нет такого текста");
    EXPECT_EQ(TrFormat("неизвестный параметр %s", {"--dx"}), "unknown option --dx");

    struct Case {
        std::string russian, english;
    };
    const Case cases[] = {
        {"неизвестная ошибка", "unknown error"},
        // A failure of two lines: the code line whole, the reason by its
        // format, the reason itself translated when known, each line end kept.
        {"8D7A7700. Ошибка расчета!\r\nПричина: модель ионосферы не дала результата",
         "8D7A7700. Calculation error!\r\nReason: the ionospheric model gave no result"},
        // The model's own words stay.
        {"8D7A7700. Ошибка расчета!\nПричина: date 1800 outside ig_rz.dat",
         "8D7A7700. Calculation error!\nReason: date 1800 outside ig_rz.dat"},
        // A refusal of the form's checks, the coordinate named in it.
        {"Введите широту корреспондента: целое число градусов от -90 до 90!",
         "Enter the latitude of the correspondent: a whole number of degrees from -90 to 90!"},
        {"Максимальная МПЧ = 7.25 МГц. Время доступности связи по МПЧ: 00:00 - 24:00;  ",
         "Maximum MUF = 7.25 MHz. Link availability by the MUF: 00:00 - 24:00;  "},
        // The model line: sections between "; ", runs of items between ", ".
        {"В процессе программы. Модель: карты CCIR; Индекс: Rz12 задан вручную, IG12 по Rz12, "
         "F10.7 по Rz12, встроенное поле",
         "In the program's process. Model: CCIR maps; Index: Rz12 given by hand, IG12 from Rz12, "
         "F10.7 from Rz12, built-in field"},
        // What is unknown stays, next to what is known.
        {"Модель: карты CCIR; Индекс: что-то новое, встроенное поле",
         "Model: CCIR maps; Индекс: что-то новое, built-in field"},
        {"", ""},
        {"неизвестный параметр ", "неизвестный параметр "},  // a format's part may not be empty
    };
    for (const Case& k : cases) EXPECT_EQ(TranslatedText(k.russian), k.english) << k.russian;
}
