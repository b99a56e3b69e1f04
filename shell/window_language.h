#pragma once

#include <QString>
#include <optional>
#include <string>

class QCoreApplication;
class QWidget;

namespace zorvanta {

// The window's language. The program is written in Russian: its Russian
// texts are the source texts of Qt's translation mechanism, and English is
// a translation laid over the built window (context "Zorvanta" of
// translations/zorvanta_en.qm beside the program).
enum class WindowLanguage { Russian, English };

// [Form] Language: "ru" or "en"; empty or anything else follows the locale.
inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kTranslationContext = "Zorvanta";

// The stored choice wins; without one a Russian locale ("ru", "ru_RU" …)
// gives Russian and every other locale English.
WindowLanguage ChooseWindowLanguage(const std::string& stored, const QString& localeName);
// The settings file's value for a choice.
std::string LanguageSettingValue(WindowLanguage language);
// The choice stored in a settings file ("" when none).
std::string StoredWindowLanguage(const std::string& settingsFile);
// Writes the choice into the settings file at once, other keys kept; the
// reason when the file cannot be written.
std::optional<std::string> StoreWindowLanguage(const std::string& settingsFile,
                                               WindowLanguage language);

// Makes the application speak the language: the default locale and the
// core's decimal separator (',' for Russian, '.' for English), Qt's own
// Russian texts, and for English the program's translation with a filter
// that translates every window, label, button and tool tip as it is shown
// or repainted. False when English was asked for and its translation file
// is missing: the window then stays Russian. Calling it again replaces the
// previous language (the tests switch back and forth).
bool ApplyWindowLanguage(QCoreApplication& app, WindowLanguage language,
                         const QString& programFolder);
WindowLanguage CurrentWindowLanguage();
// Takes the translations and the filter away again; the locale stays.
void RemoveWindowLanguage(QCoreApplication& app);

// A Russian text of the window in the current language: exactly, else with
// its numbers as %1, %2 … ("Дальность 1234 км" → "Distance 1234 km"), else
// line by line or as "head: tail". Unchanged in Russian and when nothing
// matches.
QString TranslateText(const QString& russian);
// The same for a text drawn with QPainter.
inline QString TranslateText(const char* russian) {
    return TranslateText(QString::fromUtf8(russian));
}

// Translates the texts of a widget and of everything below it: captions,
// labels, buttons, group and dock titles, tool tips, placeholders, menus,
// charts, table headers. Nothing in Russian.
void TranslateWidgetTree(QWidget* root);

// A choice of the window's language for a panel: a combo box that stores
// the choice in the settings file; it takes effect at the next start.
QWidget* MakeLanguageChoice(QWidget* parent, const std::string& settingsFile);

}  // namespace zorvanta
