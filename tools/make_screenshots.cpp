// Pictures of the manuals, made from the program itself at build time:
//   make_screenshots PROGDIR OUTDIR
// The real main window runs offscreen (the caller sets QT_QPA_PLATFORM with a
// fixed screen) in a private program folder holding only the model program
// and the reference tables: the built-in compact model, the same answer on
// every machine, no model files and no network needed. The primer's figures
// (the solar cycle, one path's MUF through a day) come from the same code.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <cstdio>

#include "forecast/soundings.h"
#include "geometry/number_text.h"
#include "model/solar_cycle.h"
#include "planner/path_planner.h"
#include "shell/band_planner_panel.h"
#include "shell/coverage_overlay.h"
#include "shell/dx_panel.h"
#include "shell/main_window.h"
#include "shell/nomogram_widget.h"
#include "shell/qt_translations.h"
#include "shell/recommendations_panel.h"
#include "shell/results_panel.h"
#include "shell/space_weather_panel.h"
#include "shell/station_panel.h"
#include "shell/user_dialogs.h"
#include "shell/world_map_widget.h"

using namespace zorvanta;

namespace {

// A forecast date of the pictures: fixed, so a rebuild draws the same screens.
constexpr int kYear = 2026, kMonth = 12, kDay = 12;

// Records what the window would show in a message box instead of blocking.
class QuietDialogs final : public UserDialogs {
  public:
    QStringList messages;
    void show(MessageKind, std::string_view text) override {
        messages << QString::fromUtf8(text.data(), text.size());
    }
    bool confirmClose(QWidget*) override { return true; }
    void message(QWidget*, MessageKind, const QString&, const QString& text) override {
        messages << text;
    }
    void beep() override {}
};

QString outDir;
int failures = 0;

void settle(int ms = 50) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget* w, const QString& name) {
    settle();
    const QString path = outDir + "/" + name + ".png";
    if (!w || !w->grab().save(path)) {
        std::fprintf(stderr, "make_screenshots: cannot save %s\n", qPrintable(path));
        ++failures;
    }
}

// Waits for a signal with a deadline; false when it did not come.
template <typename Sender, typename Signal>
bool waitFor(Sender* sender, Signal signal, int timeoutMs) {
    QEventLoop loop;
    bool came = false;
    auto c = QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return came;
}

// The day planner follows the forecast on a worker: its plan may already be
// there, or still on its way.
void waitForPlan(MainWindow& w) {
    QElapsedTimer clock;
    clock.start();
    while (!w.bandPlanner().grid()->plan() && clock.elapsed() < 20000) settle(20);
}

void setCorrespondent(StationPanel& s, const char* latG, const char* latM, const char* lonG,
                      const char* lonM) {
    s.edit("Lat1grad")->setText(latG);
    s.edit("Lat1min")->setText(latM);
    s.edit("Long1grad")->setText(lonG);
    s.edit("Long1min")->setText(lonM);
}

void windowPictures(const QString& progDir) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QDir().mkpath(folder + "DATA");
    QFile::copy(progDir + "/dbPrognoz.sqlite", folder + "dbPrognoz.sqlite");
    QFile::copy(progDir + "/DATA/tarvex", folder + "DATA/tarvex");
    for (const QString& lib : QDir(progDir).entryList({"*.so"}, QDir::Files))
        QFile::copy(progDir + "/" + lib, folder + lib);

    ShellPaths paths;
    paths.progDir = folder.toStdString();
    paths.settingsFile = (folder + "zorvanta.INI").toStdString();  // absent: the defaults
    paths.internetProbe = [] { return false; };
    paths.pdfViewerProbe = [] { return false; };
    QuietDialogs dialogs;
    MainWindow w(paths, dialogs);
    w.show();
    settle(200);
    StationPanel& s = w.stationPanel();
    ResultsPanel& r = w.resultsPanel();
    s.edit("Call")->setText("UA3AAA");
    s.dateEdit()->setDate(QDate(kYear, kMonth, kDay));
    w.mapPanel().TerminClickAt(kYear, kMonth, kDay, 10.0);

    // The short path of the defaults, on 40 m.
    s.combo("FrabVal")->setEditText("7.0");
    w.runForecast();
    w.waitForForecast();
    waitForPlan(w);
    w.UTTimer();
    w.dock("Результаты расчета")->raise();
    save(&w, "window");
    save(w.dock("Характеристики аппаратуры ")->widget(), "input_form");
    save(r.operGroup(), "muf_short");
    save(r.availabilityGroup(), "availability_short");
    save(r.procentGroup(), "snr_chart");
    save(r.veroyatnostView()->parentWidget(), "reliability_chart");
    save(w.statusBar(), "status_bar");
    w.dock("Рекомендации")->raise();
    // The table's head and the first half of the day: its colours, not all 25 rows.
    QTableView* table = w.recommendationsPanel().table();
    settle();
    int tableHeight = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < std::min(13, table->model()->rowCount()); ++row)
        tableHeight += table->rowHeight(row);
    if (!table->grab(QRect(0, 0, table->width(), std::min(table->height(), tableHeight)))
             .save(outDir + "/results_table.png"))
        ++failures;
    // The recommendation's text only, not the empty field below it.
    QTextEdit* rekom = w.recommendationsPanel().rekom();
    settle();
    const int textHeight = int(rekom->document()->size().height()) + 2 * rekom->frameWidth() + 4;
    if (!rekom->grab(QRect(0, 0, rekom->width(), std::min(rekom->height(), textHeight)))
             .save(outDir + "/recommendation.png"))
        ++failures;
    w.dock("Данные ИРИ")->raise();
    save(w.memo1(), "model_report");

    // Today's correction: a disturbed day at the Moscow station, foF2 some
    // 15 % below the model's at Rz12 = 40, opened from a CSV file as the
    // operator would; the forecast day is "today" for the soundings' clock.
    {
        const DateTime now = EncodeDate(kYear, kMonth, kDay) + 14.25 / 24;
        w.todaysSoundings().setClock([now] { return now; });
        InProcessIonosphere model(folder.toStdString() + "DATA");
        std::vector<Sounding> day;
        for (int k = 0; k < 24; ++k) {
            const DateTime t = EncodeDate(kYear, kMonth, kDay) + (14 - 23 + k) / 24.0;
            const DateTime date = std::floor(t + 1e-9);
            const CivilDate c = DecodeDate(date);
            const int hour = static_cast<int>(std::lround((t - date) * 24)) % 24;
            InProcessIonosphere::Hours h;
            char dd[4];
            std::snprintf(dd, sizeof dd, "%02d", c.day);
            model.hours({55.75, 37.62, static_cast<std::uint16_t>(c.year),
                         static_cast<std::uint16_t>(c.month), dd, false, "40"},
                        hour, hour, h);
            const TIonoHour& v = h.table[static_cast<size_t>(hour)];
            day.push_back({date + hour / 24.0, 0.85 * v.foF2, v.M3000F2});
        }
        const std::string csv = folder.toStdString() + "today.csv";
        if (SaveSoundingFile(csv, {"Москва", 55.75, 37.62}, day) ||
            w.todaysSoundings().openFile(csv))
            ++failures;
        w.dock("Результаты расчета")->raise();
        r.cbTekDan()->setChecked(true);  // a forecast stands: it runs again
        w.waitForForecast();
        waitFor(&w.bandPlanner(), &BandPlannerPanel::planned, 20000);
        save(r.operGroup(), "muf_today");
        std::fprintf(stderr, "make_screenshots: %s\n", qPrintable(w.statusPanel(0)->text()));
        r.cbTekDan()->setChecked(false);
        w.waitForForecast();
        waitFor(&w.bandPlanner(), &BandPlannerPanel::planned, 20000);
    }

    // The long path: Moscow to Sydney on 20 m, with 1 kW.
    setCorrespondent(s, "-33", "52", "151", "12");
    s.edit("PowePrd")->setText("1");
    s.combo("FrabVal")->setEditText("14");
    w.runForecast();
    w.waitForForecast();
    waitForPlan(w);
    w.dock("Обзор диапазонов")->raise();
    save(&w.bandPlanner(), "band_planner");
    w.dock("Результаты расчета")->raise();
    save(r.operGroup(), "muf_long");
    save(r.availabilityGroup(), "availability_long");
    save(w.mapPanel().view(), "map_path");
    // Space weather from files of the service's layout, read as a cycle
    // reads them: no network at build time.
    {
        const QString tmp = folder + "Tmp/";
        QDir().mkpath(tmp);
        auto put = [&tmp](const char* name, const QByteArray& bytes) {
            QFile f(tmp + name);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) ++failures;
        };
        put("DSD.txt", ":Product: Daily Solar Data\n2026 12 11  148    112      2\n");
        QByteArray ak;
        for (int i = 1; i <= 36; ++i) ak += "# header\n";
        // Ap in columns 28-30, the K values in 35-36, 41-42 … 77-78.
        QByteArray line =
            QByteArray("Planetary(estimated Ap)").leftJustified(27, ' ') + "  9" + "    ";
        for (const char* k : {" 2", " 3", " 2", "-1", "-1", "-1", "-1", "-1"})
            line += QByteArray(k) + "    ";
        put("AK.txt", ak + line + "\n");
        put("storm-corrections-today.txt", "# corrections\n   9  15\n");
        w.spaceWeather().clock = [] {
            return CycleClock{{kYear, kMonth, kDay, 10, 20}, {kYear, kMonth, kDay, 10, 20}};
        };
        w.spaceWeather().ShowIndexFilesInTmp();
        settle(100);
        save(r.stateGroup, "space_weather");
    }
    w.dock("Справочники")->raise();
    save(w.nomogram(), "nomogram");

    // The prefix search moves the correspondent.
    s.edit("Prefix")->setText("VK2");
    save(s.edit("Prefix")->parentWidget(), "prefix_search");
    save(&w.mapPanel(), "map_prefix");

    // The coverage map of 20 m at 12 UT from the own station.
    CoverageOverlay& coverage = w.coverage();
    coverage.hour()->setValue(12);
    coverage.enabled()->setChecked(true);
    bool done = waitFor(&coverage, &CoverageOverlay::finished, 120000);
    while (done && coverage.running())
        done = waitFor(&coverage, &CoverageOverlay::finished, 120000);
    if (!done) {
        std::fprintf(stderr, "make_screenshots: the coverage map did not finish\n");
        ++failures;
    }
    save(&w.mapPanel(), "coverage_map");
    coverage.enabled()->setChecked(false);
    settle();

    // "DX сейчас" at 12 UT: the list and its countries on the map.
    DxPanel& dx = w.dxPanel();
    w.dock("DX сейчас")->raise();
    dx.hour()->setValue(12);
    dx.mapMarks()->setChecked(true);
    done = waitFor(&dx, &DxPanel::listed, 120000);
    while (done && dx.running()) done = waitFor(&dx, &DxPanel::listed, 120000);
    if (!done || !dx.list()) {
        std::fprintf(stderr, "make_screenshots: the DX list did not finish\n");
        ++failures;
    }
    w.mapPanel().TerminClickAt(kYear, kMonth, kDay, 12.0);
    save(&dx, "dx_now");
    save(&w.mapPanel(), "dx_map");
    dx.mapMarks()->setChecked(false);
    settle();
    // A message box on the way means the pictures show a refusal, not a forecast.
    if (!dialogs.messages.isEmpty()) {
        std::fprintf(stderr, "make_screenshots: the window said: %s\n",
                     qPrintable(dialogs.messages.join(" | ")));
        ++failures;
    }
}

QChartView* chartView(QChart* chart) {
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->resize(760, 380);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return view;
}

QValueAxis* axis(QChart* chart, Qt::Alignment side, const QString& title, double lo, double hi,
                 int ticks) {
    auto* a = new QValueAxis;
    a->setTitleText(title);
    a->setRange(lo, hi);
    a->setTickCount(ticks);
    a->setLabelFormat("%g");
    chart->addAxis(a, side);
    return a;
}

void solarCycleFigure() {
    auto* chart = new QChart;
    chart->setTitle("Сглаженное число солнечных пятен Rz12 (встроенная модель цикла)");
    auto* line = new QLineSeries;
    line->setName("Rz12");
    line->setPen(QPen(QColor(200, 120, 0), 2));
    double peak = 0;
    for (int year = 1958; year <= 2040; ++year)
        for (int month = 1; month <= 12; ++month) {
            const double rz = model::BuiltinRz12(year, month);
            peak = std::max(peak, rz);
            line->append(year + (month - 0.5) / 12.0, rz);
        }
    chart->addSeries(line);
    auto* x = axis(chart, Qt::AlignBottom, "год", 1950, 2040, 10);
    auto* y = axis(chart, Qt::AlignLeft, "Rz12", 0, std::ceil(peak / 50) * 50, 6);
    line->attachAxis(x);
    line->attachAxis(y);
    chart->legend()->hide();
    std::unique_ptr<QChartView> view(chartView(chart));
    save(view.get(), "solar_cycle");
}

void mufDayFigure(const QString& progDir) {
    QTemporaryDir noModelFiles;  // the built-in compact model, as on a fresh machine
    PathPlanner planner(noModelFiles.path().toStdString(),
                        (progDir + "/dbPrognoz.sqlite").toStdString());
    auto* chart = new QChart;
    double top = 0;
    const struct {
        double rz;
        const char* name;
        QColor colour;
    } levels[] = {{10, "низкая активность, Rz12 = 10", QColor(40, 90, 200)},
                  {150, "высокая активность, Rz12 = 150", QColor(200, 40, 40)}};
    std::vector<QLineSeries*> lines;
    for (const auto& level : levels) {
        PathRequest q;
        q.txLatDeg = 55.75, q.txLonDeg = 37.62;  // Moscow
        q.rxLatDeg = 48.86, q.rxLonDeg = 2.35;   // Paris
        q.year = kYear, q.month = 3, q.day = 15;
        q.frequenciesMHz = {14};
        q.handRz12 = level.rz;
        const PathPlan plan = planner.plan(q);
        chart->setTitle(QString("МПЧ трассы Москва — Париж (%1 км), 15 марта, по часам UT")
                            .arg(std::lround(plan.distanceKm)));
        auto* line = new QLineSeries;
        line->setName(level.name);
        line->setPen(QPen(level.colour, 2));
        for (int h = 0; h <= 24; ++h) {
            line->append(h, plan.muf[h]);
            top = std::max(top, plan.muf[h]);
        }
        chart->addSeries(line);
        lines.push_back(line);
    }
    auto* x = axis(chart, Qt::AlignBottom, "время UT, ч", 0, 24, 13);
    auto* y = axis(chart, Qt::AlignLeft, "МПЧ, МГц", 0, std::ceil(top / 5) * 5, 7);
    for (QLineSeries* line : lines) {
        line->attachAxis(x);
        line->attachAxis(y);
    }
    std::unique_ptr<QChartView> view(chartView(chart));
    save(view.get(), "muf_day");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_screenshots PROGDIR OUTDIR\n");
        return 2;
    }
    const QString progDir = QString::fromLocal8Bit(argv[1]);
    outDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);
    QApplication::setApplicationName("Zorvanta");
    // The pictures show what the operator sees: the Russian locale of the
    // program, numbers with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setLocaleDecimalSeparator(',');
    InstallQtTranslations(app, argv[1]);
    try {
        windowPictures(progDir);
        solarCycleFigure();
        mufDayFigure(progDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_screenshots: %s\n", e.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
