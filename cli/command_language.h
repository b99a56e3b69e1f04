#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "cli/message_catalogue.h"

// Marks a Russian text for the catalogue where it is defined and translated
// later (tables, constants); xgettext collects it like Tr's argument.
#define N_(text) text

namespace zorvanta {

// The language of what the command prints for a person: help, refusals,
// failures and the text report. JSON and CSV are data and stay the same in
// every language.
enum class CommandLanguage { Russian, English };

// Russian when the locale of messages names Russian ("ru", "ru_RU.UTF-8",
// "ru_UA@…"), English for any other, C and POSIX included. The locale of
// messages is the first set of LC_ALL, LC_MESSAGES and LANG, as POSIX
// orders them. `variable` gives "" for an unset variable.
CommandLanguage LanguageOfEnvironment(const std::function<std::string(const char*)>& variable);

// Where the build and the install step put the English catalogue, beside
// the program: <program folder>/locale/en/LC_MESSAGES/zorvanta.mo.
std::string EnglishCataloguePath(const std::string& progDir);

// The language texts are translated into from now on, with its catalogue
// (empty for Russian, whose texts are the msgids themselves).
void UseCommandLanguage(CommandLanguage language, MessageCatalogue catalogue = {});
CommandLanguage CurrentCommandLanguage();

// The language of the process environment, with the English catalogue of
// the program folder `progDir`. Returns "" or, in Russian, why the
// catalogue could not be read: the command then speaks Russian rather than
// a mixture.
std::string UseLanguageOfProcess(const std::string& progDir);

// The decimal separator of what the command prints: a point in English
// texts, the comma in Russian ones and in data (JSON, CSV), whose texts
// stay the same in every language.
char ReportDecimalSeparator(bool data);

// A Russian text of the command in the current language: its translation,
// or the text itself when Russian is in use or the catalogue lacks it.
std::string Tr(const std::string& russian);
// Tr of a format whose only conversions are "%s", each replaced in order.
std::string TrFormat(const std::string& russianFormat, std::initializer_list<std::string> parts);

// A Russian text built elsewhere (the engine's messages and captions, a
// refusal of the form's checks, the model line): the whole text if the
// catalogue has it; else line by line; else the catalogue's formats of
// "%s" that it matches, with the parts translated in turn; else the runs
// between "; " and ", " that the catalogue has. What is not known (a
// reason in the model's own words, a file name) stays as it was.
std::string TranslatedText(const std::string& russian);

}  // namespace zorvanta
