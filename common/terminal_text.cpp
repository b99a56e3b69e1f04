/*
 * Makes text safe to print on a terminal by walking it one UTF-8 sequence at a time. sequenceAt
 * decodes one sequence at a time and rejects anything malformed; each rejected byte, and each byte
 * of a control character, is written as \xNN by escapeByte, and a backslash is doubled.
 */
#include "common/terminal_text.h"

#include <cstdio>

namespace zorvanta {

namespace {

// Upper-case hex, exactly two digits, e.g. ESC gives \x1B.
void escapeByte(std::string& out, unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

// Length of the valid UTF-8 sequence at text[i] (1…4) and its code point,
// or 0 when the bytes there are not one (overlong forms and surrogates
// included).
size_t sequenceAt(std::string_view text, size_t i, char32_t& code) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    size_t length;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // Lead bytes C0 and C1 are refused outright, since they can only start overlong two-byte
    // forms; so are 80…BF and F5…FF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    // A sequence cut off at the end of the text is invalid, so the lambda never reads past the
    // end.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, so this overlong form is rejected. F4 90 80 80
    // exceeds 0x10FFFF and is rejected too.
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string EscapedForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = sequenceAt(text, i, code);
        // Only the first byte is escaped; decoding starts again at the next byte, so a valid
        // sequence right after a stray byte still passes.
        if (length == 0) {
            escapeByte(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        // Newline and tab pass unchanged; CR, ESC, DEL and the C1 range U+0080…U+009F are escaped.
        const bool control = (code < 0x20 && code != '\n' && code != '\t') || code == 0x7F ||
                             (code >= 0x80 && code <= 0x9F);
        if (control) {
            // A C1 control is two bytes in UTF-8; both are shown.
            for (size_t k = 0; k < length; ++k)
                escapeByte(out, static_cast<unsigned char>(text[i + k]));
        } else if (code == '\\') {
            // Doubling the backslash keeps a literal "\x1B" in the input apart from an escaped
            // byte.
            out += "\\\\";
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace zorvanta
