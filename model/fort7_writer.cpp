/*
 * Renders an ionosphere result as the fixed-column text of fort.7, or as a failure notice carrying
 * status -1. Every line ends in CR LF. Header lines put a label in 52 characters followed by a
 * 7-character value. Each hour line is one snprintf call whose field widths place the columns.
 * Padding counts UTF-8 characters rather than bytes, because the labels and headings are Cyrillic.
 */
#include "model/fort7_writer.h"

#include <cstdio>

namespace zorvanta::model {

namespace {
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string format(const char* f, double v) {
    char buf[64];
    // The 64-byte buffer cuts off any longer output.
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// A label in columns 1–52 and a value in columns 53–59.
std::string headerLine(const std::string& label, const std::string& value7) {
    return PadColumns(label, 52) + value7;
}
}  // namespace

std::string RightAligned(const std::string& text, size_t columns) {
    const size_t n = characters(text);
    // Text already at least `columns` characters wide is returned whole rather than cut, and it
    // then shifts every later column to the right.
    return n >= columns ? text : std::string(columns - n, ' ') + text;
}

std::string PadColumns(const std::string& text, size_t columns) {
    const size_t n = characters(text);
    return n >= columns ? text : text + std::string(columns - n, ' ');
}

std::string FormatFort7Failure(const std::string& reason) {
    // The status field holds -1 right-aligned in 7 columns, which is where a reader of columns
    // 53–59 looks.
    return headerLine("Tarvex: расчет ионосферы не выполнен", "     -1") + "\r\n" +
           "Причина: " + reason + "\r\n";
}

std::string FormatFort7(const ModelRequest& req, const IonosphereResult& r) {
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    char buf[256];

    line(headerLine("Tarvex: медианы ионосферы за месяц, расчет выполнен", "      1"));
    line(r.modelLine + "; " + r.indexLine);
    line(headerLine("Магнитное наклонение на высоте 300 км, град", format(kFort7DipFormat, r.dip)));
    line(headerLine("Число Вольфа Rz12 (сглаженное)", format(kFort7Rz12Format, r.rz12)));
    std::snprintf(buf, sizeof buf,
                  "Точка: широта %.3f, долгота %.3f, модип %.3f; дата %04d-%02d-%02d; "
                  "IG12 %.2f, F10.7 %.1f",
                  req.latitudeDeg, req.longitudeDeg, r.modip, req.year, req.month, req.day, r.ig12,
                  r.flux);
    line(buf);
    line("Время UT и местное (ч), зенитный угол Солнца (град), частоты в МГц");
    // Each heading ends where its column of figures ends (columns 1-8 UT,
    // 9-15 M3000F2, 16-25 LT, 26-41 МПЧ(3000)F2, 42-47 foF2, 48-55 Хи,
    // 56-61 foE), counted in characters since some headings are Cyrillic.
    line(RightAligned("UT", 7) + RightAligned("M3000F2", 8) + RightAligned("LT", 10) +
         RightAligned("МПЧ(3000)F2", 16) + RightAligned("foF2", 6) + RightAligned("Хи", 8) +
         RightAligned("foE", 6));
    for (const HourValues& h : r.hours) {
        // M(3000)F2, foF2 and foE as kFort7M3000Format, kFort7FoF2Format and kFort7FoEFormat.
        std::snprintf(buf, sizeof buf, "  %02d:00 %7.4f%10.2f%16.2f%6.3f%8.1f%6.3f",
                      static_cast<int>(h.ut), h.M3000F2, h.localTime, h.M3000F2 * h.foF2, h.foF2,
                      h.zenith, h.foE);
        line(buf);
    }
    line("МПЧ(3000)F2 = foF2 × M(3000)F2: наибольшая частота скачка 3000 км.");
    return out;
}

}  // namespace zorvanta::model
