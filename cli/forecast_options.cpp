/*
 * Turns the headless forecast's arguments into a CommandLine: a FormTexts filled the way the input
 * form would be, plus the mode, hour, grid step, output format and soundings file.
 * ParseCommandLine starts from FirstStartForm with today's UT date and receiving site 1. It then
 * walks the arguments once, writing each accepted value into the form's text fields in '.'-decimal
 * notation. The first bad option ends parsing with an empty command and the reason in error. After
 * the loop, cross-option checks refuse combinations that mean nothing in the chosen mode, and the
 * noise level and the correspondent's country are settled last.
 */
#include "cli/forecast_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/command_language.h"
#include "forecast/input_check.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "linkbudget/equipment.h"
#include "map/call_place.h"

namespace zorvanta {

// Marked with N_ so it is translated where it is printed; the ranges it states for --hour (0…23),
// --step (0.5…30) and --site (0…5) are the ones ParseCommandLine enforces.
const char* const kUsage = N_(
    "zorvanta-forecast — долгосрочный прогноз КВ-радиотрассы без окна.\n"
    "\n"
    "Использование: zorvanta-forecast [параметры]\n"
    "  --tx ШИР,ДОЛ          свой передатчик: градусы (55.53) или градусы:минуты (55:32); юг и "
    "запад\n"
    "                        со знаком минус у градусов (-24:47 — 24°47′ ю.ш., -0:30 — 0°30′); по "
    "умолчанию 55:32,37:35\n"
    "  --rx ШИР,ДОЛ          корреспондент; по умолчанию 51:28,45:54\n"
    "  --tx-call ПОЗЫВНОЙ, --rx-call ПОЗЫВНОЙ\n"
    "                        свой передатчик или корреспондент в точке страны позывного или "
    "префикса\n"
    "                        (UA9ABC, VK2XYZ, K, R3); страна — в rx_country и tx_country\n"
    "  --date ГГГГ-ММ-ДД     дата связи (по умолчанию сегодня, UT)\n"
    "  --freq МГц            рабочая частота из списка: 3.5 3.6 3.7 7.0 7.1 10.1 14 18 21 21.1 "
    "21.2 21.3\n"
    "                        21.4 24.8 28.1 28.2 28.3 (по умолчанию 3.5)\n"
    "  --power кВт           мощность передатчика (0.1)\n"
    "  --gtx дБ, --grx дБ    усиление антенн передатчика и приемника (0 — антенна T2FD 2х13)\n"
    "  --mode КЛАСС          CW | SSB | RTTY | BPSK31 | BPSK63 | BPSK125: полоса и требуемое С/Ш\n"
    "                        (по умолчанию CW)\n"
    "  --bandwidth Гц        полоса пропускания (150, класс CW)\n"
    "  --snr дБ              требуемое соотношение сигнал/шум (20, класс CW)\n"
    "  --reliability P       требуемая надежность связи (0.8)\n"
    "  --site 0..5           место приема: 0 много помех, 1 индустриальный (по умолчанию), 2 "
    "жилой,\n"
    "                        3 сельская, 4 отдаленная, 5 тихое\n"
    "  --noise дБВт          уровень индустриальных помех, дБВт/Гц на 3 МГц, от -204 до -100\n"
    "  --rz12 N              число Вольфа вручную (иначе — из модели)\n"
    "  --soundings ФАЙЛ      зондирования ионозонда (таблица станции или CSV: «# station ШИР "
    "ДОЛ»,\n"
    "                        затем «ГГГГ-ММ-ДДTЧЧ:ММZ,foF2[,M3000F2]»): прогноз на сегодня и\n"
    "                        завтра (UT) — по эффективному числу Вольфа, как с --rz12\n"
    "  --call ПОЗЫВНОЙ, --country СТРАНА\n"
    "  --format text|json    вид вывода (text)\n"
    "  --long-path           длинный путь: в обратную сторону по большому кругу (40030 км без\n"
    "                        короткого расстояния, азимуты развернуты на 180°)\n"
    "  --bands               обзор диапазонов: надежность связи по часам UT 0…23 на частотах\n"
    "                        3.6 7.0 10.1 14 18 21.2 24.8 28.2 МГц (80…10 м); --freq не нужен\n"
    "  --area                карта покрытия: надежность связи от своего передатчика до центра\n"
    "                        каждой клетки сетки на частоте --freq; нужен --hour\n"
    "  --dx                  «DX сейчас»: все страны списка позывных от своего передатчика на\n"
    "                        восьми диапазонах в час --hour (по умолчанию текущий час UT):\n"
    "                        надежность, С/Ш и лучший диапазон; --freq не нужен\n"
    "  --hour H              час UT карты покрытия или списка --dx, 0…23\n"
    "  --step ГРАД           шаг сетки карты покрытия, от 0.5 до 30 градусов (2)\n"
    "  --format csv          карта покрытия строками: lat,lon,reliability,snr_db,usable\n"
    "  --help                эта справка\n"
    "\n"
    "Без параметров — то, что окно показывает при первом запуске: телеграф (CW, 150 Гц, 20 дБ),\n"
    "0.1 кВт, антенны T2FD 2х13 (0 дБ), надежность 0.8, индустриальный район, 3.5 МГц.\n"
    "\n"
    "Код возврата: 0 — прогноз рассчитан (в том числе «связь невозможна»), 2 — неверные входные "
    "данные\n"
    "(в том числе дата, которую модель ионосферы не охватывает), 1 — сбой (нет базы данных,\n"
    "модель ионосферы не ответила или дала неполный ответ); причина — в стандартном потоке "
    "ошибок.\n"
    "Одновременные прогнозы ждут друг друга: обмен с моделью идет по очереди.\n");

namespace {

// The coverage map's cell: finer than half a degree is more cells (over a
// quarter of a million) than the command should compute unasked for; over
// 30° the map says nothing.
constexpr double kMinStepDeg = 0.5, kMaxStepDeg = 30;

// The whole text must be one number.
bool parseDouble(const std::string& t, double& v) {
    // v is written only on success, so a caller must not read it when false comes back.
    const auto n = ParseNumberText(t);
    if (n) v = *n;
    return n.has_value();
}

// Accepts only ГГГГ-ММ-ДД with nothing after it and a day that exists in that month.
bool parseDate(const std::string& t, DateTime& out) {
    int y, m, d;
    char tail;
    // The trailing %c makes sscanf return 4 when anything, such as a time, follows the day, so
    // only a count of exactly 3 means the text ended after the day.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    // The day is checked against DaysInMonth here, so the 30th of February is refused before
    // EncodeDate sees it.
    if (y < 1900 || y > 2100 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    out = EncodeDate(y, m, d);
    return true;
}

// The numeric options and what each accepts; the limits are the form's.
struct NumericOption {
    // The option as typed; numericOption compares the argument with it exactly.
    const char* name;
    // A pointer to the FormTexts member that receives the value, so one table can write any of the
    // form's text fields through cl.form.*field.
    std::string FormTexts::*field;
    double low, high;
    // An open end excludes its bound: --reliability, open at both ends, accepts 0.5 but refuses 0
    // and 1, while --power refuses 0 and accepts kMaxPowerKw.
    bool openLow, openHigh;
    // The expected-value text, translated with Tr only when a refusal is built.
    const char* what;
    bool accepts(double v) const {
        return (openLow ? v > low : v >= low) && (openHigh ? v < high : v <= high);
    }
};

// Linear search over a static table; the pointer it returns stays valid for the life of the
// program, and any other name gives nullptr.
const NumericOption* numericOption(const std::string& name) {
    static const NumericOption options[] = {
        {"--power", &FormTexts::PowePrd, 0, kMaxPowerKw, true, false,
         N_("число кВт больше 0 и не более 10000")},
        {"--gtx", &FormTexts::Gprd, -kGainLimitDb, kGainLimitDb, false, false,
         N_("число дБ от -50 до 50")},
        {"--grx", &FormTexts::Gprm, -kGainLimitDb, kGainLimitDb, false, false,
         N_("число дБ от -50 до 50")},
        {"--bandwidth", &FormTexts::PolosaPropusk, 0, kMaxBandwidthHz, true, false,
         N_("число Гц больше 0 и не более 100000")},
        {"--snr", &FormTexts::TreburmSign_Schum, -kSnrLimitDb, kSnrLimitDb, false, false,
         N_("число дБ от -150 до 150")},
        {"--reliability", &FormTexts::NadevnSw, 0, 1, true, true, N_("число больше 0 и меньше 1")},
    };
    for (const NumericOption& o : options)
        if (name == o.name) return &o;
    return nullptr;
}

// Every option that is followed by its value.
bool takesValue(const std::string& name) {
    // The numeric options are not repeated here: takesValue falls back on numericOption, so adding
    // a row to that table is enough.
    static const char* const names[] = {"--tx",     "--rx",      "--date",    "--freq",
                                        "--hour",   "--step",    "--mode",    "--site",
                                        "--noise",  "--rz12",    "--call",    "--country",
                                        "--format", "--tx-call", "--rx-call", "--soundings"};
    for (const char* n : names)
        if (name == n) return true;
    return numericOption(name) != nullptr;
}

}  // namespace

// Only the form of each part is checked here, not the ±90/±180 range; ParseCommandLine checks the
// combined value afterwards.
bool CoordinateToTexts(const std::string& text, std::string& degrees, std::string& minutes) {
    const std::string plain = TrimText(PlainMinusText(text));
    const size_t colon = plain.find(':');
    if (colon == std::string::npos) {
        // Decimal degrees become the form's two fields, the minutes exact
        // (fractional) so that nothing of the position is lost.
        double v;
        if (!parseDouble(plain, v)) return false;
        // Example: 55.53 gives whole 55 and m = 0.53 × 60 = 31.8, so the texts are "55" and
        // "31.8"; -24.5 gives "-24" and "30".
        double whole = std::trunc(std::fabs(v));
        double m = (std::fabs(v) - whole) * 60;
        // Floating rounding can bring the product up to 60; the minute is then carried into the
        // degrees instead of writing 60.
        if (m >= 60) whole += 1, m = 0;
        degrees = (v < 0 ? "-" : "") + FloatToStrSep(whole, '.');
        minutes = FloatToStrSep(m, '.');
        return true;
    }
    // Degrees and minutes as the form takes them: the sign of the degrees
    // applies to the whole value («-0:30» is half a degree south or west).
    double d, m;
    // The degree part must be a whole number, and the minutes must satisfy 0 ≤ m < 60, fractions
    // allowed, so "55:31.8" passes and "55.5:10" is refused.
    const std::string degreeText = TrimText(plain.substr(0, colon));
    if (!parseDouble(degreeText, d) || !parseDouble(plain.substr(colon + 1), m) || m < 0 ||
        m >= 60 || d != std::trunc(d))
        return false;
    // The sign is read from the text rather than from d, because "-0" parses to a value equal to
    // 0, and d < 0 would lose the minus of "-0:30".
    degrees = (degreeText.front() == '-' ? "-" : "") + FloatToStrSep(std::fabs(d), '.');
    minutes = FloatToStrSep(m, '.');
    return true;
}

// Each refusal returns at once with no command, so the first bad option is the only one reported.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, DateTime todayUT,
                                   MessageSink& sink) {
    CommandLine cl;
    cl.form = FirstStartForm();  // what the window shows before its first settings file
    // Only the day is kept; the time of day in todayUT is read again after the loop for the DX
    // hour.
    cl.form.DateSw1 = std::floor(todayUT);
    NoiseLevel noise;
    // Site 1's level goes into noise, which is read into the form only after the loop, so every
    // later --site or --noise feeds the same object.
    noise.levelFieldChanged(noise.siteChosen(1), sink);  // the form shows "Индустриальный район"
    auto refuse = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
    // Records which options were present so the checks after the loop can refuse them in modes
    // where they mean nothing.
    bool freqGiven = false, hourGiven = false, stepGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        // Parsing continues after --help, so a bad option still refuses; help only lifts the
        // coverage map's need for --hour.
        if (opt == "--help" || opt == "-h") {
            cl.help = true;
            continue;
        }
        if (opt == "--long-path") {
            cl.form.longPath = true;
            continue;
        }
        if (opt == "--bands" || opt == "--area" || opt == "--dx") {
            const CommandMode mode = opt == "--bands"  ? CommandMode::Bands
                                     : opt == "--area" ? CommandMode::Area
                                                       : CommandMode::Dx;
            // Repeating the same mode flag is allowed; naming a second, different mode is refused.
            if (cl.mode != CommandMode::Forecast && cl.mode != mode)
                return refuse(Tr("параметры --bands, --area и --dx не совместимы"));
            cl.mode = mode;
            continue;
        }
        // Whatever follows a value-taking option is taken as its value, even if it starts with
        // "--".
        if (!takesValue(opt)) return refuse(TrFormat("неизвестный параметр %s", {opt}));
        if (i + 1 >= args.size()) return refuse(TrFormat("нет значения у параметра %s", {opt}));
        const std::string value = args[++i];
        if (opt == "--tx" || opt == "--rx") {
            // Exactly two parts: «55,5,37» is not 55° and 5,37° (the
            // decimal comma of the longitude) but a slip, and is refused.
            const size_t comma = value.find(',');
            std::string latD, latM, lonD, lonM;
            if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos ||
                !CoordinateToTexts(value.substr(0, comma), latD, latM) ||
                !CoordinateToTexts(value.substr(comma + 1), lonD, lonM))
                return refuse(TrFormat("неверные координаты «%s» (нужно ШИР,ДОЛ)", {value}));
            // The latitude is checked after both parts have parsed, so "91,10" reaches this
            // refusal rather than the format one.
            if (std::fabs(DegreesFromTextsOr(latD, latM)) > 90)
                return refuse(TrFormat("широта вне пределов ±90°: «%s»", {value}));
            if (std::fabs(DegreesFromTextsOr(lonD, lonM)) > 180)
                return refuse(TrFormat("долгота вне пределов ±180°: «%s»", {value}));
            CoordinateTexts& c = cl.form.coords;
            // --tx fills the form's "2" fields and --rx the "1" fields.
            if (opt == "--tx")
                c.lat2grad = latD, c.lat2min = latM, c.long2grad = lonD, c.long2min = lonM;
            else
                c.lat1grad = latD, c.lat1min = latM, c.long1grad = lonD, c.long1min = lonM;
        } else if (opt == "--tx-call" || opt == "--rx-call") {
            // A found place gives decimal degrees, which are passed through CoordinateToTexts as
            // if they had been typed.
            const auto place = ResolveCall(value);
            std::string latD, latM, lonD, lonM;
            if (!place)
                return refuse(
                    TrFormat("позывной или префикс «%s» не найден в списке стран", {value}));
            CoordinateToTexts(FloatToStrSep(place->latDeg, '.'), latD, latM);
            CoordinateToTexts(FloatToStrSep(place->lonDeg, '.'), lonD, lonM);
            CoordinateTexts& c = cl.form.coords;
            if (opt == "--tx-call") {
                c.lat2grad = latD, c.lat2min = latM, c.long2grad = lonD, c.long2min = lonM;
                cl.txCountry = place->country;
                // The transmitter's call goes into the form only when --call has not already set
                // it; a later --call still replaces it.
                if (cl.form.Call.empty()) cl.form.Call = TrimText(value);
            } else {
                c.lat1grad = latD, c.lat1min = latM, c.long1grad = lonD, c.long1min = lonM;
                // This may be replaced after the loop by the country --country names.
                cl.rxCountry = place->country;
            }
        } else if (opt == "--date") {
            if (!parseDate(value, cl.form.DateSw1))
                return refuse(TrFormat("неверная дата «%s» (нужно ГГГГ-ММ-ДД)", {value}));
        } else if (opt == "--freq") {
            // Stored as given; no check against the frequency list is made here.
            cl.form.FrabVal = value;
            freqGiven = true;
        } else if (opt == "--hour") {
            double v;
            // A whole number within 0…23: "7.0" is taken as 7, while "7.5" and "24" are refused.
            if (!parseDouble(value, v) || v != std::trunc(v) || v < 0 || v > 23)
                return refuse(TrFormat("час UT — целое число от 0 до 23, а не «%s»", {value}));
            cl.hourUT = static_cast<int>(v);
            hourGiven = true;
        } else if (opt == "--step") {
            double v;
            if (!parseDouble(value, v) || v < kMinStepDeg || v > kMaxStepDeg)
                return refuse(
                    TrFormat("шаг сетки — число градусов от 0.5 до 30, а не «%s»", {value}));
            cl.stepDeg = v;
            stepGiven = true;
        } else if (const NumericOption* n = numericOption(opt)) {
            double v;
            if (!parseDouble(value, v) || !n->accepts(v))
                return refuse(TrFormat("неверное значение «%s» у параметра %s: нужно %s",
                                       {value, opt, Tr(n->what)}));
            // Written back in the form's own notation, so the forecast reads
            // exactly this number («1e3» would read as 1.3 there).
            cl.form.*(n->field) = FloatToStrSep(v, '.');
        } else if (opt == "--mode") {
            // Compared exactly, case included, with each class's short name; the class overwrites
            // bandwidth and SNR, so whichever of --mode, --bandwidth and --snr comes later wins.
            bool found = false;
            for (const EmissionClass& e : kEmissionClasses)
                if (value == e.shortName) {
                    cl.form.PolosaPropusk = e.bandwidth;
                    cl.form.TreburmSign_Schum = e.requiredSnr;
                    found = true;
                }
            if (!found) return refuse(TrFormat("неизвестный класс излучения «%s»", {value}));
        } else if (opt == "--site") {
            double v;
            if (!parseDouble(value, v) || v != std::trunc(v) || v < 0 || v > 5)
                return refuse(TrFormat("место приема — число от 0 до 5, а не «%s»", {value}));
            noise.levelFieldChanged(noise.siteChosen(static_cast<int>(v)), sink);
        } else if (opt == "--noise") {
            double v;
            if (!parseDouble(value, v))
                return refuse(TrFormat("неверный уровень помех «%s»", {value}));
            // Checked against a private RecordingSink so the form's complaint becomes this refusal
            // instead of reaching the caller's sink; the range check follows only if the form
            // raised nothing.
            RecordingSink check;
            noise.levelFieldChanged(FloatToStrSep(v, '.'), check);
            if (!check.messages().empty())
                return refuse(TranslatedText(check.messages().front().text));
            if (!NoiseLevelInRange(v))
                return refuse(
                    TrFormat("неверный уровень помех «%s»: нужно число дБВт/Гц от %s до %s",
                             {value, FloatToStrSep(kLowestNoiseLevel, '.'),
                              FloatToStrSep(kHighestNoiseLevel, '.')}));
        } else if (opt == "--rz12") {
            double v;
            if (!parseDouble(value, v) || v < 0 || v > kMaxHandRz12)
                return refuse(TrFormat("неверное число Вольфа «%s»: нужно число от 0 до %s",
                                       {value, FloatToStrSep(kMaxHandRz12, '.')}));
            // Clearing rbIRI is what marks a hand-given Wolf number; the soundings check after the
            // loop refuses it together with --soundings.
            cl.form.rbIRI = false;
            cl.form.iriRz12 = FloatToStrSep(v, '.');
        } else if (opt == "--soundings") {
            // Only the name is kept; the file is not opened during parsing.
            cl.soundingsFile = value;
        } else if (opt == "--call") {
            cl.form.Call = value;
        } else if (opt == "--country") {
            // A country named in English is shown in Russian, as the window does.
            cl.form.State = RussianCountryName(value).value_or(value);
        } else if (opt == "--format") {
            if (value != "text" && value != "json" && value != "csv")
                return refuse(Tr("формат вывода — text, json или csv"));
            // Each --format sets both flags, so the last one wins and "text" clears both.
            cl.json = value == "json";
            cl.csv = value == "csv";
        } else {
            return refuse(TrFormat("неизвестный параметр %s", {opt}));
        }
    }
    // Options that mean nothing in the chosen mode are refused, not ignored.
    if ((cl.mode == CommandMode::Bands || cl.mode == CommandMode::Dx) && freqGiven)
        return refuse(TrFormat("с %s частоты — восемь диапазонов; --freq не нужен",
                               {cl.mode == CommandMode::Dx ? "--dx" : "--bands"}));
    // The DX list's hour is the current one unless one is asked for.
    if (cl.mode == CommandMode::Dx && !hourGiven)
        cl.hourUT = std::clamp(static_cast<int>((todayUT - std::floor(todayUT)) * 24), 0, 23);
    // Checked before the general --hour/--step rule, so the DX mode gets a refusal that names
    // --area.
    if (cl.mode == CommandMode::Dx && stepGiven)
        return refuse(Tr("--step относится к карте покрытия (--area)"));
    // --help exempts the coverage map from needing --hour, so a help request with --area still
    // parses.
    if (cl.mode == CommandMode::Area && !hourGiven && !cl.help)
        return refuse(Tr("для карты покрытия нужен час UT: --hour 0…23"));
    if (cl.mode != CommandMode::Area && cl.mode != CommandMode::Dx && (hourGiven || stepGiven))
        return refuse(Tr("--hour и --step относятся к карте покрытия (--area) и списку --dx"));
    if (!cl.soundingsFile.empty() && cl.mode != CommandMode::Forecast)
        return refuse(Tr("--soundings относится к прогнозу одной частоты"));
    if (!cl.soundingsFile.empty() && !cl.form.rbIRI)
        return refuse(Tr("--soundings и --rz12 не совместимы: число Вольфа дают зондирования"));
    if (cl.csv && cl.mode != CommandMode::Area)
        return refuse(Tr("формат csv — только для карты покрытия (--area)"));
    // The noise level is read once, after all --site and --noise options have been applied.
    cl.form.UrovPomeh = noise.UrovPomeh();
    // The correspondent's country, in the header and the JSON alike: the one
    // --country names, else the one its call sign resolves to.
    if (cl.form.State.empty()) cl.form.State = cl.rxCountry;
    // Both fields end up holding the same country, which the header and the JSON share.
    cl.rxCountry = cl.form.State;
    return {cl, {}};
}

}  // namespace zorvanta
