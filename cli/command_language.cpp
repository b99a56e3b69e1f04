/*
 * Translates the command's Russian texts through one process-wide state: the chosen language and
 * its catalogue. Tr and TrFormat look up exact msgids only, while TranslatedText tries an exact
 * match, then line by line, then the best-matching "%s" format with its parts translated
 * recursively, then "; " sections, then the longest known runs of ", " items. The "%s" formats are
 * parsed once per catalogue, on first need, under a once_flag that UseCommandLanguage replaces.
 * Before any language is chosen, the state is Russian with an empty catalogue, so every text comes
 * back unchanged.
 */
#include "cli/command_language.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvanta {

namespace {

// A catalogue format of "%s" split at its conversions: the literal pieces
// between them, one more than the parts.
struct Pattern {
    std::string msgid;
    std::vector<std::string> pieces;
    // The summed size of the literal pieces; byPattern prefers the pattern with the most literal
    // text.
    size_t literalLength = 0;
};

// The once_flag is held through a pointer because a once_flag cannot be reset; a new catalogue
// gets a fresh flag instead.
struct LanguageState {
    CommandLanguage language = CommandLanguage::Russian;
    MessageCatalogue catalogue;
    // The catalogue's formats, sorted out at the first text that needs them
    // (see MessageCatalogue: a run that prints only data never does).
    std::unique_ptr<std::once_flag> patternsTaken = std::make_unique<std::once_flag>();
    std::vector<Pattern> patterns;
};

// A function-local static, built on the first call.
LanguageState& state() {
    static LanguageState s;
    return s;
}

// Skips msgids that hold a newline (their texts are translated line by line), those with no
// conversion, and those with any conversion other than "%s".
std::vector<Pattern> patternsOf(const MessageCatalogue& catalogue) {
    std::vector<Pattern> out;
    for (const std::string& id : catalogue.msgids()) {
        if (id.find('\n') != std::string::npos) continue;
        const auto conversions = PrintfConversions(id);
        if (conversions.empty()) continue;
        bool onlyStrings = true;
        for (const auto& c : conversions) onlyStrings = onlyStrings && c == "%s";
        if (!onlyStrings) continue;
        Pattern p{id, {}, 0};
        size_t from = 0;
        // For example, "a %s b %s" gives the pieces "a ", " b " and "".
        for (size_t at; (at = id.find("%s", from)) != std::string::npos; from = at + 2)
            p.pieces.push_back(id.substr(from, at - from));
        p.pieces.push_back(id.substr(from));
        for (const auto& piece : p.pieces) p.literalLength += piece.size();
        out.push_back(std::move(p));
    }
    return out;
}

// The parts of `text` in the places of the pattern's "%s", each non-empty;
// false when the text does not have the pattern's shape.
bool match(const Pattern& p, const std::string& text, std::vector<std::string>& parts) {
    parts.clear();
    // The first literal must be a prefix of the text.
    if (!std::string_view(text).starts_with(p.pieces.front())) return false;
    size_t pos = p.pieces.front().size();
    for (size_t k = 1; k < p.pieces.size(); ++k) {
        const std::string& piece = p.pieces[k];
        size_t at;
        // The last literal is matched at the very end of the text, so the last part takes
        // everything between.
        if (k + 1 == p.pieces.size()) {
            if (text.size() < pos + piece.size() || !std::string_view(text).ends_with(piece))
                return false;
            at = text.size() - piece.size();
        } else {
            // The shortest part: the next literal where it first appears.
            at = piece.empty() ? std::string::npos : text.find(piece, pos + 1);
            if (at == std::string::npos) return false;
        }
        // This rejects an empty last part and a last literal that overlaps text already matched.
        if (at <= pos) return false;
        parts.push_back(text.substr(pos, at - pos));
        pos = at + piece.size();
    }
    return true;
}

// Fills each "%s" with the next part in order; a missing part becomes empty and any extra parts
// are dropped.
std::string substituted(const std::string& format, const std::vector<std::string>& parts) {
    std::string out;
    size_t from = 0, k = 0;
    for (size_t at; (at = format.find("%s", from)) != std::string::npos; from = at + 2) {
        out += format.substr(from, at - from);
        out += k < parts.size() ? parts[k++] : std::string();
    }
    return out + format.substr(from);
}

// Deep enough for a failure line around a reason around a model line.
constexpr int kMaxDepth = 4;

// Declared ahead because byPattern and byRuns translate their parts through it.
std::string translated(const std::string& text, int depth);

const std::vector<Pattern>& patterns() {
    LanguageState& s = state();
    // call_once parses the formats only once, even if several threads reach this at the same time.
    std::call_once(*s.patternsTaken, [&s] { s.patterns = patternsOf(s.catalogue); });
    return s.patterns;
}

// Of all matching patterns, the one with the longest literal text wins, and on a tie the first one
// stays. The length test comes before match, so patterns that cannot win are never matched. The
// parts are translated one level deeper and put into the catalogue's translation of the winning
// msgid.
std::string byPattern(const std::string& text, int depth, bool& found) {
    const LanguageState& s = state();
    const Pattern* best = nullptr;
    std::vector<std::string> parts, bestParts;
    for (const Pattern& p : patterns())
        if ((!best || p.literalLength > best->literalLength) && match(p, text, parts)) {
            best = &p;
            bestParts = parts;
        }
    found = best != nullptr;
    if (!best) return text;
    for (auto& part : bestParts) part = translated(part, depth + 1);
    return substituted(*s.catalogue.find(best->msgid), bestParts);
}

// Always returns at least one item; a text without the separator, or an empty one, comes back
// whole.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// The longest runs of comma-separated items the catalogue knows, each
// translated; an unknown item stays.
std::string byRuns(const std::vector<std::string>& items, const std::string& separator, int depth) {
    std::string out;
    // From each item, tries the longest run first and works down to the item alone, for example
    // "a, b, c", then "a, b", then "a". When none is known, the item stays as it is and the scan
    // moves on by one.
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        std::string done = items[i];
        for (size_t j = items.size(); j > i; --j) {
            std::string run = items[i];
            for (size_t k = i + 1; k < j; ++k) run += separator + items[k];
            bool found = false;
            std::string t;
            if (const std::string* exact = state().catalogue.find(run))
                t = *exact, found = true;
            else
                t = byPattern(run, depth, found);
            if (found) {
                done = t, end = j;
                break;
            }
        }
        // Joined with the same separator, so an unknown item keeps its place.
        out += (i ? separator : "") + done;
        i = end;
    }
    return out;
}

std::string translated(const std::string& text, int depth) {
    const LanguageState& s = state();
    // An empty text is returned as it is, without a catalogue lookup.
    if (text.empty()) return text;
    // An exact match is used at any depth, even past kMaxDepth.
    if (const std::string* exact = s.catalogue.find(text)) return *exact;
    if (depth > kMaxDepth) return text;
    if (text.find('\n') != std::string::npos) {
        // Line by line, each line's own end kept ("\r\n" or "\n").
        std::string out;
        size_t from = 0;
        // Using <= gives a last, empty line after a trailing newline, which adds nothing. For
        // example, "a\r\nb\n" is translated as "a" and "b", and each keeps its own ending.
        while (from <= text.size()) {
            size_t end = text.find('\n', from);
            if (end == std::string::npos) end = text.size();
            size_t lineEnd = end;
            if (lineEnd > from && text[lineEnd - 1] == '\r') --lineEnd;
            out += translated(text.substr(from, lineEnd - from), depth + 1);
            // The cut-off "\r", if any, plus the "\n", except on the last line, which has none.
            out += text.substr(lineEnd, end - lineEnd + (end < text.size() ? 1 : 0));
            from = end + 1;
        }
        return out;
    }
    bool found = false;
    std::string t = byPattern(text, depth, found);
    if (found) return t;
    // The "; " sections are tried only when no whole-text format matched.
    const auto sections = split(text, "; ");
    if (sections.size() > 1) {
        std::string out;
        for (size_t i = 0; i < sections.size(); ++i)
            out += (i ? "; " : "") + translated(sections[i], depth + 1);
        return out;
    }
    const auto items = split(text, ", ");
    return items.size() > 1 ? byRuns(items, ", ", depth) : text;
}

}  // namespace

// The first non-empty of the three variables decides; with all three unset, the locale is "" and
// the language is English.
CommandLanguage LanguageOfEnvironment(const std::function<std::string(const char*)>& variable) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = variable(name); !locale.empty()) break;
    // "ru" itself, or followed by a territory, a codeset or a modifier;
    // "rup" (Aromanian) is another language.
    const bool russian =
        locale.starts_with("ru") &&
        (locale.size() == 2 || std::string_view("_.@").find(locale[2]) != std::string_view::npos);
    return russian ? CommandLanguage::Russian : CommandLanguage::English;
}

std::string EnglishCataloguePath(const std::string& progDir) {
    return progDir + "locale/en/LC_MESSAGES/zorvanta.mo";
}

// For Russian, the catalogue passed in is dropped. The parsed formats are cleared and the flag
// renewed, so the next text that needs them parses the new catalogue.
void UseCommandLanguage(CommandLanguage language, MessageCatalogue catalogue) {
    LanguageState& s = state();
    s.language = language;
    s.catalogue = language == CommandLanguage::Russian ? MessageCatalogue{} : std::move(catalogue);
    s.patterns.clear();
    s.patternsTaken = std::make_unique<std::once_flag>();
}

std::string UseLanguageOfProcess(const std::string& progDir) {
    const CommandLanguage language = LanguageOfEnvironment([](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    });
    // Russian needs no catalogue, so no file is read.
    if (language == CommandLanguage::Russian) {
        UseCommandLanguage(language);
        return "";
    }
    std::string why;
    auto catalogue = MessageCatalogue::FromFile(EnglishCataloguePath(progDir), why);
    // A catalogue that cannot be read falls back to Russian, and the reason goes back to the
    // caller.
    if (!catalogue) {
        UseCommandLanguage(CommandLanguage::Russian);
        return why;
    }
    UseCommandLanguage(language, std::move(*catalogue));
    return "";
}

// A point only for English texts; data and Russian texts get a comma.
char ReportDecimalSeparator(bool data) {
    return state().language == CommandLanguage::English && !data ? '.' : ',';
}

CommandLanguage CurrentCommandLanguage() {
    return state().language;
}

// An exact lookup only, with none of TranslatedText's splitting.
std::string Tr(const std::string& russian) {
    const std::string* t = state().catalogue.find(russian);
    return t ? *t : russian;
}

// Only the format is translated; the parts go in as given.
std::string TrFormat(const std::string& russianFormat, std::initializer_list<std::string> parts) {
    return substituted(Tr(russianFormat), std::vector<std::string>(parts));
}

std::string TranslatedText(const std::string& russian) {
    return translated(russian, 0);
}

}  // namespace zorvanta
