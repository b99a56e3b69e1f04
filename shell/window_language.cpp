/*
 * Lays an English translation over a window written in Russian. ApplyWindowLanguage installs the
 * program's translator and an application-wide event filter, and the filter translates widgets as
 * they are shown, painted, given a tool tip or retitled. Every text goes through TranslateText,
 * which caches each answer and tries, in order: the whole text, the text without its surrounding
 * blanks, the text with numbers and paths as %1…%9, rich text run by run, and finally pieces split
 * at separators, each piece translated recursively. translateWidget writes a translation back only
 * when it differs, and removeTranslators undoes all of this so the language can be switched again.
 */
#include "shell/window_language.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QTranslator>
#include <memory>

#include "geometry/number_text.h"
#include "map/prefix_lookup.h"
#include "shell/ini_file.h"
#include "shell/qt_translations.h"

namespace zorvanta {

namespace {

// Process-wide state shared by every function here. removeTranslators resets all of it except
// gLanguage, which its callers set.
WindowLanguage gLanguage = WindowLanguage::Russian;
QTranslator* gEnglish = nullptr;    // the program's translation while English is on
QTranslator* gQtRussian = nullptr;  // Qt's own Russian texts while Russian is on
QObject* gFilter = nullptr;         // translates what is shown or repainted
// Untranslatable texts are cached as themselves too, so a repeated miss costs one hash lookup. The
// cache is cleared together with the translator whose answers it holds.
QHash<QString, QString> gCache;     // every text asked for, translated or not

// Only the Cyrillic block U+0400–U+04FF counts. A text without it, such as "F2" or a number, is
// never looked up.
bool hasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// The English name of a country or region by its Russian one, from the
// prefix table that holds both (the name in columns 23-62 of a row).
QString englishCountry(const QString& russian) {
    // The map is built once, on the first call, and survives language switches. Rows and Russian
    // names are paired by index up to the shorter table, and rows too short to reach the name
    // column are skipped.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        const auto rows = PrefixTable();
        const auto ru = PrefixTableNamesRu();
        for (size_t i = 0; i < rows.size() && i < ru.size(); ++i) {
            const std::string row = rows[i];
            if (row.size() < 23) continue;
            const QString english = QString::fromStdString(row.substr(22, 40)).trimmed();
            if (!english.isEmpty()) h.insert(QString::fromUtf8(ru[i]), english);
        }
        return h;
    }();
    return names.value(russian);
}

// A whole text from the table; a null string when the table lacks it.
QString lookUp(const QString& source) {
    if (!gEnglish) return QString();
    // QTranslator returns an empty string for an unknown source, so an empty translation counts as
    // missing.
    const QString table = gEnglish->translate(kTranslationContext, source.toUtf8().constData());
    if (!table.isEmpty()) return table;
    // Country names follow the language too.
    const QString country = englishCountry(source);
    // A null QString, not just an empty one, tells the callers to try their next way.
    return country.isEmpty() ? QString() : country;
}

// The variable parts of a text: numbers (not the digit of a name such as
// "F2" or "P.533") and absolute paths.
const QRegularExpression& placePattern() {
    // The first alternative is a number with an optional sign (including U+2212) and groups joined
    // by '.' or ','. Its lookbehind rejects a letter, digit, dot or comma before it, so "F2" and
    // "P.533" stay literal. The second alternative is a path starting with '/' at the text's start
    // or after a blank, ending at a blank, comma or semicolon.
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\p{L}\d.,])[-−+]?\d+(?:[.,]\d+)*(?![\p{L}\d])|(?<!\S)/[^\s,;]*)"));
    return re;
}

// Declared ahead because keepingBlanks and translateCore call each other.
QString translateCore(const QString& text);

// "  text " → the translation of "text" with the same blanks around it.
QString keepingBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].isSpace()) ++start;
    while (end > start && text[end - 1].isSpace()) --end;
    // A text of blanks only comes back unchanged rather than being looked up as "".
    if (start == end) return text;
    // For example, "  Да " becomes "  " + translateCore("Да") + " ".
    return text.left(start) + translateCore(text.mid(start, end - start)) + text.mid(end);
}

QString translateWithPlaces(const QString& text) {
    QStringList numbers;
    QString pattern;
    qsizetype last = 0;
    auto it = placePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        pattern += text.mid(last, m.capturedStart() - last);
        numbers << m.captured();
        // Markers are numbered in the order of appearance: "Дальность 1234 км" becomes "Дальность
        // %1 км", with "1234" kept aside.
        pattern += "%" + QString::number(numbers.size());
        last = m.capturedEnd();
    }
    // With no variable part this way adds nothing over the whole lookup, and more than nine parts
    // are not tried at all.
    if (numbers.isEmpty() || numbers.size() > 9) return {};
    pattern += text.mid(last);
    QString out = lookUp(pattern);
    if (out.isNull()) return {};
    // QString::arg fills the lowest-numbered marker left each time, so a translation may reorder
    // %1 and %2 and still receive the numbers in their original order.
    for (const QString& n : numbers) out = out.arg(n);
    return out;
}

// Rich text: each run of text between tags on its own.
QString translateRichText(const QString& text) {
    // Only text between '>' and '<' is translated. Tags, attributes and anything before the first
    // tag are copied unchanged.
    static const QRegularExpression run(QStringLiteral(">([^<]+)<"));
    QString out;
    qsizetype last = 0;
    auto it = run.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart(1) - last);
        out += keepingBlanks(m.captured(1));
        last = m.capturedEnd(1);
    }
    return out + text.mid(last);
}

// A text made of pieces: each piece on its own, the separators kept.
QString translatePieces(const QString& text, const QString& separator) {
    QStringList pieces = text.split(separator);
    const bool colon = separator == QStringLiteral(": ");
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString& piece = pieces[i];
        // A trailing '\r' is taken off before the lookup and put back afterwards, so lines split
        // from CRLF text still match the table.
        const bool cr = piece.endsWith('\r');
        if (cr) piece.chop(1);
        // "Ошибка расчета: …": the head is looked up with its colon.
        const bool head = colon && i + 1 < pieces.size();
        piece = head ? keepingBlanks(piece + ":") : keepingBlanks(piece);
        if (head && piece.endsWith(':')) piece.chop(1);
        if (cr) piece += '\r';
    }
    return pieces.join(separator);
}

// translateRichText and translatePieces always return a non-null string, so at most one of them
// runs per level. Deeper clauses are reached through the recursion via keepingBlanks.
QString translateCore(const QString& text) {
    if (!hasCyrillic(text)) return text;
    const auto cached = gCache.constFind(text);
    if (cached != gCache.constEnd()) return *cached;
    QString out = lookUp(text);
    if (out.isNull() && text != text.trimmed()) out = keepingBlanks(text);
    if (out.isNull()) out = translateWithPlaces(text);
    if (out.isNull() && text.contains('<') && text.contains('>')) out = translateRichText(text);
    // Lines, then clauses: "Модель: …; Индекс: …, F10.7 по Rz12".
    for (const char* separator : {"\n", "; ", " — ", ": ", ", "})
        if (out.isNull() && text.contains(QLatin1String(separator)))
            out = translatePieces(text, QString::fromUtf8(separator));
    // Nothing matched, so the Russian text stands and is cached as its own answer.
    if (out.isNull()) out = text;
    gCache.insert(text, out);
    return out;
}

// TranslateText leaves text unchanged while English is off. A property is written only when the
// translation differs, so untranslated widgets are not touched.
template <typename Get, typename Set>
void translateProperty(Get get, Set set) {
    const QString before = get();
    if (!hasCyrillic(before)) return;
    const QString after = TranslateText(before);
    if (after != before) set(after);
}

// Covers the chart's title, each axis title and each series name, which appear in legends.
void translateChart(QChart* chart) {
    translateProperty([&] { return chart->title(); },
                      [&](const QString& t) { chart->setTitle(t); });
    for (QAbstractAxis* axis : chart->axes())
        translateProperty([&] { return axis->titleText(); },
                          [&](const QString& t) { axis->setTitleText(t); });
    for (QAbstractSeries* series : chart->series())
        translateProperty([&] { return series->name(); },
                          [&](const QString& t) { series->setName(t); });
}

void translateActions(QWidget* w) {
    for (QAction* a : w->actions()) {
        translateProperty([&] { return a->text(); }, [&](const QString& t) { a->setText(t); });
        translateProperty([&] { return a->toolTip(); },
                          [&](const QString& t) { a->setToolTip(t); });
        // Submenus are reached through their actions, recursively to any depth.
        if (QMenu* sub = a->menu()) translateActions(sub);
    }
}

// One widget's own texts; its children are not visited.
void translateWidget(QWidget* w) {
    // A window title is only translated for top-level windows and dock widgets, the two places
    // where it is shown.
    if (w->isWindow() || qobject_cast<QDockWidget*>(w))
        translateProperty([&] { return w->windowTitle(); },
                          [&](const QString& t) { w->setWindowTitle(t); });
    translateProperty([&] { return w->toolTip(); }, [&](const QString& t) { w->setToolTip(t); });
    // Only the first matching kind gets its specific texts. The tool tip above and the actions
    // below apply to every widget.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        translateProperty([&] { return b->text(); }, [&](const QString& t) { b->setText(t); });
    else if (auto* l = qobject_cast<QLabel*>(w))
        translateProperty([&] { return l->text(); }, [&](const QString& t) { l->setText(t); });
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        translateProperty([&] { return g->title(); }, [&](const QString& t) { g->setTitle(t); });
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        // Only the hint: what a field holds is the operator's.
        translateProperty([&] { return e->placeholderText(); },
                          [&](const QString& t) { e->setPlaceholderText(t); });
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        translateProperty([&] { return p->placeholderText(); },
                          [&](const QString& t) { p->setPlaceholderText(t); });
    else if (auto* tab = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tab->count(); ++i) {
            translateProperty([&] { return tab->tabText(i); },
                              [&](const QString& t) { tab->setTabText(i, t); });
            translateProperty([&] { return tab->tabToolTip(i); },
                              [&](const QString& t) { tab->setTabToolTip(i, t); });
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        translateProperty([&] { return spin->suffix(); },
                          [&](const QString& t) { spin->setSuffix(t); });
    } else if (auto* chart = qobject_cast<QChartView*>(w)) {
        if (chart->chart()) translateChart(chart->chart());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        // Headers only: a model that cannot take a header keeps its own.
        if (QAbstractItemModel* m = view->model())
            for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
                const int n = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
                // At most 64 headers per orientation are visited, which bounds the work on large
                // tables at every paint.
                for (int i = 0; i < n && i < 64; ++i)
                    translateProperty([&] { return m->headerData(i, o).toString(); },
                                      [&](const QString& t) { m->setHeaderData(i, o, t); });
            }
    }
    translateActions(w);
}

// Texts set after the window was built (the status bar, a chart's title,
// a message box) are translated when they are shown or painted.
class TranslateOnShow final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Paint || type == QEvent::ToolTip ||
            type == QEvent::WindowTitleChange) {
            if (watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                // Showing a window translates its whole tree once. Paint, tool tip and title
                // changes touch only the widget concerned, which the cache keeps cheap.
                if (type == QEvent::Show && w->isWindow())
                    TranslateWidgetTree(w);
                else
                    translateWidget(w);
                // A chart paints in its view's viewport.
                if (auto* chart = qobject_cast<QChartView*>(w->parentWidget()))
                    translateWidget(chart);
            }
        }
        // Returning false lets every event reach its widget unchanged.
        return false;
    }
};

// The cache is cleared because its answers came from the translator being removed.
void removeTranslators(QCoreApplication& app) {
    for (QTranslator** t : {&gEnglish, &gQtRussian})
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    if (gFilter) {
        app.removeEventFilter(gFilter);
        delete gFilter;
        gFilter = nullptr;
    }
    gCache.clear();
}

}  // namespace

WindowLanguage ChooseWindowLanguage(const std::string& stored, const QString& localeName) {
    if (stored == "ru") return WindowLanguage::Russian;
    if (stored == "en") return WindowLanguage::English;
    // With no stored choice, any locale name starting with "ru" gives Russian, for example
    // "ru_UA".
    return localeName.startsWith(QStringLiteral("ru")) ? WindowLanguage::Russian
                                                       : WindowLanguage::English;
}

std::string LanguageSettingValue(WindowLanguage language) {
    return language == WindowLanguage::English ? "en" : "ru";
}

std::string StoredWindowLanguage(const std::string& settingsFile) {
    return IniFile::Load(settingsFile).read("Form", kLanguageKey);
}

std::optional<std::string> StoreWindowLanguage(const std::string& settingsFile,
                                               WindowLanguage language) {
    IniFile ini = IniFile::Load(settingsFile);
    ini.write("Form", kLanguageKey, LanguageSettingValue(language));
    // The settings folder is created first, so the first save on a fresh data folder can succeed.
    // Any remaining failure comes back from Save.
    QDir().mkpath(QFileInfo(QString::fromStdString(settingsFile)).absolutePath());
    return ini.Save(settingsFile);
}

bool ApplyWindowLanguage(QCoreApplication& app, WindowLanguage language,
                         const QString& programFolder) {
    // Removing first means repeated calls never stack translators or filters.
    removeTranslators(app);
    if (language == WindowLanguage::English) {
        auto translator = std::make_unique<QTranslator>();
        // programFolder is joined to "translations" with no separator, so it must end with one. If
        // loading fails, the unique_ptr frees the translator and the Russian setup below runs.
        if (translator->load(QStringLiteral("zorvanta_en"), programFolder + "translations")) {
            gEnglish = translator.release();
            QCoreApplication::installTranslator(gEnglish);
            gFilter = new TranslateOnShow;
            app.installEventFilter(gFilter);
            gLanguage = WindowLanguage::English;
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
            setLocaleDecimalSeparator('.');
            return true;
        }
    }
    gLanguage = WindowLanguage::Russian;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setLocaleDecimalSeparator(',');
    InstallQtTranslations(app, programFolder.toUtf8().constData());
    // Returns false only when English was asked for and the Russian fallback was taken.
    return language == WindowLanguage::Russian;
}

void RemoveWindowLanguage(QCoreApplication& app) {
    removeTranslators(app);
    // The locale and decimal separator set by ApplyWindowLanguage stay as they were.
    gLanguage = WindowLanguage::Russian;
}

WindowLanguage CurrentWindowLanguage() {
    return gLanguage;
}

QString TranslateText(const QString& russian) {
    if (!gEnglish) return russian;
    return translateCore(russian);
}

void TranslateWidgetTree(QWidget* root) {
    if (!gEnglish || !root) return;
    translateWidget(root);
    // findChildren is recursive, so every descendant is translated, not just direct children.
    for (QWidget* w : root->findChildren<QWidget*>()) translateWidget(w);
}

QWidget* MakeLanguageChoice(QWidget* parent, const std::string& settingsFile) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each name in its own language, so an operator who reads only one finds it.
    auto* label = new QLabel(QStringLiteral("Язык окна / Window language:"), row);
    auto* combo = new QComboBox(row);
    combo->setObjectName(QStringLiteral("cmbLanguage"));
    combo->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    combo->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // Index 1 is English, as added above.
    combo->setCurrentIndex(CurrentWindowLanguage() == WindowLanguage::English ? 1 : 0);
    auto* note = new QLabel(row);
    note->setObjectName(QStringLiteral("lbLanguageNote"));
    layout->addWidget(label);
    layout->addWidget(combo);
    layout->addWidget(note, 1);
    // activated fires only on the user's choice, so the setCurrentIndex above never stores
    // anything. The window's language is not changed here, only the setting and the note.
    QObject::connect(combo, &QComboBox::activated, row, [combo, note, settingsFile](int) {
        const auto chosen = combo->currentData().toString() == QStringLiteral("en")
                                ? WindowLanguage::English
                                : WindowLanguage::Russian;
        if (const auto error = StoreWindowLanguage(settingsFile, chosen)) {
            note->setText(TranslateText("Выбор не сохранен: ") + QString::fromStdString(*error));
            return;
        }
        // The note is cleared when the stored choice already matches the running language.
        note->setText(chosen == CurrentWindowLanguage()
                          ? QString()
                          : QStringLiteral("Со следующего запуска / From the next start"));
    });
    return row;
}

}  // namespace zorvanta
