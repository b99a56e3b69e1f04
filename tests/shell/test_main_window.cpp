#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>
#include <memory>

#include <QSpinBox>
#include "forecast/forecast_engine.h"
#include "forecast/soundings.h"
#include "geometry/date_time.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "linkbudget/evaluation.h"
#include "map/terminator.h"
#include "planner/inprocess_ionosphere.h"
#include "shell/band_planner_panel.h"
#include "shell/chart_binding.h"
#include "shell/coverage_overlay.h"
#include "shell/dx_panel.h"
#include "shell/ini_file.h"
#include "shell/ionogram_view.h"
#include "shell/main_window.h"
#include "shell/nomogram_widget.h"
#include "shell/qt_translations.h"
#include "shell/recommendations_panel.h"
#include "shell/results_panel.h"
#include "shell/space_weather_panel.h"
#include "shell/splash_screen.h"
#include "shell/station_input.h"
#include "shell/station_panel.h"
#include "shell/user_dialogs.h"
#include "shell/window_language.h"
#include "shell/world_map_widget.h"
#include "spaceweather/ionogram_names.h"

using namespace zorvanta;

namespace {

// Answers the window's questions and records what it shows.
class FakeDialogs final : public UserDialogs {
  public:
    int beeps = 0;
    bool answerOk = true;
    int questions = 0;
    QStringList messages;
    std::function<void()> onMessage;  // runs while a message is up
    void show(MessageKind, std::string_view text) override {
        messages << QString::fromUtf8(text.data(), text.size());
        if (onMessage) onMessage();
    }
    bool confirmClose(QWidget*) override {
        ++questions;
        return answerOk;
    }
    void message(QWidget*, MessageKind, const QString&, const QString& text) override {
        messages << text;
    }
    void beep() override { ++beeps; }
};

// A pointer move as the window system reports it (QTest::mouseMove moves the
// cursor, which an offscreen platform does not track).
void pointerOver(QWidget* w, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// The same with the left button held.
void dragOver(QWidget* w, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Points of a line series, or of the upper line of an area series.
// A loopback port nobody listens on: bound once to learn a free number, then released.
QString closedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(fd);
    return QString::number(ntohs(a.sin_port));
}

qsizetype pointCount(QAbstractSeries* series) {
    if (auto* area = qobject_cast<QAreaSeries*>(series))
        return area->upperSeries() ? area->upperSeries()->count() : 0;
    if (auto* xy = qobject_cast<QXYSeries*>(series)) return xy->count();
    return 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Texts of what the operator sees in the window that are still Russian:
// buttons, check boxes, radio buttons, tabs, group and dock titles, labels.
QStringList russianTexts(QWidget& window) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    auto check = [&](const QString& what, const QString& text) {
        if (text.contains(cyrillic)) found << what + ": " + text;
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check("button", b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) check("group", g->title());
        if (auto* d = qobject_cast<QDockWidget*>(w)) check("dock", d->windowTitle());
        if (auto* l = qobject_cast<QLabel*>(w)) check("label", l->text());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) check("tab", t->tabText(i));
    }
    found.removeDuplicates();
    return found;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString progDir() const { return dir_.path() + "/"; }
    // Stops every timer of the window, so that a test that waits in the
    // event loop (for a cycle's end, for a time to pass) is never raced by
    // the connectivity check, the first cycle, the schedule or the clock;
    // a test drives what it needs by calling the handlers itself.
    static void holdTimers(MainWindow& w) {
        for (const char* name :
             {"UT", "TimerTekSost", "TimerNext", "TimerInet", "TimTermin", "Timer1"})
            w.timer(name).stop();
    }
    QString ini() const { return dir_.path() + "/zorvanta.INI"; }
    // Saves the results and recommendations panels when ZORVANTA_SCREENSHOTS names a folder.
    void saveShot(MainWindow& w, const QString& name) {
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (out.isEmpty()) return;
        QCoreApplication::processEvents();
        w.dock("Результаты расчета")->raise();
        QCoreApplication::processEvents();
        w.grab().save(out + "/" + name + "_results.png");
        w.dock("Рекомендации")->raise();
        QCoreApplication::processEvents();
        w.grab().save(out + "/" + name + "_recommendations.png");
    }
    // No test reaches the real Internet: the connectivity probe says "offline"
    // unless a test points the downloads at its own loopback servers.
    ShellPaths paths() const {
        ShellPaths p;
        p.progDir = progDir().toStdString();
        p.settingsFile = ini().toStdString();
        p.internetProbe = [] { return false; };
        return p;
    }
    // The loopback FTP and HTTP servers over the folder `www`, and a
    // settings file that sends every download of the cycle to them.
    void startLoopbackServers(QProcess& servers, const QString& www, QString& web) {
        servers.start(
            "/usr/bin/python3",
            {QString(ZORVANTA_SOURCE_DIR) + "/tests/spaceweather/loopback_servers.py", www});
        QVERIFY(servers.waitForReadyRead(10000));
        const QStringList ports = QString(servers.readLine()).split(' ');
        QVERIFY(ports.size() >= 4);
        web = "http://127.0.0.1:" + ports[1];
        writeIni(("[Inet]\r\nFtpHost=127.0.0.1\r\nFtpPort=" + ports[3].trimmed() +
                  "\r\nWebBase=" + web + "/text/\r\nIonosondeServer=" + web +
                  "\r\nTroitskServer=" + web + "\r\nPragueServer=" + web + "\r\n")
                     .toUtf8());
    }

    void writeIni(const QByteArray& utf8) {
        IniFile::FromText(utf8.toStdString()).Save(ini().toStdString());
    }

  private slots:
    void init() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        QFile::copy(QString(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite", progDir() + "dbPrognoz.sqlite");
        // The real model program, with only its built-in ionosphere: the
        // same answer on every machine.
        QDir().mkpath(progDir() + "DATA");
        QFile::copy(QString(ZORVANTA_PROGDIR) + "DATA/tarvex", progDir() + "DATA/tarvex");
        // The libraries the model may need lie one folder up, as in the
        // program folder (which ones depends on the build type).
        for (const QString& lib : QDir(ZORVANTA_PROGDIR).entryList({"*.so"}, QDir::Files))
            QFile::copy(QString(ZORVANTA_PROGDIR) + lib, progDir() + lib);
    }

    void defaultsWithoutSettingsFile() {
        FakeDialogs dialogs;
        QElapsedTimer started;
        started.start();
        MainWindow w(paths(), dialogs);
        w.show();
        QCoreApplication::processEvents();
        qInfo("window built and shown in %lld ms", static_cast<long long>(started.elapsed()));
        QCOMPARE(w.windowTitle(), QString::fromUtf8(kWindowCaption));
        QCOMPARE(w.geometry(), QRect(269, 83, 1259, 906));
        StationPanel& s = w.stationPanel();
        QCOMPARE(s.edit("Lat2grad")->text(), QString("55"));
        QCOMPARE(s.edit("Lat2min")->text(), QString("32"));
        QCOMPARE(s.edit("Long1min")->text(), QString("54"));
        QCOMPARE(s.edit("PowePrd")->text(), QString("0.1"));
        QCOMPARE(s.combo("AntennaPRD")->currentText(), QString("T2FD 2х13"));
        QCOMPARE(s.combo("AntennaPRM")->currentText(), QString("T2FD 2х13"));
        // The gain shown is that antenna's own, the 0 dB choosing it gives
        // (it used to start at 2 dB and drop to 0 when T2FD was chosen again).
        QCOMPARE(s.edit("Gprd")->text(), QString("0"));
        QCOMPARE(s.edit("Gprm")->text(), QString("0"));
        s.combo("AntennaPRD")->activated(0);
        s.combo("AntennaPRM")->activated(0);
        QCOMPARE(s.edit("Gprd")->text(), QString("0"));
        QCOMPARE(s.edit("Gprm")->text(), QString("0"));
        // The default path's bearings, 126.02° and 312.71° (worked
        // separately), stand in their fields before any forecast.
        QCOMPARE(s.edit("AzimutTx")->text(), QString("126"));
        QCOMPARE(s.edit("AzimutRx")->text(), QString("313"));
        QCOMPARE(s.combo("cmbModulation")->currentText(), QString("Телеграф (CW)"));
        QCOMPARE(s.combo("cmbMestoPRM")->currentText(), QString("Индустриальный район"));
        QCOMPARE(s.combo("FrabVal")->currentText(), QString("3.5"));
        // The class shown and its bandwidth and ratio agree on a first start.
        QCOMPARE(s.edit("PolosaPropusk")->text(), QString("150"));
        QCOMPARE(s.edit("TreburmSign_Schum")->text(), QString("20"));
        QCOMPARE(s.edit("NadevnSw")->text(), QString("0.8"));
        QVERIFY(s.rbIRI()->isChecked());
        QVERIFY(!s.edit("iriRz12")->isVisibleTo(&s));
        QCOMPARE(s.dateEdit()->date(), QDateTime::currentDateTimeUtc().date());
        // The level of the site the list shows is in effect from the start.
        QCOMPARE(s.UrovPomeh(), -140.42);
        QCOMPARE(s.edit("edtIndustrial")->text(), QString("-140.42"));
        QVERIFY(w.databaseOpen());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(QDir(progDir() + "Tmp").exists());
        // Docks: the left group, the map above the form.
        for (const char* title :
             {"Результаты расчета", "Данные ИРИ", "Зонд ИПГ", "Зонд Измиран", "Зонд Италия",
              "Зонд Прага", "Рекомендации", "Справочники", "О программе", "Выбор корреспондента",
              "Характеристики аппаратуры "})
            QVERIFY2(w.dock(QString::fromUtf8(title)), title);
        QCOMPARE(w.statusPanel(0)->text(), QString("Выполняемые действия"));
        // The start-up check found no connection (the tests' probe is offline).
        QVERIFY(!w.statusPanel(2)->isVisibleTo(&w));
        QVERIFY(w.statusPanel(3)->isVisibleTo(&w));
        QCOMPARE(w.statusPanel(3)->text(), QString("Интернет отключен!"));
        QCOMPARE(w.hourProgress()->maximum(), 23);
    }

    void timersOfTheWindow() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        const struct {
            const char* name;
            int ms;
            bool running;
        } timers[] = {{"UT", 1000, true},          {"TimerTekSost", 5000, true},
                      {"TimerNext", 30000, true},  {"TimerInet", 1000, true},
                      {"TimTermin", 600000, true}, {"Timer1", 2000, false}};
        for (const auto& t : timers) {
            QCOMPARE(w.timer(t.name).interval(), t.ms);
            QCOMPARE(w.timer(t.name).isActive(), t.running);
        }
    }

    void confirmedCloseWritesAllKeysInOrder() {
        FakeDialogs dialogs;
        {
            MainWindow w(paths(), dialogs);
            w.show();
            QVERIFY(w.close());
        }
        QCOMPARE(dialogs.questions, 1);
        const QByteArray bytes = readAll(ini());
        QVERIFY(!bytes.isEmpty());
        // Windows-1251: "х" of "T2FD 2х13" is the single byte F5.
        QVERIFY(
            bytes.contains("AntennaPRD=T2FD 2\xF5"
                           "13"));
        const QString text = QString::fromStdString(Cp1251ToUtf8(bytes.toStdString()));
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        const QStringList expected = {"[SaveDat]",
                                      "PrdName=",
                                      "PrdShirGr=55",
                                      "PrdShirMin=32",
                                      "PrdDolgGr=37",
                                      "PrdDolgMin=35",
                                      "PowePrd=0.1",
                                      "AntennaPRD=T2FD 2х13",
                                      "Gprd=0",  // T2FD's own gain
                                      "ModulationName=Телеграф (CW)",
                                      "PolosaPropusk=150",
                                      "FrabVal=3.5",
                                      "TreburmSign_Schum=20",
                                      "NadevnSw=0.8",
                                      "Eprm=0.5",
                                      "Rwhod=50",
                                      "AntennaPRM=T2FD 2х13",
                                      "Gprm=0",
                                      "cmbMestoPRM=1",
                                      "edtIndustrial=-140.42",
                                      "STRK=",
                                      "PrmShirGr=51",
                                      "PrmShirMin=28",
                                      "PrmDolgGr=45",
                                      "PrmDolgMin=54",
                                      "[Form]"};
        QCOMPARE(lines.mid(0, expected.size()), expected);
        QCOMPARE(lines.size(), expected.size() + 6);
        QVERIFY(lines[26].startsWith("Top="));
        QVERIFY(lines[27].startsWith("Left="));
        QVERIFY(lines[28].startsWith("Height="));
        QVERIFY(lines[29].startsWith("Width="));
        QCOMPARE(lines[30], QString("Maximized=0"));
        QVERIFY(lines[31].startsWith("DockState="));
    }

    // On whatever screen the test platform gives (1600×1000 and 1280×800 in
    // the suite) the window lies inside it, "Рассчитать" is in sight without
    // scrolling, and stored places that no screen holds are ignored.
    // A document that is there but that nothing opens is reported as such;
    // "О программе" shows how far the index files reach, from their content.
    void documentsAndAbout() {
        QDir().mkpath(progDir() + "DOC");
        QFile pdf(progDir() + "DOC/Sun.pdf");
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        QFile ig(progDir() + "DATA/ig_rz.dat");
        QVERIFY(ig.open(QIODevice::WriteOnly));
        QByteArray text = "1,15,2022,\n1,2020,12,2021,\n";
        for (int i = 0; i < 52; ++i) text += "50.0,";
        ig.write(text + "\n");
        ig.close();
        QFile apf(progDir() + "DATA/apf107.dat");
        QVERIFY(apf.open(QIODevice::WriteOnly));
        apf.write(
            " 26 12 10  5  6  3  2  4  3  2  4  4 150.2148.7150.1\n"
            " 26 12 11  5  6  3  2  4  3  2  4  4 150.2148.7150.1\n");
        apf.close();
        FakeDialogs dialogs;
        ShellPaths p = paths();
        p.pdfViewerProbe = [] { return false; };
        MainWindow w(p, dialogs);
        w.show();
        w.openDocument("Sun.pdf", "Сообщение 0F46C5D1: \n\rНе найден файл документации.");
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].startsWith(
                     "Не найдена программа для просмотра PDF: " + progDir() + "DOC/Sun.pdf"),
                 qPrintable(dialogs.messages[0]));
        w.dock("О программе")->raise();
        QCoreApplication::processEvents();
        const QString about = w.label("lbRz12_APF")->text();
        QVERIFY2(about.contains("Индексы ig_rz.dat: по 12.2021"), qPrintable(about));
        QVERIFY2(about.contains("Поток F10.7 apf107.dat: по 11.12.2026"), qPrintable(about));
        // The files are dated by the last month both cover (the index file
        // ends first), not by when they were copied.
        QVERIFY2(about.contains("Файлы ig_rz.dat и apf107.dat: данные по 12.2021"),
                 qPrintable(about));
        QVERIFY2(!about.contains("Дата создания"), qPrintable(about));
        // The panel names the project's version.
        bool versionShown = false;
        for (const QLabel* l : w.dock("О программе")->findChildren<QLabel*>())
            versionShown |= l->text() == "Версия " PROJECT_VERSION_TEXT;
        QVERIFY(versionShown);
    }

    // A picture that arrives while its tab is hidden fills its panel once
    // the tab is raised, proportions kept, never enlarged.
    void ionogramFitsItsPanelWhenRaised() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        auto* view = qobject_cast<IonogramView*>(w.picture(0));
        QVERIFY(view);
        QVERIFY(!view->isVisible());  // the window is not shown yet
        QPixmap big(2000, 1500);
        big.fill(Qt::darkGreen);
        view->setPicture(big);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.dock("Зонд ИПГ")->raise();
        QCoreApplication::processEvents();
        QVERIFY(view->contentsRect().width() > 300);
        QVERIFY(view->isVisible());
        const QSize shown = view->pixmap().size(), room = view->contentsRect().size();
        QVERIFY2(shown.width() == room.width() || shown.height() == room.height(),
                 qPrintable(QString("%1x%2 in %3x%4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(qAbs(shown.width() * 3 - shown.height() * 4) <= 4);  // 4:3 kept
        QCOMPARE(view->picture().size(), QSize(2000, 1500));         // the whole picture kept
        QPixmap small(120, 90);
        small.fill(Qt::red);
        view->setPicture(small);
        QCOMPARE(view->pixmap().size(), QSize(120, 90));  // never blown up
    }

    // A time chart puts its points at their hours and leaves the gap between
    // two windows empty; the required line always lies inside the value
    // range; a given maximum is kept as it is; an empty chart says so.
    void chartsShowWhatTheyHold() {
        ChartView sn = MakeChartProcent1();
        sn.leftMin = 0;
        sn.leftMax = 20;
        // Window 1 from 02:30 to 05:00, window 2 from 14:00 to 16:12.
        const struct {
            double hour;
            int window;
            double snr;
        } points[] = {{2.5, 1, 5}, {3, 1, 6},   {4, 1, 7},   {5, 1, 6},
                      {14, 2, 9},  {15, 2, 10}, {16.2, 2, 8}};
        for (const auto& p : points) {
            sn.series[0].points.push_back({p.snr, "", false, 0, p.hour, p.window});
            sn.series[4].points.push_back({48, "", false, 0, p.hour, p.window});
        }
        QChart chart;
        BindChart(&chart, sn);
        QList<QPointF> drawn;
        int pieces = 0;
        for (QAbstractSeries* series : chart.series())
            if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                ++pieces;
                drawn += area->upperSeries()->points();
            }
        QCOMPARE(pieces, 2);  // one area per window: nothing drawn across the gap
        QCOMPARE(drawn.size(), 7);
        QCOMPARE(drawn.first().x(), 2.5);
        QCOMPARE(drawn.last().x(), 16.2);
        auto* y = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).first());
        auto* x = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).first());
        QVERIFY(x && y);
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(x->max(), 24.0);
        QVERIFY2(y->max() >= 48, qPrintable(QString::number(y->max())));  // "Задано" shows

        ChartView muf = MakeChartOper1();
        muf.leftAutomatic = false;
        muf.leftMax = 28;
        for (int h = 0; h <= 24; ++h)
            muf.series[0].points.push_back({20.0 + h % 5, std::to_string(h)});
        BindChart(&chart, muf);
        QCOMPARE(qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).first())->max(), 28.0);

        BindChart(&chart, MakeVeroyatnost());
        bool saysEmpty = false;
        for (QGraphicsItem* item : chart.childItems())
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                saysEmpty |= t->text() == "Нет данных для отображения";
        QVERIFY(saysEmpty);
        QVERIFY(chart.axes(Qt::Vertical).first()->titleText().isEmpty());
    }

    // The day planner fills after a forecast, is withdrawn when the required
    // ratio changes, and a click on a cell runs that band's forecast.
    void bandPlannerFollowsTheForecast() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        BandPlannerPanel& planner = w.bandPlanner();
        QSignalSpy planned(&planner, &BandPlannerPanel::planned);
        w.stationPanel().dateEdit()->setDate(QDate(2026, 12, 12));
        // The plan may come while the forecast is being shown or after it.
        const auto forecastAndPlan = [&] {
            w.runForecast();
            w.waitForForecast();
            QTRY_VERIFY_WITH_TIMEOUT(planner.grid()->plan().has_value(), 10000);
        };
        forecastAndPlan();
        const PathPlan first = *planner.grid()->plan();
        QCOMPARE(first.bands.size(), size_t(8));
        // At 00 UT on this 711 km winter path 3.6 MHz (80 m) is below the MUF.
        QVERIFY(first.bands[0].hours[0].usable);
        const double reliabilityBefore = first.bands[0].hours[0].reliability;

        // A changed requirement withdraws the plan until the next forecast:
        // it never shows other inputs than the panels beside it.
        w.resultsPanel().setFocus();
        w.stationPanel().edit("TreburmSign_Schum")->setText("60");
        QVERIFY(!planner.grid()->plan().has_value());
        QCOMPARE(planner.summary()->text(), QString(BandPlannerPanel::kAfterChange));
        forecastAndPlan();
        const double reliabilityAfter = planner.grid()->plan()->bands[0].hours[0].reliability;
        QVERIFY2(reliabilityAfter < reliabilityBefore,
                 qPrintable(QString("%1 -> %2").arg(reliabilityBefore).arg(reliabilityAfter)));
        w.stationPanel().edit("TreburmSign_Schum")->setText("20");
        forecastAndPlan();

        // A click on the 20 m cell at 12 UT: the working frequency becomes 14 and it runs.
        w.dock("Обзор диапазонов")->raise();
        QCoreApplication::processEvents();
        const QPoint at = planner.grid()->cellRect(3, 12).center();
        QTest::mouseClick(planner.grid(), Qt::LeftButton, {}, at);
        w.waitForForecast();
        QCOMPARE(w.stationPanel().combo("FrabVal")->currentText(), QString("14"));
        QVERIFY(w.resultsPanel().chartOper1()->series().size() > 0);
        QVERIFY(w.resultsPanel().operGroup()->title().contains("Долгосрочный радиопрогноз"));
        QVERIFY(planner.grid()->cellText(3, 12).contains("20 м (14 МГц), 12 UT"));
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (!out.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(planner.grid()->plan().has_value(), 10000);
            w.dock("Обзор диапазонов")->raise();
            QCoreApplication::processEvents();
            w.grab().save(out + "/band_planner.png");
        }
    }

    // "DX сейчас": every country at the hour; a new hour refreshes the list,
    // a click on a row makes that country the correspondent and runs the
    // forecast; the map's marks show the list.
    void dxListChoosesTheCorrespondent() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        holdTimers(w);  // the clock would move the hour
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.stationPanel().dateEdit()->setDate(QDate(2026, 12, 12));
        DxPanel& dx = w.dxPanel();
        QSignalSpy listed(&dx, &DxPanel::listed);
        w.dock("DX сейчас")->raise();
        dx.hour()->setValue(dx.hour()->value() == 12 ? 11 : 12);
        QVERIFY(!dx.followClock()->isChecked());  // an hour chosen by hand
        while (!dx.list() || dx.list()->hourUT != dx.hour()->value() || dx.running())
            QVERIFY(listed.wait(60000));
        QCOMPARE(dx.list()->entries.size(), size_t(346));

        // Another hour: the list follows.
        dx.hour()->setValue(3);
        QVERIFY(dx.running());
        while (dx.list()->hourUT != 3 || dx.running()) QVERIFY(listed.wait(60000));
        QCOMPARE(dx.summary()->text().left(5), QString("03 UT"));
        // The clock does not move a hand-chosen hour.
        dx.setCurrentHour(7);
        QCOMPARE(dx.hour()->value(), 3);
        // Sorted by the best reliability, the best first.
        const int rows = dx.table()->model()->rowCount();
        QCOMPARE(rows, 346);
        for (int r = 1; r < rows; ++r)
            QVERIFY(dx.entryAt(r - 1)->bestReliability() >= dx.entryAt(r)->bestReliability());
        // The filters: one continent; then only where 40 m meets the requirement.
        dx.continentFilter()->setCurrentIndex(dx.continentFilter()->findData(QString("OC")));
        QVERIFY(dx.table()->model()->rowCount() > 0);
        for (int r = 0; r < dx.table()->model()->rowCount(); ++r)
            QCOMPARE(dx.entryAt(r)->continent, std::string("OC"));
        dx.continentFilter()->setCurrentIndex(0);
        dx.bandFilter()->setCurrentIndex(dx.bandFilter()->findData(1));
        dx.meetsOnly()->setChecked(true);
        for (int r = 0; r < dx.table()->model()->rowCount(); ++r)
            QVERIFY(dx.entryAt(r)->bands[1].meets);
        dx.meetsOnly()->setChecked(false);
        dx.bandFilter()->setCurrentIndex(0);
        QCOMPARE(dx.table()->model()->rowCount(), 346);

        // The pointer over a row tells its numbers.
        const QString tip = dx.table()->model()->index(0, 0).data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains("80 м (3,6 МГц)") && tip.contains("км, азимут"), qPrintable(tip));

        // A click on Australia's row: its point becomes the correspondent and the forecast runs.
        int row = -1;
        for (int r = 0; r < rows; ++r)
            if (dx.entryAt(r)->prefix == "VK") row = r;
        QVERIFY(row >= 0);
        const DxEntry australia = *dx.entryAt(row);
        dx.table()->scrollTo(dx.table()->model()->index(row, 1));
        const QRect cell = dx.table()->visualRect(dx.table()->model()->index(row, 1));
        QTest::mouseClick(dx.table()->viewport(), Qt::LeftButton, {}, cell.center());
        w.waitForForecast();
        QCOMPARE(w.stationPanel().edit("State")->text(), QString("Австралия"));
        const auto rx = w.stationPanel().correspondent();
        QVERIFY(rx);
        QVERIFY(std::fabs(rx->y() - australia.latDeg) < 1.0 / 60 &&
                std::fabs(rx->x() - australia.lonDeg) < 1.0 / 60);
        QVERIFY(w.resultsPanel().operGroup()->title().contains("Долгосрочный радиопрогноз"));
        QVERIFY(w.stationPanel().edit("Dval")->text().toDouble() > 10000);

        // The map's marks: one per country with a path, the coverage map off.
        w.coverage().enabled()->setChecked(true);
        dx.mapMarks()->setChecked(true);
        QVERIFY(!w.coverage().enabled()->isChecked());
        QCOMPARE(w.mapPanel().view()->marks().size(), size_t(346));
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (!out.isEmpty()) {
            w.dock("DX сейчас")->raise();
            QCoreApplication::processEvents();
            w.grab().save(out + "/dx_now.png");
            w.mapPanel().TerminClickAt(2026, 12, 12, 3.0);
            w.mapPanel().grab().save(out + "/dx_map.png");
        }
        dx.mapMarks()->setChecked(false);
        QVERIFY(w.mapPanel().view()->marks().empty());

        // The long path: labelled on the map and in the list.
        w.stationPanel().longPath()->setChecked(true);
        QCOMPARE(w.mapPanel().view()->pathLabel(), QString("Длинный путь"));
        dx.refresh();
        while (dx.running() || !dx.list()->longPath) QVERIFY(listed.wait(60000));
        QVERIFY(dx.summary()->text().contains("длинный путь"));
        w.runForecast();
        w.waitForForecast();
        QVERIFY2(w.resultsPanel().header()->text().endsWith(" км, длинный путь"),
                 qPrintable(w.resultsPanel().header()->text()));
    }

    // The coverage map: computed off the window's thread with the status
    // bar's progress, restarted on a change, cleared when switched off.
    void coverageMapOverTheWorld() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.stationPanel().dateEdit()->setDate(QDate(2026, 12, 12));
        w.stationPanel().combo("FrabVal")->setEditText("14");
        CoverageOverlay& coverage = w.coverage();
        QSignalSpy finished(&coverage, &CoverageOverlay::finished);
        QSignalSpy progress(&coverage, &CoverageOverlay::progress);
        coverage.hour()->setValue(12);
        coverage.enabled()->setChecked(true);
        QVERIFY(coverage.running());
        // The window answers while the grid is computed.
        QCoreApplication::processEvents();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.last()[0].toBool(), true);
        QVERIFY(!progress.isEmpty());
        const auto grid = w.mapPanel().view()->coverage();
        QVERIFY(grid);
        QCOMPARE(grid->stepDeg, 2.0);
        QCOMPARE(grid->cells.size(), size_t(90 * 180));
        QCOMPARE(grid->hourUT, 12);
        int usable = 0;
        for (const CoverageCell& c : grid->cells) usable += c.link.usable;
        QVERIFY(usable > 0 && usable < int(grid->cells.size()));
        QCOMPARE(w.hourProgress()->value(), 0);  // the bar is free again
        // The legend names what the map shows; day and night are those of
        // the map's hour, whatever the clock says meanwhile.
        QVERIFY2(coverage.legend()->text().contains("14 МГц, 12 UT, 12.12.2026"),
                 qPrintable(coverage.legend()->text()));
        const SubsolarPoint noon = SubsolarPointAt(2026, 12, 12, 12.0);
        QVERIFY(qAbs(w.mapPanel().view()->subsolar()->lon - noon.lonDeg) < 0.01);
        w.mapPanel().TerminClickAt(2026, 12, 12, 3.0);
        QVERIFY(qAbs(w.mapPanel().view()->subsolar()->lon - noon.lonDeg) < 0.01);
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (!out.isEmpty()) w.mapPanel().grab().save(out + "/coverage_december_12ut.png");

        // A new hour cancels nothing visible: the newest run's grid ends on the map.
        coverage.hour()->setValue(0);
        coverage.hour()->setValue(3);
        QVERIFY(finished.wait(60000));
        while (coverage.running()) QVERIFY(finished.wait(60000));
        QCOMPARE(w.mapPanel().view()->coverage()->hourUT, 3);
        if (!out.isEmpty()) {
            // A December night and a June day, for the eye.
            coverage.hour()->setValue(22);
            while (!finished.wait(60000) || coverage.running()) {
            }
            w.mapPanel().grab().save(out + "/coverage_december_22ut.png");
            w.stationPanel().dateEdit()->setDate(QDate(2026, 6, 21));
            coverage.hour()->setValue(10);
            while (!finished.wait(60000) || coverage.running()) {
            }
            w.mapPanel().grab().save(out + "/coverage_june_10ut.png");
        }
        coverage.enabled()->setChecked(false);
        QVERIFY(!w.mapPanel().view()->coverage());
        // Off, the map's Sun is the clock's again.
        QVERIFY(qAbs(w.mapPanel().view()->subsolar()->lon -
                     SubsolarPointAt(2026, 12, 12, 3.0).lonDeg) < 0.01);
    }

    void windowFitsTheScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const struct {
            const char* form;
            bool defaultPlace;
        } stored[] = {
            {"", true},
            {"Top=2147483647\r\nLeft=2147483647\r\nHeight=2147483647\r\nWidth=2147483647\r\n",
             true},
            {"Top=-5000\r\nLeft=-99999999\r\nHeight=906\r\nWidth=1259\r\n", true},
            {"Top=10\r\nLeft=10\r\nHeight=3000\r\nWidth=4000\r\n", false},
            {"Top=700\r\nLeft=1500\r\nHeight=600\r\nWidth=800\r\n", false},
        };
        for (const auto& c : stored) {
            writeIni(QByteArray("[Form]\r\n") + c.form);
            FakeDialogs dialogs;
            MainWindow w(paths(), dialogs);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY2(screen.contains(w.frameGeometry()),
                     qPrintable(QString("%1: %2,%3 %4x%5 on %6x%7")
                                    .arg(c.form)
                                    .arg(w.frameGeometry().x())
                                    .arg(w.frameGeometry().y())
                                    .arg(w.frameGeometry().width())
                                    .arg(w.frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
            if (c.defaultPlace && screen.width() >= 1600)
                QCOMPARE(w.geometry(), QRect(269, 83, 1259, 906));
            QPushButton* button = w.stationPanel().forecastButton();
            QVERIFY(button->isVisible());
            QDockWidget* dock = w.dock("Характеристики аппаратуры ");
            const QRect inDock(button->mapTo(dock, QPoint(0, 0)), button->size());
            QVERIFY2(dock->rect().contains(inDock), c.form);
            QVERIFY(w.rect().contains(QRect(button->mapTo(&w, QPoint(0, 0)), button->size())));
        }
        // Maximised is stored and comes back.
        writeIni("[Form]\r\nMaximized=1\r\n");
        FakeDialogs dialogs;
        {
            MainWindow w(paths(), dialogs);
            w.show();
            QVERIFY(w.isMaximized());
            QVERIFY(w.close());
        }
        QVERIFY(readAll(ini()).contains("Maximized=1"));
    }

    // Enter in a field runs the forecast; the wheel over a list that has no
    // focus scrolls the form and leaves the list's choice alone.
    void wheelOverAnUnfocusedListChangesNothing() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QComboBox* site = w.stationPanel().siteCombo();
        const int before = site->currentIndex();
        const QPoint at = site->rect().center();
        for (int step : {-120, 120, -120}) {
            QWheelEvent wheel(at, site->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(site, &wheel);
        }
        QCOMPARE(site->currentIndex(), before);
        QCOMPARE(w.stationPanel().UrovPomeh(), -140.42);
        QDateEdit* date = w.stationPanel().dateEdit();
        const QDate day = date->date();
        QWheelEvent wheel(date->rect().center(), date->mapToGlobal(date->rect().center()), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(date, &wheel);
        QCOMPARE(date->date(), day);

        QTest::keyClick(w.stationPanel().edit("PowePrd"), Qt::Key_Return);
        w.waitForForecast();
        QVERIFY(w.recommendationsPanel().model()->rowCount() > 0);
    }

    // Tab captions of the left group are never shortened, and a closed dock
    // comes back from the window's menu of panels.
    void tabCaptionsWholeAndClosedDocksReturn() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool sawResults = false;
        for (QTabBar* bar : w.findChildren<QTabBar*>()) {
            QCOMPARE(bar->elideMode(), Qt::ElideNone);
            for (int i = 0; i < bar->count(); ++i)
                sawResults |= bar->tabText(i) == "Результаты расчета";
        }
        QVERIFY(sawResults);
        QDockWidget* recommendations = w.dock("Рекомендации");
        recommendations->close();
        QVERIFY(!recommendations->isVisible());
        std::unique_ptr<QMenu> menu(w.createPopupMenu());
        QAction* back = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Рекомендации") back = a;
        QVERIFY(back);
        back->trigger();
        QVERIFY(recommendations->isVisible());
    }

    void loadingAppliesValuesAndKeepsOthers() {
        writeIni(
            "[MAP]\r\nPatchMAP=c:\\old\\map.shp\r\n[SaveDat]\r\nPrdName=ua3aaa\r\nPowePrd=\r\n"
            "PrdShirGr=45\r\nPrdShirMin=10\r\ncmbMestoPRM=2\r\nSTRK=Россия\r\nUnknownKey=keep "
            "me\r\n"
            "[Form]\r\nTop=abc\r\nLeft=20\r\n[Other]\r\nx=1\r\n");
        FakeDialogs dialogs;
        {
            MainWindow w(paths(), dialogs);
            StationPanel& s = w.stationPanel();
            QCOMPARE(s.edit("PowePrd")->text(), QString("0.1"));  // empty value keeps the default
            QCOMPARE(s.edit("Call")->text(), QString("ua3aaa"));
            QVERIFY(qAbs(s.LatPrd() - 45.1667) < 1e-4);
            QCOMPARE(s.combo("cmbMestoPRM")->currentText(), QString("Жилой район"));
            QCOMPARE(s.edit("State")->text(), QString("Россия"));
            QCOMPARE(w.geometry().left(), 20);  // Top=abc ignored, loading went on
            QCOMPARE(w.geometry().top(), 83);
            QVERIFY(w.databaseOpen());
            QVERIFY(dialogs.messages.isEmpty());
            w.close();
        }
        const IniFile saved = IniFile::Load(ini().toStdString());
        QCOMPARE(QString::fromStdString(saved.read("SaveDat", "UnknownKey")), QString("keep me"));
        QCOMPARE(QString::fromStdString(saved.read("other", "X")), QString("1"));
        QCOMPARE(QString::fromStdString(saved.read("MAP", "PatchMAP")),
                 QString("c:\\old\\map.shp"));
        QCOMPARE(QString::fromStdString(saved.read("SaveDat", "STRK")), QString("Россия"));
    }

    void cancelWritesNothing() {
        FakeDialogs dialogs;
        dialogs.answerOk = false;
        MainWindow w(paths(), dialogs);
        w.show();
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(ini()));
        dialogs.answerOk = true;
        QVERIFY(w.close());
    }

    void unwritableSettingsStillClose() {
        FakeDialogs dialogs;
        ShellPaths p = paths();
        // A file where the settings folder would have to be created.
        QFile blocker(dir_.path() + "/not-a-folder");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        p.settingsFile = (dir_.path() + "/not-a-folder/zorvanta.INI").toStdString();
        MainWindow w(p, dialogs);
        w.show();
        QVERIFY(w.close());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].startsWith("Не удалось сохранить настройки программы."));
    }

    void missingDatabase() {
        QFile::remove(progDir() + "dbPrognoz.sqlite");
        writeIni("[SaveDat]\r\nPrdShirGr=60\r\n");
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].startsWith(
            "D0CCAE0C: Ошибка при подключении к базе ионосферных данных.\r\n"));
        QCOMPARE(w.stationPanel().edit("Lat2grad")->text(), QString("60"));  // fields still filled
        QVERIFY(!w.timer("TimerNext").isActive());
        QVERIFY(!w.databaseOpen());
        // No terminator at start-up, but its timer runs and draws it.
        QVERIFY(w.mapPanel().view()->terminator().empty());
        QVERIFY(w.timer("TimTermin").isActive());
        w.timer("TimTermin").setInterval(1);
        QTRY_COMPARE(w.mapPanel().view()->terminator().size(), size_t(357));
    }

    void tmpFolderThatCannotBeCreated() {
        QFile blocker(progDir() + "Tmp");  // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        QCOMPARE(dialogs.messages, QStringList{"Не могу создать папку: " + progDir() + "Tmp"});
        // Start-up goes on: map, terminator and download schedule.
        QCOMPARE(w.mapPanel().view()->terminator().size(), size_t(357));
        QVERIFY(w.timer("TimerNext").isActive());
    }

    void clockText() {
        const std::string t = ClockText(EncodeDate(2026, 12, 31) + 22.5 / 24);
        QCOMPARE(QString::fromStdString(t),
                 QString("Текущее время:  UT= 31.12.2026 22:30:00     МСК=01.01.2027 01:30:00"));
    }

    void equipmentHandlers() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        StationPanel& s = w.stationPanel();
        s.antennaChosen(false, 12);
        QCOMPARE(s.edit("Gprm")->text(), QString("-3"));
        s.antennaChosen(true, 13);  // the empty item changes nothing
        QCOMPARE(s.edit("Gprd")->text(), QString("0"));
        s.emissionChosen(3);
        QCOMPARE(s.edit("PolosaPropusk")->text(), QString("50"));
        QCOMPARE(s.edit("TreburmSign_Schum")->text(), QString("20"));
        s.siteChosen(5);
        QCOMPARE(s.edit("edtIndustrial")->text(), QString("-169"));
        QCOMPARE(s.UrovPomeh(), -169.0);
        QVERIFY(dialogs.messages.isEmpty());
        s.edit("edtIndustrial")->setText("0");
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0],
                 QString("Значение уровня индустриальных помех\r\nдолжно быть отрицательным."));
        QCOMPARE(s.UrovPomeh(), -169.0);
        QCOMPARE(s.edit("edtIndustrial")->text(), QString("0"));
        s.rbRuki()->setChecked(true);
        QVERIFY(s.edit("iriRz12")->isVisibleTo(&s));
        s.rbIRI()->setChecked(true);
        QVERIFY(!s.edit("iriRz12")->isVisibleTo(&s));
    }

    void ownStationFollowsValidEdits() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        StationPanel& s = w.stationPanel();
        int moves = 0;
        bool lastValid = true;
        s.onOwnStationMoved = [&](std::optional<double> lat, std::optional<double> lon) {
            ++moves;
            lastValid = lat && lon;
        };
        s.edit("Lat2grad")->setText("5");
        QVERIFY(qAbs(s.LatPrd() - (5 + 32 / 60.0)) < 1e-9);
        s.edit("Lat2grad")->setText("55");
        QVERIFY(qAbs(s.LatPrd() - (55 + 32 / 60.0)) < 1e-9);
        s.edit("Long2min")->setText("");
        QVERIFY(!lastValid);  // the point goes away while the field is empty
        QVERIFY(qAbs(s.LongPrd() - (37 + 35 / 60.0)) < 1e-9);
        s.edit("Long2min")->setText("5");
        QVERIFY(lastValid);
        QCOMPARE(moves, 4);
    }

    void missingDocumentsAreReported() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.openDocument("Sun.pdf", "Сообщение 0F46C5D1: \n\rНе найден файл документации.");
        w.openDocument("Zorvanta.pdf", "Сообщение DE0D57ED: \n\rНе найден файл документации.");
        QCOMPARE(dialogs.messages,
                 QStringList({"Сообщение 0F46C5D1: \n\rНе найден файл документации.",
                              "Сообщение DE0D57ED: \n\rНе найден файл документации."}));
        QVERIFY(
            QFile::exists(QString(ZORVANTA_PROGDIR) + "DOC/Sun.pdf"));  // the build renders both
        QVERIFY(QFile::exists(QString(ZORVANTA_PROGDIR) + "DOC/Zorvanta.pdf"));
    }

    void splashClosesOnKeyOrByItself() {
        SplashScreen splash(nullptr, 100000);
        QCOMPARE(splash.size(), QSize(608, 268));
        splash.show();
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(!splash.isVisible());
        SplashScreen timed(nullptr, 50);
        timed.show();
        QTRY_VERIFY_WITH_TIMEOUT(!timed.isVisible(), 2000);
    }

    void forecastFillsChartsTableAndRecommendation() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w.stationPanel().forecastButton(), Qt::LeftButton);
        // The model runs off the window's thread: the button waits for it.
        QVERIFY(!w.stationPanel().forecastButton()->isEnabled());
        w.waitForForecast();
        QVERIFY(w.stationPanel().forecastButton()->isEnabled());
        QCoreApplication::processEvents();
        qInfo("click to charts drawn: %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("; ")));
        ResultsPanel& r = w.resultsPanel();
        QCOMPARE(r.chartOper1()->series().size(), 8);
        QCOMPARE(r.chartOper1()->series()[0]->name(), QString("F2 МПЧ-ОРЧ"));
        QCOMPARE(r.chartOper1()->series()[5]->name(), QString("F раб"));
        QVERIFY(!r.chartOper1()->series()[2]->isVisible());
        // Five series of the chart, then the value marks of the S/N area.
        QCOMPARE(r.chartProcent1()->series().size(), 6);
        QCOMPARE(r.chartProcent1()->series()[4]->name(), QString("Задано"));
        QCOMPARE(r.veroyatnost()->series().size(), 2);
        QVERIFY(r.procentView()->isVisibleTo(&r));
        // One bar per window of the availability line ("Доступность связи: a - b; …").
        const qsizetype windows =
            r.lbRaspisanie()->isVisibleTo(&r) ? r.lbRaspisanie()->text().count(" - ") : 0;
        QCOMPARE(r.chart1()->series().size(), windows);
        QCOMPARE(r.availabilityGroup()->title(),
                 QString("Электромагнитная доступность корреспондента по соотношению сигнал/шум"));
        QCOMPARE(r.chart1()->title(),
                 QString("Электромагнитная доступность РЭС по соотношению сигнал/шум"));
        QVERIFY(r.lbInfoMUF1()->text().startsWith("Максимальная МПЧ = "));
        QVERIFY(r.lbInfoMUF1()->styleSheet().contains("#000000"));
        QCOMPARE(r.field("SkF2")->text(), QString("1"));
        QVERIFY(!r.field("VyletF2")->text().isEmpty());
        QCOMPARE(w.stationPanel().edit("Dval")->text(), QString("711"));
        QCOMPARE(r.header()->text(), QString("Расчет для дальности 711 км"));
        QVERIFY(r.header()->isVisibleTo(&w));
        // 126.02° and 312.71° (unit vectors, worked separately): the nearest degrees.
        QCOMPARE(w.stationPanel().edit("AzimutTx")->text(), QString("126"));
        QCOMPARE(w.stationPanel().edit("AzimutRx")->text(), QString("313"));
        QCOMPARE(w.recommendationsPanel().model()->rowCount(), 25);
        QVERIFY(w.recommendationsPanel().rekom()->toPlainText().startsWith(
            " Рекомендации по ведению связи."));
        QVERIFY(w.memo1()->toPlainText().contains("Tarvex"));
        QVERIFY(w.statusPanel(0)->text().startsWith("Модель: встроенная компактная модель"));
        // The layer boxes show and hide their series.
        r.cbF2()->setChecked(false);
        QVERIFY(!r.chartOper1()->series()[0]->isVisible());
        QVERIFY(!r.chartOper1()->series()[1]->isVisible());
        r.cbE()->setChecked(true);
        QVERIFY(r.chartOper1()->series()[2]->isVisible());
    }

    // Every forecast rebuilds the charts; what it replaces is deleted with
    // them, boundary lines of the areas included (the sanitizer build's leak
    // check runs over these forecasts).
    void severalForecastsOwnTheirSeries() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        ResultsPanel& r = w.resultsPanel();
        for (int i = 0; i < 4; ++i) {
            w.stationPanel().combo("FrabVal")->setEditText(i % 2 ? "14" : "3.5");
            QTest::mouseClick(w.stationPanel().forecastButton(), Qt::LeftButton);
            w.waitForForecast();  // the forecast runs off the window's thread
            QCoreApplication::processEvents();
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("; ")));
            for (QChart* chart : {r.chartOper1(), r.chartProcent1(), r.veroyatnost(), r.chart1()})
                for (QAbstractSeries* series : chart->series())
                    if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                        QCOMPARE(area->upperSeries()->parent(), area);
                        if (area->lowerSeries()) QCOMPARE(area->lowerSeries()->parent(), area);
                    }
        }
        QCOMPARE(r.chartOper1()->series().size(), 8);
    }

    // A call sign pasted with line ends keeps to one line in the field and
    // in the file: no [Inet] section appears and no key leaves [SaveDat].
    void pastedLineEndsStayOutOfTheSettings() {
        FakeDialogs dialogs;
        {
            MainWindow w(paths(), dialogs);
            w.show();
            QLineEdit* call = w.stationPanel().edit("Call");
            call->clear();
            call->insert("AB\n[Inet]\nWebBase=http://127.0.0.1:9/evil/");
            QVERIFY(!call->text().contains('\n'));
            QCOMPARE(call->text(), QString("AB[Inet]WebBase=http://127.0.0.1:9/evil/"));
            call->setText("UA\r\n3AAA");
            QCOMPARE(call->text(), QString("UA3AAA"));
            call->setText("AB\r\n[Inet]\r\nWebBase=http://127.0.0.1:9/evil/");
            w.stationPanel().edit("State")->setText("Россия");
            QVERIFY(w.close());
        }
        const IniFile saved = IniFile::Load(ini().toStdString());
        QVERIFY(!saved.has("Inet", "WebBase"));
        QCOMPARE(QString::fromStdString(saved.read("SaveDat", "STRK")), QString("Россия"));
        QVERIFY(saved.has("SaveDat", "PrmDolgMin"));
        QCOMPARE(QString::fromStdString(saved.read("SaveDat", "PrdName")),
                 QString("AB[Inet]WebBase=http://127.0.0.1:9/evil/"));
        QVERIFY(!readAll(ini()).contains("\n[Inet]"));
    }

    void frequencyAboveTheMuf() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.stationPanel().combo("FrabVal")->setEditText("28.3");
        w.runForecast();
        w.waitForForecast();
        ResultsPanel& r = w.resultsPanel();
        QVERIFY(
            r.lbInfoMUF1()->text().endsWith("МГц. Связь на заданной частоте 28.3 МГц невозможна!"));
        QVERIFY(r.lbInfoMUF1()->styleSheet().contains("#ff0000"));
        QVERIFY(!r.procentView()->isVisibleTo(&r));
        QVERIFY(!r.veroyatnostView()->isVisibleTo(&r));
        QCOMPARE(dialogs.beeps, 1);
        // A refused frequency shows its box and keeps the rest.
        w.stationPanel().combo("FrabVal")->setEditText("5.0");
        w.runForecast();
        w.waitForForecast();
        QCOMPARE(dialogs.messages,
                 QStringList{"Введите рабочую частоту!\r\nДопустимые частоты, МГц: 3.5 3.6 3.7 "
                             "7.0 7.1 10.1 14 18 21 21.1 21.2 21.3 21.4 24.8 28.1 28.2 28.3"});
    }

    void longPathCaptions() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.runForecast();  // a short path first: its charts give way to the long path's
        w.waitForForecast();
        w.stationPanel().edit("Lat1grad")->setText("13");
        w.stationPanel().edit("Long1grad")->setText("100");
        w.stationPanel().combo("FrabVal")->setEditText("14");
        // A requirement every hour meets: the availability chart gets its bars.
        w.stationPanel().edit("TreburmSign_Schum")->setText("-100");
        w.runForecast();
        w.waitForForecast();
        ResultsPanel& r = w.resultsPanel();
        QVERIFY(r.operGroup()->title().contains(".  Трасса:"));
        QCOMPARE(r.field("SkF2")->text(), QString("3"));
        QVERIFY(r.field("VyletE")->text().isEmpty());
        // The header shows the full path, not the hop the budget works with.
        const QString full = w.stationPanel().edit("Dval")->text();
        QVERIFY(full.toDouble() > 6000);
        QCOMPARE(r.header()->text(), "Расчет для дальности " + full + " км");
        QVERIFY(r.header()->isVisibleTo(&w));
        // Every bar stands on row 0, named by the correspondent's country.
        const QString country = w.stationPanel().edit("State")->text();
        QVERIFY(!country.isEmpty());
        QVERIFY(r.lbRaspisanie()->isVisibleTo(&w));
        QVERIFY(!r.chart1()->series().isEmpty());
        for (QAbstractSeries* bar : r.chart1()->series()) QCOMPARE(bar->name(), country);
        QCOMPARE(r.chart1()->axes(Qt::Horizontal).size(), 1);
        const QList<QAbstractAxis*> rows = r.chart1()->axes(Qt::Vertical);
        QCOMPARE(rows.size(), 1);
        auto* rowAxis = qobject_cast<QCategoryAxis*>(rows[0]);
        QVERIFY(rowAxis);
        QVERIFY(rowAxis->isVisible() && rowAxis->labelsVisible());
        QVERIFY(rowAxis->categoriesLabels().contains(country));
        QCOMPARE(rowAxis->startValue(country), 0.0);  // the row of the bars, −1 … 2 around it
        QCOMPARE(rowAxis->endValue(country), 1.0);
        // The charts of the short path leave nothing behind: the panel looks
        // as in a window that only ever showed the long path.
        MainWindow fresh(paths(), dialogs);
        fresh.show();
        for (const char* name : {"Lat1grad", "Long1grad"})
            fresh.stationPanel().edit(name)->setText(w.stationPanel().edit(name)->text());
        fresh.stationPanel().combo("FrabVal")->setEditText("14");
        fresh.stationPanel().edit("TreburmSign_Schum")->setText("-100");
        fresh.runForecast();
        fresh.waitForForecast();
        QCoreApplication::processEvents();
        QCOMPARE(r.operGroup()->grab().toImage(),
                 fresh.resultsPanel().operGroup()->grab().toImage());
        QCOMPARE(r.availabilityGroup()->grab().toImage(),
                 fresh.resultsPanel().availabilityGroup()->grab().toImage());
        saveShot(w, "long_path");
    }

    // A click at a southern-western point writes texts that read back as the
    // clicked point; over the sea the country is empty, not the last one passed.
    void mapClickSouthWestRoundTrips() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        WorldMapPanel& m = w.mapPanel();
        WorldMapView* v = m.view();
        StationPanel& s = w.stationPanel();
        const struct {
            double lon, lat;
        } points[] = {{-47.75, -24.78}, {-0.75, -0.6}, {-30.2, 10.4}, {151.2, -33.9}};
        for (const auto& p : points) {
            pointerOver(v, v->toPixel(37.6, 55.75));  // over Russia first
            QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(p.lon, p.lat).toPoint());
            const auto lat = DegreesFromTexts(s.edit("Lat1grad")->text().toStdString(),
                                              s.edit("Lat1min")->text().toStdString());
            const auto lon = DegreesFromTexts(s.edit("Long1grad")->text().toStdString(),
                                              s.edit("Long1min")->text().toStdString());
            QVERIFY(lat && lon);
            QVERIFY2(qAbs(*lat - m.MapLat) <= 0.5 / 60 + 1e-9,
                     qPrintable(s.edit("Lat1grad")->text()));
            QVERIFY2(qAbs(*lon - m.MapLon) <= 0.5 / 60 + 1e-9,
                     qPrintable(s.edit("Long1grad")->text()));
            QVERIFY(qAbs(m.MapLat - p.lat) < 0.5 && qAbs(m.MapLon - p.lon) < 0.5);
            QVERIFY(v->correspondent().has_value());
        }
        // The last two: the open Atlantic has no country; Sydney is in Australia.
        if (v->countries().size() > 0) {
            QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(-30.2, 10.4).toPoint());
            QCOMPARE(s.edit("State")->text(), QString());
            QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(151.2, -33.9).toPoint());
            QCOMPARE(s.edit("State")->text(), QString("Австралия"));
        }
        // −0.75° is written «-0» «45».
        QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(-0.75, -0.75).toPoint());
        const auto lon = DegreesFromTexts(s.edit("Long1grad")->text().toStdString(),
                                          s.edit("Long1min")->text().toStdString());
        QVERIFY(lon && *lon < 0);
        QCOMPARE(s.edit("Long1grad")->text(), QString("-0"));
    }

    // Typed coordinates move the marker and the path, and the country that
    // belonged to the previous point goes.
    void typedCorrespondentMovesMarkerPathAndCountry() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        StationPanel& s = w.stationPanel();
        WorldMapView* v = w.mapPanel().view();
        s.setCorrespondent(-33.9, 151.2, "Австралия");
        QCOMPARE(s.edit("State")->text(), QString("Австралия"));
        QVERIFY(qAbs(v->correspondent()->y() + 33.9) < 0.01);
        s.edit("Lat1grad")->setText("-24");
        s.edit("Lat1min")->setText("47");
        s.edit("Long1grad")->setText("-47");
        s.edit("Long1min")->setText("45");
        QVERIFY(qAbs(v->correspondent()->y() + (24 + 47 / 60.0)) < 1e-9);
        QVERIFY(qAbs(v->correspondent()->x() + (47 + 45 / 60.0)) < 1e-9);
        const MapPoint last = v->path().back();  // one step past the correspondent
        QVERIFY(qAbs(last.lat + 24.78) < 0.3 && qAbs(last.lon + 47.75) < 0.3);
        if (v->countries().size() > 0)
            QCOMPARE(s.edit("State")->text(), QString("Бразилия"));
        else
            QCOMPARE(s.edit("State")->text(), QString());
        s.edit("Lat1grad")->setText("abc");  // not a point: no marker, no path
        QVERIFY(!v->correspondent());
        QVERIFY(v->path().empty());
    }

    // The window reads «-24» «47» as the command reads «-24:47»: the same
    // control point.
    void windowAndCommandAgreeOnTheControlPoint() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        StationPanel& s = w.stationPanel();
        s.dateEdit()->setDate(QDate(2026, 12, 12));
        s.edit("Lat1grad")->setText("-24");
        s.edit("Lat1min")->setText("47");
        s.edit("Long1grad")->setText("27");
        s.edit("Long1min")->setText("45");
        w.runForecast();
        w.waitForForecast();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("|")));
        QProcess cmd;
        cmd.start(QString(ZORVANTA_PROGDIR) + "zorvanta-forecast",
                  {"--date", "2026-12-12", "--rx", "-24:47,27:45", "--format", "json"});
        QVERIFY(cmd.waitForFinished(30000));
        const QJsonObject j = QJsonDocument::fromJson(cmd.readAllStandardOutput()).object();
        const QJsonArray points = j["control_points"].toArray();
        QVERIFY(!points.isEmpty());
        const QString memo = w.memo1()->toPlainText();
        // The window's model panel names the last control point it asked for.
        const QJsonObject last = points.last().toObject();
        const QString expected = QString("широта %1, долгота %2")
                                     .arg(last["lat"].toDouble(), 0, 'f', 3)
                                     .arg(last["lon"].toDouble(), 0, 'f', 3);
        QVERIFY2(memo.contains(expected), qPrintable(expected + "\n" + memo.left(600)));
        QCOMPARE(w.resultsPanel().field("SkF2")->text(), QString::number(j["hops"].toInt()));
        // The correspondent's end of the path is the southern one.
        QVERIFY(points.first().toObject()["lat"].toDouble() < 0);
    }

    // Every refused input shows its message, puts the cursor in its field and
    // leaves the previous forecast on screen.
    void refusedInputsKeepThePreviousForecast() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        StationPanel& s = w.stationPanel();
        w.runForecast();
        w.waitForForecast();
        QVERIFY(dialogs.messages.isEmpty());
        ResultsPanel& r = w.resultsPanel();
        const QString info = r.lbInfoMUF1()->text(), title = r.operGroup()->title(),
                      memo = w.memo1()->toPlainText();
        const int rows = w.recommendationsPanel().model()->rowCount();
        const qsizetype snPoints = pointCount(r.chartProcent1()->series()[0]);
        QVERIFY2(rows > 0 && snPoints > 0, qPrintable(QString("%1 %2 %3 / %4")
                                                          .arg(rows)
                                                          .arg(snPoints)
                                                          .arg(info, w.statusPanel(0)->text())));
        const struct {
            const char *field, *value, *messageHas;
        } cases[] = {
            {"Lat1grad", "95", "Введите широту корреспондента"},
            {"Lat1grad", "abc", "Введите широту корреспондента"},
            {"Lat1min", "75", "от 0 до 59"},
            {"Long2grad", "200", "Введите долготу своего передатчика"},
            {"PolosaPropusk", "0", "Введите полосу пропускания"},
            {"NadevnSw", "1.5", "Введите требуемую надежность связи"},
            {"TreburmSign_Schum", "abc", "Введите требуемое соотношение"},
            {"Gprm", "x", "Введите коэффициент усиления антенны корреспондента"},
            {"Eprm", "-1", "Введите чувствительность приемника"},
            {"PowePrd", "0ю0", "Введите мощность передатчика!"},
            // A level no site has: a slip of typing, refused like the others.
            {"edtIndustrial", "-1", "Введите уровень индустриальных помех: число от -204 до -100"},
            {"edtIndustrial", "-250", "Введите уровень индустриальных помех"},
        };
        // While the refusal is up, the status bar does not claim a forecast runs.
        QString statusDuringMessage;
        dialogs.onMessage = [&] { statusDuringMessage = w.statusPanel(0)->text(); };
        for (const auto& c : cases) {
            QLineEdit* field = s.edit(c.field);
            const QString kept = field->text();
            field->setText(QString::fromUtf8(c.value));
            dialogs.messages.clear();
            w.runForecast();
            w.waitForForecast();
            QCOMPARE(dialogs.messages.size(), 1);
            QVERIFY2(!statusDuringMessage.startsWith("Выполняется"), c.field);
            QVERIFY2(dialogs.messages[0].contains(QString::fromUtf8(c.messageHas)),
                     qPrintable(dialogs.messages[0]));
            QVERIFY2(field->hasFocus(), c.field);
            QCOMPARE(r.lbInfoMUF1()->text(), info);
            QCOMPARE(r.operGroup()->title(), title);
            QCOMPARE(w.memo1()->toPlainText(), memo);
            QCOMPARE(w.recommendationsPanel().model()->rowCount(), rows);
            QCOMPARE(pointCount(r.chartProcent1()->series()[0]), snPoints);
            field->setText(kept);
        }
        // Both stations at one point: refused, the cursor on the
        // correspondent's latitude.
        {
            const char* own[] = {"Lat2grad", "Lat2min", "Long2grad", "Long2min"};
            const char* other[] = {"Lat1grad", "Lat1min", "Long1grad", "Long1min"};
            QStringList kept;
            for (int i = 0; i < 4; ++i) {
                kept << s.edit(own[i])->text();
                s.edit(own[i])->setText(s.edit(other[i])->text());
            }
            dialogs.messages.clear();
            w.runForecast();
            QCOMPARE(dialogs.messages.size(), 1);
            QVERIFY2(dialogs.messages[0].contains("в одной точке"),
                     qPrintable(dialogs.messages[0]));
            QVERIFY(s.edit("Lat1grad")->hasFocus());
            QCOMPARE(w.recommendationsPanel().model()->rowCount(), rows);
            for (int i = 0; i < 4; ++i) s.edit(own[i])->setText(kept[i]);
        }
        // The hand-entered sunspot number, once "Вручную" is chosen.
        s.rbRuki()->setChecked(true);
        s.edit("iriRz12")->setText("500");
        dialogs.messages.clear();
        w.runForecast();
        w.waitForForecast();
        QCOMPARE(dialogs.messages, QStringList{"Введите число Вольфа: от 0 до 400!"});
        QCOMPARE(w.recommendationsPanel().model()->rowCount(), rows);
    }

    // A model refusal tells the model's reason and clears everything the
    // previous forecast showed.
    void modelRefusalSpeaksAndClears() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        StationPanel& s = w.stationPanel();
        s.dateEdit()->setDate(QDate(2026, 12, 12));
        w.runForecast();
        w.waitForForecast();
        QVERIFY(w.recommendationsPanel().model()->rowCount() > 0);
        s.dateEdit()->setDate(QDate(2099, 6, 15));  // beyond every solar index
        const QString bearingTx = s.edit("AzimutTx")->text(), bearingRx = s.edit("AzimutRx")->text();
        QVERIFY(!bearingTx.isEmpty() && !bearingRx.isEmpty());
        dialogs.messages.clear();
        w.runForecast();
        w.waitForForecast();
        QCOMPARE(dialogs.messages.size(), 1);
        // The stations have not moved: their bearings stay.
        QCOMPARE(s.edit("AzimutTx")->text(), bearingTx);
        QCOMPARE(s.edit("AzimutRx")->text(), bearingRx);
        QVERIFY2(dialogs.messages[0].startsWith("8D7A7700. Ошибка расчета!\r\nПричина: "),
                 qPrintable(dialogs.messages[0]));
        QVERIFY(dialogs.messages[0].contains("солнечного цикла"));
        ResultsPanel& r = w.resultsPanel();
        QCOMPARE(w.recommendationsPanel().model()->rowCount(), 0);
        QVERIFY(w.recommendationsPanel().rekom()->toPlainText().isEmpty());
        QVERIFY(w.memo1()->toPlainText().isEmpty());
        QVERIFY(r.lbInfoMUF1()->text().isEmpty() || !r.lbInfoMUF1()->isVisible());
        QVERIFY(!r.lbRaspisanie()->isVisible());
        QCOMPARE(r.operGroup()->title(), QString("Долгосрочный прогноз по слою F2"));
        for (QAbstractSeries* series : r.chartOper1()->series()) QCOMPARE(pointCount(series), 0);
        QVERIFY(r.header()->text().isEmpty());
        QVERIFY(!r.header()->isVisibleTo(&w));
        QVERIFY(r.field("edtRZ12")->text().isEmpty());
        QVERIFY(w.statusPanel(0)->text().startsWith("Ошибка расчета: "));
        QCOMPARE(w.hourProgress()->value(), 0);
        // The day planner beside it says the same: no plan, the model's reason.
        QVERIFY(!w.bandPlanner().grid()->plan().has_value());
        QVERIFY2(w.bandPlanner().summary()->text().startsWith("Нет обзора: ") &&
                     w.bandPlanner().summary()->text().contains("солнечного цикла"),
                 qPrintable(w.bandPlanner().summary()->text()));
    }

    // Installed: the program folder only gives what the window reads; the
    // settings, the downloads folder and the model exchange live under the
    // home, in folders that do not exist before the first start.
    void installedFormWritesUnderTheHome() {
        QTemporaryDir homeDir;
        const QString home = homeDir.path();
        ShellPaths p = paths();
        p.settingsFile = (home + "/.config/zorvanta/zorvanta.INI").toStdString();
        p.tmpDir = (home + "/.cache/zorvanta/Tmp").toStdString();
        p.exchangeDir = (home + "/.local/share/zorvanta/DATA/").toStdString();
        p.perUser = true;
        auto entries = [](const QString& dir) {
            return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        const QStringList programFiles = entries(progDir());
        QCOMPARE(entries(progDir() + "DATA"), QStringList{"tarvex"});
        {
            FakeDialogs dialogs;
            MainWindow w(p, dialogs);
            w.show();
            QVERIFY(QFileInfo(home + "/.cache/zorvanta/Tmp").isDir());
            w.runForecast();
            w.waitForForecast();
            QVERIFY2(!w.statusPanel(0)->text().startsWith("Ошибка"),
                     qPrintable(w.statusPanel(0)->text()));
            QVERIFY(QFileInfo::exists(home + "/.local/share/zorvanta/DATA/exchange.lock"));
            // "О программе" names the places.
            w.dock("О программе")->raise();
            QCoreApplication::processEvents();
            const QString places = w.label("lbPlaces")->text();
            QVERIFY2(places.contains("Файл настроек (в папке пользователя): " + home +
                                     "/.config/zorvanta/zorvanta.INI — еще не записан"),
                     qPrintable(places));
            QVERIFY2(
                places.contains("ищутся сначала в " + home +
                                "/.local/share/zorvanta/DATA/, затем в " + progDir() + "DATA/"),
                qPrintable(places));
            w.close();
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("|")));
        }
        QVERIFY(readAll(home + "/.config/zorvanta/zorvanta.INI").contains("[SaveDat]"));
        // Nothing was written beside the program.
        QCOMPARE(entries(progDir()), programFiles);
        QCOMPARE(entries(progDir() + "DATA"), QStringList{"tarvex"});
    }

    // A year after the index file ends the model takes its built-in solar
    // cycle and says so.
    void dateBeyondTheIndexFileNamesTheBuiltInCycle() {
        QFile f(progDir() + "DATA/ig_rz.dat");  // a small file of our own, 12.2019–01.2022
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray text = "1,15,2022,\n1,2020,12,2021,\n";
        for (int i = 0; i < 26; ++i) text += "50.0,";
        text += "\n";
        for (int i = 0; i < 26; ++i) text += "40.0,";
        f.write(text + "\n");
        f.close();
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.stationPanel().dateEdit()->setDate(QDate(2024, 1, 20));  // two years after
        w.runForecast();
        w.waitForForecast();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("|")));
        QVERIFY2(w.statusPanel(0)->text().contains("встроенный прогноз цикла"),
                 qPrintable(w.statusPanel(0)->text()));
        QVERIFY(w.memo1()->toPlainText().contains("встроенный прогноз цикла"));
        QVERIFY(w.recommendationsPanel().model()->rowCount() > 0);
    }

    void qtStandardButtonsInRussian() {
        InstallQtTranslations(*QCoreApplication::instance(), ZORVANTA_PROGDIR);
        QMessageBox box(QMessageBox::Information, "t", "t", QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Отмена"));
    }

    void tableRecoloursWhenTheRequirementChanges() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.runForecast();
        w.waitForForecast();
        ResultsTableModel* m = w.recommendationsPanel().model();
        QVERIFY(m->rowCount() > 0);
        const QModelIndex cell = m->index(0, 1);
        w.stationPanel().edit("TreburmSign_Schum")->setText("-100");
        QCOMPARE(m->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
        w.stationPanel().edit("TreburmSign_Schum")->setText("500");
        QCOMPARE(m->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        QCOMPARE(m->data(cell, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 251, 240));  // window 1
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Временной отрезок связи"));
        QCOMPARE(w.recommendationsPanel().table()->columnWidth(0), 95);
        saveShot(w, "short_path");
    }

    void windowsAlternateTheirBackground() {
        ResultsTableModel m([] { return QString("20"); });
        m.setRows({{"01:00", "20.00", "0.50", 1},
                   {"02:00", "19.99", "0.50", 2},
                   {"03:00", "25.00", "0.90", 3}});
        const QColor cream(255, 251, 240), blue(166, 202, 240);
        QCOMPARE(m.data(m.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), cream);
        QCOMPARE(m.data(m.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), blue);
        QCOMPARE(m.data(m.index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), cream);
        QCOMPARE(m.data(m.index(0, 2), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(0, 128, 0));
        QCOMPARE(m.data(m.index(1, 2), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(255, 0, 0));
        QVERIFY(m.data(m.index(1, 3), Qt::FontRole).value<QFont>().bold());
    }

    void mapPointerClickAndZoom() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        WorldMapPanel& m = w.mapPanel();
        WorldMapView* v = m.view();
        pointerOver(v, v->toPixel(37.6, 55.75));
        QCOMPARE(m.countryLine()->text(), QString("Страна: Россия"));
        QVERIFY(m.readout()->text().startsWith("Широта="));
        QVERIFY(m.readout()->text().contains(" L= "));
        QVERIFY(!v->path().empty());
        pointerOver(v, v->toPixel(-30, 0));  // the Atlantic
        QCOMPARE(m.countryLine()->text(), QString("Страна: Россия"));
        QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(151.2, -33.9).toPoint());
        QCOMPARE(w.stationPanel().edit("State")->text(), QString("Австралия"));
        QCOMPARE(w.stationPanel().edit("Lat1grad")->text(),
                 QString::fromStdString(desGradToGrMin(m.MapLat).degrees));
        QCOMPARE(w.stationPanel().edit("Long1grad")->text(),
                 QString::fromStdString(desGradToGrMin(m.MapLon).degrees));
        QVERIFY(qAbs(m.MapLat + 33.9) < 0.5);
        // Zoom about the centre.
        auto* zoomIn = w.findChild<QPushButton*>("SBZoom");
        auto* zoomOut = w.findChild<QPushButton*>("SpeedButton1");
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        QVERIFY(qAbs(v->zoom() - 1.44) < 1e-12);
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QVERIFY(qAbs(v->zoom() - 1.152) < 1e-12);
        const QPointF middle = v->plotArea().center();
        QVERIFY((v->toPixel(0, 0) - middle).manhattanLength() < 1e-9);
        // Dragging with the button held moves the map and chooses no correspondent.
        const QString state = w.stationPanel().edit("State")->text();
        // A twentieth of the view each way stays inside the world at 115 %.
        const QPoint by(-qRound(v->plotArea().width() / 20), qRound(v->plotArea().height() / 20));
        const QPoint from = v->toPixel(20, 10).toPoint();
        const QPointF fromMap = v->toMap(from);
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) dragOver(v, QPointF(from) + QPointF(by) * step / 4);
        QTest::mouseRelease(v, Qt::LeftButton, {}, from + by);
        QCOMPARE(w.stationPanel().edit("State")->text(), state);
        // The point first under the pointer went along with it.
        const QPointF moved = v->toPixel(fromMap.x(), fromMap.y()) - QPointF(from);
        QVERIFY2((moved - QPointF(by)).manhattanLength() < 1e-6,
                 qPrintable(QString("%1 %2").arg(moved.x()).arg(moved.y())));
        // A press and release without movement in between is a click.
        QTest::mouseClick(v, Qt::LeftButton, {}, v->toPixel(37.6, 55.75).toPoint());
        QCOMPARE(w.stationPanel().edit("State")->text(), QString("Россия"));
        // In 120 % and 80 % steps the zoom does not come back to 100 %; "Весь мир" does.
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QVERIFY(qAbs(v->zoom() - 1.152 * 0.64) < 1e-12);
        QTest::mouseClick(w.findChild<QPushButton*>("btnVesMir"), Qt::LeftButton);
        QCOMPARE(v->zoom(), 1.0);
        QCOMPARE(v->centre(), QPointF(0, 0));
        QVERIFY((v->toPixel(-180, 90) - v->plotArea().topLeft()).manhattanLength() < 1e-9);
        QVERIFY((v->toPixel(180, -90) - v->plotArea().bottomRight()).manhattanLength() < 1e-9);
        // The whole world cannot be dragged away.
        QTest::mousePress(v, Qt::LeftButton, {}, middle.toPoint());
        dragOver(v, middle + QPointF(60, 30));
        QTest::mouseRelease(v, Qt::LeftButton, {}, (middle + QPointF(60, 30)).toPoint());
        QCOMPARE(v->centre(), QPointF(0, 0));
        // The title follows the call sign.
        w.stationPanel().edit("Call")->setText("UA3AAA");
        QCOMPARE(v->title(), QString("UA3AAA"));
    }

    void prefixSearchMovesTheCorrespondent() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        StationPanel& s = w.stationPanel();
        QTest::keyClicks(s.edit("Prefix"), "ra3a");  // typed letters become capitals
        QCOMPARE(s.edit("Prefix")->text(), QString("RA3A"));
        QCOMPARE(s.edit("State")->text(), QString("Россия, Москва"));
        QCOMPARE(s.edit("Lat1grad")->text(), QString("55"));
        QCOMPARE(s.edit("Lat1min")->text(), QString("45"));
        QCOMPARE(s.edit("Long1grad")->text(), QString("37"));
        QCOMPARE(w.mapPanel().countryLine()->text(), QString("RA3A, Россия, Москва"));
        QVERIFY(!w.mapPanel().view()->path().empty());
        // One letter: the United States at the table's point 43°00' N 87°54' W,
        // 321.02° from the own station and 29.13° back (worked separately);
        // the bearings follow at once, not at the next forecast.
        s.edit("Prefix")->setText("K");
        QCOMPARE(s.edit("State")->text(), QString("США"));
        QCOMPARE(w.mapPanel().countryLine()->text(), QString("K, США"));
        QCOMPARE(s.edit("Lat1grad")->text(), QString("43"));
        QCOMPARE(s.edit("Long1grad")->text(), QString("-87"));
        QCOMPARE(s.edit("Long1min")->text(), QString("54"));
        QCOMPARE(s.edit("AzimutTx")->text(), QString("321"));
        QCOMPARE(s.edit("AzimutRx")->text(), QString("29"));
        QVERIFY(w.mapPanel().readout()->text().endsWith("; А°= 321°"));
        // While a typed end is not a point there are no bearings to show.
        s.edit("Lat1grad")->setText("");
        QCOMPARE(s.edit("AzimutTx")->text(), QString());
        QCOMPARE(s.edit("AzimutRx")->text(), QString());
        s.edit("Prefix")->setText("");
        s.edit("Prefix")->setText("K");
        QCOMPARE(s.edit("AzimutRx")->text(), QString("29"));
        // The header of the forecast and the settings file get the Russian name.
        s.dateEdit()->setDate(QDate(2026, 12, 12));
        s.edit("Call")->setText("UA3AAA");
        w.runForecast();
        w.waitForForecast();
        QVERIFY2(w.resultsPanel().operGroup()->title().endsWith("Трасса: UA3AAA - США"),
                 qPrintable(w.resultsPanel().operGroup()->title()));
        // A text that names no country moves nothing and says so.
        s.edit("Prefix")->setText("QQQ");
        QCOMPARE(s.edit("State")->text(), QString("США"));
        QCOMPARE(w.mapPanel().countryLine()->text(), QString("QQQ — префикс не найден"));
        QCOMPARE(s.edit("Lat1grad")->text(), QString("43"));
        w.close();
        const IniFile saved = IniFile::Load(ini().toStdString());
        QCOMPARE(QString::fromStdString(saved.read("SaveDat", "STRK")), QString("США"));
    }

    // A country an earlier version stored in English comes back in Russian.
    void storedEnglishCountryComesBackInRussian() {
        writeIni("[SaveDat]\r\nSTRK=Fed. Rep. of Germany\r\n");
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        QCOMPARE(w.stationPanel().edit("State")->text(), QString("Германия"));
    }

    void mapTerminatorSwitch() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        WorldMapPanel& m = w.mapPanel();
        QCOMPARE(m.view()->terminator().size(), size_t(357));  // drawn at start-up
        m.chTermin()->setChecked(false);
        QVERIFY(!m.view()->terminatorVisible());
        m.TerminClickAt(2017, 10, 8, 12.0);  // the timer still recomputes while hidden
        QVERIFY(qAbs(m.view()->subsolar()->lon + 3.13) < 0.05);
        m.chTermin()->setChecked(true);
        QVERIFY(m.view()->terminatorVisible());
        QCOMPARE(w.timer("TimTermin").interval(), 600000);
    }

    void mapScreenshot() {
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (out.isEmpty()) QSKIP("set ZORVANTA_SCREENSHOTS to a folder to save the screens");
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.stationPanel().edit("Call")->setText("UA3AAA");
        WorldMapPanel& m = w.mapPanel();
        m.TerminClickAt(2026, 12, 12, 10.0);
        pointerOver(m.view(), m.view()->toPixel(151.2, -33.9));
        QCoreApplication::processEvents();
        QVERIFY(m.grab().save(out + "/map_moscow_sydney.png"));
        // The night side at the solstices and on a December evening in Moscow.
        const struct {
            int month, day;
            double hourUT;
            const char* name;
        } moments[] = {{12, 21, 12.0, "map_december_1200UT"},
                       {6, 21, 12.0, "map_june_1200UT"},
                       {12, 12, 16.4, "map_december_1624UT"},
                       {3, 20, 15.0, "map_march_equinox_1500UT"}};
        for (const auto& t : moments) {
            m.TerminClickAt(2026, t.month, t.day, t.hourUT);
            QCoreApplication::processEvents();
            QVERIFY(m.grab().save(out + "/" + t.name + ".png"));
        }
    }

    // "Текущие данные": a table of the station the cycle fetches, from a
    // loopback server; ticked, today's forecast runs on the effective
    // number and the chart shows the measured MUF and the median; unticked,
    // the forecast is the monthly median again.
    void todaysCorrectionFromTheCycleTable() {
        if (std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0)
            QSKIP("python3-pyftpdlib is not installed");
        const QString www = dir_.path() + "/www";
        QDir().mkpath(www + "/Moscow/data");
        // What the station would measure on a quiet day that is the model's
        // own at Rz12 = 20 (the model of this program folder, at the
        // configured station): hourly soundings of the last 23 hours.
        const DateTime now = NowUT();
        InProcessIonosphere model(progDir().toStdString() + "DATA");
        QByteArray table =
            "# Location: GEO 55.8N 37.6E, URSI-Code IP155 MOSCOW\n"
            "#Time                     CS   foF2 QD     MD QD\n";
        for (int k = 22; k >= 0; --k) {
            const DateTime t = std::floor(now * 24) / 24 - k / 24.0;
            const DateTime day = std::floor(t + 1e-9);
            const CivilDate d = DecodeDate(day);
            const int hour = static_cast<int>(std::lround((t - day) * 24)) % 24;
            InProcessIonosphere::Hours h;
            const std::string dd = QString("%1").arg(d.day, 2, 10, QChar('0')).toStdString();
            QVERIFY(model
                        .hours({55.75, 37.62, static_cast<std::uint16_t>(d.year),
                                static_cast<std::uint16_t>(d.month), dd, false, "20"},
                               hour, hour, h)
                        .reason.empty());
            const TIonoHour& v = h.table[static_cast<size_t>(hour)];
            table += QString("%1.000Z  90 %2 // %3 //\n")
                         .arg(QString::fromStdString(UtTimeText(day + hour / 24.0)).chopped(1))
                         .arg(v.foF2, 6, 'f', 3)
                         .arg(v.M3000F2, 6, 'f', 3)
                         .toUtf8();
        }
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const CycleClock clock{{utc.date().year(), utc.date().month(), utc.date().day(),
                                utc.time().hour(), utc.time().minute()},
                               {utc.date().year(), utc.date().month(), utc.date().day(), 0, 0}};
        QFile f(www + "/Moscow/data/" +
                QString::fromStdString(IonosondeTableName(clock.ut, clock.ut.year)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(table);
        f.close();

        QProcess servers;
        QString web;
        startLoopbackServers(servers, www, web);
        if (QTest::currentTestFailed()) return;
        FakeDialogs dialogs;
        ShellPaths p = paths();
        p.internetProbe = [] { return true; };
        MainWindow w(p, dialogs);
        w.show();
        // The test runs the cycle itself: the connectivity check would
        // otherwise write over the status line the test reads.
        holdTimers(w);
        w.spaceWeather().clock = [clock] { return clock; };
        QSignalSpy finished(&w.spaceWeather(), &SpaceWeatherController::cycleFinished);
        w.spaceWeather().btnInetClick();
        QVERIFY(finished.wait(20000));
        servers.kill();
        servers.waitForFinished();
        QCOMPARE(w.todaysSoundings().soundings().size(), size_t{23});
        QCOMPARE(QString::fromStdString(w.todaysSoundings().station().name), QString("Москва"));
        // The kept day is on disk for the next start.
        QVERIFY(QFile::exists(progDir() + "DATA/soundings.csv"));

        ResultsPanel& r = w.resultsPanel();
        QVERIFY(r.cbTekDan()->isVisibleTo(&r));
        QVERIFY(r.cbMediana()->isVisibleTo(&r));
        auto seriesNamed = [&r](const QString& name) -> QAbstractSeries* {
            for (QAbstractSeries* s : r.chartOper1()->series())
                if (s->name() == name) return s;
            return nullptr;
        };
        auto mufs = [&] {
            QList<QPointF> points;
            if (auto* area = qobject_cast<QAreaSeries*>(r.chartOper1()->series()[0]))
                points = area->upperSeries()->points();
            return points;
        };
        w.runForecast();
        w.waitForForecast();
        const QList<QPointF> median = mufs();
        QVERIFY(!w.statusPanel(0)->text().contains("эффективное"));

        r.cbTekDan()->setChecked(true);  // a forecast stands: it runs again
        w.waitForForecast();
        const QString line = w.statusPanel(0)->text();
        QVERIFY2(line.contains("Индекс: эффективное число Вольфа ") &&
                     line.contains(" по 23 зондированиям, Москва, последнее "),
                 qPrintable(line));
        QVERIFY(r.field("edtRZ12")->toolTip().contains("Исправлено по зондированиям"));
        QAbstractSeries* measured = seriesNamed("МПЧ изм");
        QVERIFY(measured && measured->isVisible());
        QVERIFY(pointCount(measured) > 0);
        QVERIFY(r.operView()->toolTip().contains("км от точки отражения"));
        QAbstractSeries* medianLine = seriesNamed("Медиана");
        QVERIFY(medianLine && medianLine->isVisible());
        QCOMPARE(pointCount(medianLine), qsizetype{25});
        // The median line is the forecast without correction, hour by hour.
        const auto medianPoints = qobject_cast<QXYSeries*>(medianLine)->points();
        for (int h = 0; h < 25; ++h) QCOMPARE(medianPoints[h].y(), median[h].y());
        QVERIFY(mufs() != median);
        r.cbMediana()->setChecked(false);
        QVERIFY(!medianLine->isVisible());
        r.cbMediana()->setChecked(true);
        saveShot(w, "todays_correction");

        r.cbTekDan()->setChecked(false);
        w.waitForForecast();
        QVERIFY(!w.statusPanel(0)->text().contains("эффективное"));
        QCOMPARE(mufs(), median);
        QCOMPARE(pointCount(seriesNamed("МПЧ изм")), qsizetype{0});
        QCOMPARE(pointCount(seriesNamed("Медиана")), qsizetype{0});
    }

    void spaceWeatherCycleAgainstLoopbackServers() {
        if (std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0)
            QSKIP("python3-pyftpdlib is not installed");
        // Fixtures in the layouts of the service and the stations.
        const QString www = dir_.path() + "/www";
        for (const char* d : {"/pub/latest", "/text", "/Moscow/data", "/Roma", "/IonoGIF.secure"})
            QDir().mkpath(www + d);
        auto put = [&www](const QString& rel, const QByteArray& bytes) {
            QFile f(www + rel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        put("/pub/latest/DSD.txt", ":Product: Daily Solar Data\n2017 10 07  182     95      3\n");
        QByteArray ak;
        for (int i = 1; i <= 36; ++i) ak += "# header\n";
        // Ap in columns 28-30, the K values in 35-36, 41-42 … 77-78.
        QByteArray line =
            QByteArray("Planetary(estimated Ap)").leftJustified(27, ' ') + " 12" + "    ";
        for (const char* k : {" 2", " 3", "-1", "-1", "-1", "-1", "-1", "-1"})
            line += QByteArray(k) + "    ";
        ak += line + "\n";
        put("/pub/latest/AK.txt", ak);
        put("/text/storm-corrections-today.txt", "# corrections\n   3  16\n");
        const CycleClock clock{{2017, 10, 8, 10, 20}, {2017, 10, 8, 10, 20}};
        // A station-characteristics listing of 30 lines (the soundings are
        // read from it too): a header and quarter-hour rows.
        QByteArray table = "#Time                     CS   foF2 QD     MD QD\n";
        for (int i = 0; i < 29; ++i)
            table += QString("2017-10-08T%1:%2:00.000Z  90  6.%3 //  3.100 //\n")
                         .arg(3 + i / 4, 2, 10, QChar('0'))
                         .arg(i % 4 * 15, 2, 10, QChar('0'))
                         .arg(100 + i)
                         .toUtf8();
        put("/Moscow/data/" + QString::fromStdString(IonosondeTableName(clock.ut, 2017)), table);
        // A 1 × 1 GIF: Qt reads GIF but does not write it.
        const QByteArray gif =
            QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
        put("/Moscow/latest.gif", gif);
        put("/Roma/latest.gif", gif);
        QImage png(160, 100, QImage::Format_RGB32);
        png.fill(Qt::darkBlue);
        QVERIFY(png.save(www + "/IonoGIF.secure/" +
                             QString::fromStdString(
                                 IonogramFileNameLate("MO155_", clock.ut, clock.localDate, 2017)),
                         "PNG"));
        QVERIFY(png.save(
            www + "/IonoGIF.secure/" +
                QString::fromStdString(IonogramFileName("PQ052_", clock.ut, clock.localDate, 2017)),
            "PNG"));

        QProcess servers;
        QString web;
        startLoopbackServers(servers, www, web);
        if (QTest::currentTestFailed()) return;

        FakeDialogs dialogs;
        ShellPaths p = paths();
        p.internetProbe = [] { return true; };
        MainWindow w(p, dialogs);
        // The check a second after start would replace the cycle's last
        // status with "Ожидание загрузки..", and the first cycle at 5 s
        // would start a cycle of its own.
        holdTimers(w);
        w.show();
        QVERIFY(w.spaceWeather().InternetOn());
        QVERIFY(w.statusPanel(2)->isVisibleTo(&w));
        // Before the first cycle every place says there is nothing yet.
        QCOMPARE(w.resultsPanel().lbStateNote->text(), QString("Нет данных"));
        for (int i = 0; i < 4; ++i) QCOMPARE(w.picture(i)->text(), QString("Нет данных"));
        w.spaceWeather().clock = [clock] { return clock; };
        QSignalSpy finished(&w.spaceWeather(), &SpaceWeatherController::cycleFinished);
        w.spaceWeather().btnInetClick();
        w.spaceWeather().btnInetClick();  // a second click during the cycle starts nothing
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);  // ran to its end
        QVERIFY(w.timer("TimerNext").isActive());
        QCOMPARE(w.label("lbWolf")->text(), QString("W = 95; SFI = 182"));
        QCOMPARE(w.label("lbAp")->text(),
                 QString("Индекс геомагнитной активности на 03 часов 8.10.2017 Ар=12; Ki=3"));
        QCOMPARE(w.label("lbApSost")->text(), QString("Состояние ионосферы - ВОЗМУЩЕННОЕ"));
        QCOMPARE(w.label("lbApKi")->text(), QString("Ар=12; Ki=3"));
        QCOMPARE(w.label("WolFSprav")->text(), QString("W = 95; SFI = 182"));
        for (const char* name :
             {"lbWolf", "lbAp", "lbApSost", "lbUsloviya", "lbOcenka", "WolFSprav", "lbApKi"})
            QVERIFY2(w.label(name)->isVisibleTo(&w), name);
        QVERIFY(!w.label("lbOcenka")->text().isEmpty());
        QCOMPARE(w.memo2()->toPlainText().split('\n', Qt::SkipEmptyParts).size(), 24);
        QVERIFY(w.nomogram()->point().has_value());
        for (int i = 0; i < 4; ++i)
            QVERIFY2(!w.picture(i)->pixmap().isNull(), qPrintable(QString::number(i)));
        QCOMPARE(w.statusPanel(0)->text(), QString("Данные загружены. Ожидание новой загрузки.."));
        QVERIFY2(w.resultsPanel().lbStateNote->text().startsWith("Обновлено в "),
                 qPrintable(w.resultsPanel().lbStateNote->text()));
        QVERIFY(w.spaceWeather().lastCycleFailures().isEmpty());
        QCOMPARE(w.statusPanel(2)->text(), QString("Интернет подключен"));
        QVERIFY(w.statusPanel(2)->styleSheet().contains("green"));

        // An error page delivered as the Rome picture does not decode: the cycle
        // ends there and the schedule stays off until the button's next cycle.
        put("/Roma/latest.gif", "<html>error</html>");
        w.timer("TimerNext").stop();
        w.spaceWeather().btnInetClick();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.last()[0].toBool(), false);
        QVERIFY(!w.timer("TimerNext").isActive());
        // Every failure of that cycle is listed, not only the last status.
        QVERIFY(!w.spaceWeather().lastCycleFailures().isEmpty());
        QVERIFY2(w.resultsPanel().stateGroup->toolTip().contains("Ошибки последнего цикла:"),
                 qPrintable(w.resultsPanel().stateGroup->toolTip()));
        QVERIFY(w.resultsPanel().stateGroup->toolTip().contains("latest.gif"));
        QVERIFY(w.resultsPanel().lbStateNote->text().contains("; ошибок: "));
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (!out.isEmpty()) {
            QCoreApplication::processEvents();
            w.resultsPanel().stateGroup->grab().save(out + "/state_group.png");
            w.dock("Справочники")->raise();
            QCoreApplication::processEvents();
            w.nomogram()->grab().save(out + "/nomogram.png");
        }
        servers.kill();
        servers.waitForFinished();
    }

    // Closing the window while a cycle waits on servers that never answer:
    // the window goes within two seconds, not after the transfers' limits.
    void closingDuringAStalledCycle() {
        if (std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0)
            QSKIP("python3-pyftpdlib is not installed");
        const QString www = dir_.path() + "/www";
        QDir().mkpath(www);
        QProcess servers;
        servers.start(
            "/usr/bin/python3",
            {QString(ZORVANTA_SOURCE_DIR) + "/tests/spaceweather/loopback_servers.py", www});
        QVERIFY(servers.waitForReadyRead(10000));
        const QStringList ports = QString(servers.readLine()).split(' ');
        QCOMPARE(ports.size(), 6);
        const QString stall = ports[5].trimmed();
        writeIni(("[Inet]\r\nFtpHost=127.0.0.1\r\nFtpPort=" + stall +
                  "\r\nWebBase=http://127.0.0.1:" + stall + "/text/\r\n")
                     .toUtf8());
        FakeDialogs dialogs;
        ShellPaths p = paths();
        p.internetProbe = [] { return true; };
        auto* w = new MainWindow(p, dialogs);
        holdTimers(*w);
        w->show();
        w->spaceWeather().btnInetClick();
        QVERIFY(w->spaceWeather().cycleRunning());
        QTest::qWait(1500);  // the FTP greeting is awaited now
        QVERIFY(w->spaceWeather().cycleRunning());
        QElapsedTimer closing;
        closing.start();
        QVERIFY(w->close());
        delete w;
        QVERIFY2(closing.elapsed() < 2000, qPrintable(QString::number(closing.elapsed())));
        servers.kill();
        servers.waitForFinished();
    }

    void connectivityChecksAndTheSchedule() {
        // Every transfer of a cycle goes to a closed loopback port and fails at once.
        const QString port = closedLoopbackPort();
        const QString web = "http://127.0.0.1:" + port;
        writeIni(("[Inet]\r\nFtpHost=127.0.0.1\r\nFtpPort=" + port + "\r\nWebBase=" + web +
                  "/text/\r\nIonosondeServer=" + web + "\r\nTroitskServer=" + web +
                  "\r\nPragueServer=" + web + "\r\n")
                     .toUtf8());
        bool online = true;
        FakeDialogs dialogs;
        ShellPaths p = paths();
        p.internetProbe = [&online] { return online; };
        MainWindow w(p, dialogs);
        SpaceWeatherController& sw = w.spaceWeather();
        QVERIFY(sw.InternetOn());
        QVERIFY(w.timer("TimerInet").isActive());
        online = false;
        sw.TimerInetTimer();
        QVERIFY(!sw.InternetOn());
        QVERIFY(!w.timer("TimerNext").isActive());
        QCOMPARE(w.timer("TimerInet").interval(), 30000);
        QVERIFY(w.windowTitle().endsWith("   ИНТЕРНЕТ ОТКЛЮЧЕН!!!"));
        sw.TimerInetTimer();  // the marker repeats while the connection is missing
        QVERIFY(w.windowTitle().endsWith("   ИНТЕРНЕТ ОТКЛЮЧЕН!!!   ИНТЕРНЕТ ОТКЛЮЧЕН!!!"));
        online = true;
        sw.TimerInetTimer();
        QVERIFY(sw.InternetOn());
        QCOMPARE(w.timer("TimerInet").interval(), 60000);
        QCOMPARE(w.statusPanel(0)->text(), QString("Ожидание загрузки.."));
        QVERIFY(!w.timer("TimerNext").isActive());  // only the button brings the schedule back
        // The schedule triggers in minutes 5, 20, 35 and 50 only.
        for (int minute : {4, 6, 19, 51}) {
            sw.clock = [minute] {
                return CycleClock{{2026, 12, 12, 10, minute}, {2026, 12, 12, 0, 0}};
            };
            w.timer("TimerNext").start();
            sw.TimerNextTimer();
            QVERIFY(w.timer("TimerNext").isActive());
            QVERIFY(!sw.cycleRunning());
        }
        // In minutes 5, 20, 35 and 50 (of any hour) a tick switches the schedule
        // off and starts a cycle; only a cycle that ran to its end switches it on again.
        // The waits below run the event loop: no timer may fire meanwhile.
        holdTimers(w);
        QSignalSpy finished(&sw, &SpaceWeatherController::cycleFinished);
        const std::pair<int, int> triggers[] = {{0, 5}, {10, 20}, {17, 35}, {23, 50}};
        for (const auto& [hour, minute] : triggers) {
            sw.clock = [hour, minute] {
                return CycleClock{{2026, 12, 12, hour, minute}, {2026, 12, 12, 0, 0}};
            };
            w.timer("TimerNext").start();
            sw.TimerNextTimer();
            QVERIFY2(!w.timer("TimerNext").isActive(), qPrintable(QString::number(minute)));
            QVERIFY2(sw.cycleRunning(), qPrintable(QString::number(minute)));
            QVERIFY(finished.wait(20000));
            QVERIFY(!sw.cycleRunning());
            QCOMPARE(w.timer("TimerNext").isActive(), finished.last()[0].toBool());
        }
        QCOMPARE(finished.size(), 4);
        // Not one transfer of those cycles reached its server: the panel says
        // so rather than a green "Интернет подключен", and goes on saying so
        // at the next connectivity check.
        QCOMPARE(w.statusPanel(2)->text(), QString("Нет связи с серверами"));
        QVERIFY(!w.statusPanel(2)->styleSheet().contains("green"));
        QVERIFY2(w.statusPanel(2)->toolTip().contains("Нет соединения с 127.0.0.1"),
                 qPrintable(w.statusPanel(2)->toolTip()));
        sw.TimerInetTimer();
        QCOMPARE(w.statusPanel(2)->text(), QString("Нет связи с серверами"));
        // Offline, the button does nothing at all.
        online = false;
        sw.TimerInetTimer();
        sw.btnInetClick();
        QVERIFY(!sw.cycleRunning());
    }

    // The window in English, chosen in the settings as the operator would:
    // nothing the operator reads is left in Russian, before a forecast and
    // after it, on every panel.
    void englishWindow() {
        writeIni("[Form]\nLanguage=en\n");
        const char separator = localeDecimalSeparator();
        const QLocale locale;
        const WindowLanguage language =
            ChooseWindowLanguage(StoredWindowLanguage(ini().toStdString()), "ru_RU");
        QCOMPARE(language, WindowLanguage::English);
        QVERIFY(ApplyWindowLanguage(*qApp, language, ZORVANTA_PROGDIR));
        const auto back = qScopeGuard([&] {
            RemoveWindowLanguage(*qApp);
            setLocaleDecimalSeparator(separator);
            QLocale::setDefault(locale);
        });
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        holdTimers(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Zorvanta HF band. v 6.0.0.2 of 08.10.2017"));
        QCOMPARE(w.stationPanel().forecastButton()->text(), QString("Calculate"));
        QCOMPARE(w.dock("Результаты расчета")->windowTitle(), QString("Calculation results"));
        w.runForecast();
        w.waitForForecast();
        QTRY_VERIFY_WITH_TIMEOUT(w.bandPlanner().grid()->plan().has_value(), 10000);
        QCoreApplication::processEvents();
        QStringList russian;
        for (const char* title :
             {"Результаты расчета", "Обзор диапазонов", "Данные ИРИ", "Зонд ИПГ", "Зонд Измиран",
              "Зонд Италия", "Зонд Прага", "Рекомендации", "Справочники", "О программе",
              "Выбор корреспондента", "Характеристики аппаратуры "}) {
            QDockWidget* d = w.dock(title);
            QVERIFY(d);
            d->raise();
            QCoreApplication::processEvents();
            russian << russianTexts(w);
        }
        russian.removeDuplicates();
        QVERIFY2(russian.isEmpty(), qPrintable("\n" + russian.join("\n")));
        // The charts and the status bar after a forecast; its numbers with a point.
        for (QChartView* view : w.findChildren<QChartView*>()) {
            QChart* chart = view->chart();
            QVERIFY2(!chart->title().contains(QRegularExpression("[\\x{0400}-\\x{04FF}]")),
                     qPrintable(chart->title()));
            for (QAbstractSeries* series : chart->series())
                QVERIFY2(!series->name().contains(QRegularExpression("[\\x{0400}-\\x{04FF}]")),
                         qPrintable(series->name()));
        }
        QCOMPARE(w.resultsPanel().chart1()->title(),
                 QString("Electromagnetic availability of the station by signal-to-noise ratio"));
        QCOMPARE(w.resultsPanel().chartOper1()->series()[0]->name(), QString("F2 MUF-OWF"));
        QCOMPARE(w.resultsPanel().header()->text(),
                 QString("Calculation for a distance of 711 km"));
        QVERIFY2(w.statusPanel(0)->text().startsWith("Model: "),
                 qPrintable(w.statusPanel(0)->text()));
        QVERIFY2(w.resultsPanel().lbInfoMUF1()->text().contains(QRegularExpression(R"(\d\.\d)")),
                 qPrintable(w.resultsPanel().lbInfoMUF1()->text()));
    }

    // The language follows the stored choice, else the locale.
    void windowLanguageChoice_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian locale") << ""
                                        << "ru_RU" << false;
        QTest::newRow("Russian in Ukraine") << ""
                                            << "ru_UA" << false;
        QTest::newRow("bare ru") << ""
                                 << "ru" << false;
        QTest::newRow("English locale") << ""
                                        << "en_US" << true;
        QTest::newRow("German locale") << ""
                                       << "de_DE" << true;
        QTest::newRow("C locale") << ""
                                  << "C" << true;
        QTest::newRow("stored English wins") << "en"
                                             << "ru_RU" << true;
        QTest::newRow("stored Russian wins") << "ru"
                                             << "en_GB" << false;
        QTest::newRow("unknown value follows the locale") << "fr"
                                                          << "ru_RU" << false;
    }
    void windowLanguageChoice() {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(bool, english);
        QCOMPARE(ChooseWindowLanguage(stored.toStdString(), locale) == WindowLanguage::English,
                 english);
    }

    // Texts the window sets while it runs: whole, with numbers, line by line.
    void translatedTexts_data() {
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("whole") << "Рассчитать"
                               << "Calculate";
        // Country names follow the language (the prefix table has both).
        QTest::newRow("country") << "Австралия, Новый Южный Уэльс"
                                 << "Australia, New South Wales";
        QTest::newRow("numbers kept") << "Расчет для дальности 12345 км"
                                      << "Calculation for a distance of 12345 km";
        QTest::newRow("blanks kept") << " Рассчитать "
                                     << " Calculate ";
        QTest::newRow("lines") << "Рассчитать\r\nРекомендации"
                               << "Calculate\r\nRecommendations";
        QTest::newRow("head and reason") << "Ошибка расчета: Рассчитать"
                                         << "Calculation error: Calculate";
        QTest::newRow("lines of clauses")
            << "Трасса 711 км, скачков: 1; Rz12 = 82.6; максимальная МПЧ 12.52 МГц.\n"
               "Модель: встроенная компактная модель; Индекс: встроенная модель солнечного "
               "цикла, F10.7 по Rz12, встроенное поле"
            << "Path 711 km, hops: 1; Rz12 = 82.6; maximum MUF 12.52 MHz.\n"
               "Model: built-in compact model; Index: built-in solar cycle model, F10.7 from "
               "Rz12, built-in field";
        QTest::newRow("paths kept")
            << "Файлы модели ионосферы ищутся в /opt/z/DATA/"
            << "The ionosphere model's files are looked for in /opt/z/DATA/";
        QTest::newRow("unknown stays") << "Абырвалг"
                                       << "Абырвалг";
        QTest::newRow("not Russian") << "F2 12.5"
                                     << "F2 12.5";
    }
    void translatedTexts() {
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QCOMPARE(TranslateText(russian), russian);  // Russian: the source texts
        QVERIFY(ApplyWindowLanguage(*qApp, WindowLanguage::English, ZORVANTA_PROGDIR));
        const QString translated = TranslateText(russian);
        RemoveWindowLanguage(*qApp);
        QCOMPARE(translated, english);
    }

    // The choice on "О программе" is stored at once and says when it applies.
    void languageChoiceIsStored() {
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        holdTimers(w);
        auto* combo = w.findChild<QComboBox*>("cmbLanguage");
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QString("Русский"));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(IniFile::Load(ini().toStdString()).read("Form", kLanguageKey), std::string("en"));
        QCOMPARE(w.label("lbLanguageNote")->text(),
                 QString("Со следующего запуска / From the next start"));
        // The window itself stays Russian until then.
        QCOMPARE(w.stationPanel().forecastButton()->text(), QString("Рассчитать"));
        // The close keeps the choice beside the other settings.
        w.close();
        QCOMPARE(IniFile::Load(ini().toStdString()).read("Form", kLanguageKey), std::string("en"));
        QVERIFY(!IniFile::Load(ini().toStdString()).read("SaveDat", "PowePrd").empty());
    }

    void screenshots() {
        const QString out = qEnvironmentVariable("ZORVANTA_SCREENSHOTS");
        if (out.isEmpty()) QSKIP("set ZORVANTA_SCREENSHOTS to a folder to save the screens");
        FakeDialogs dialogs;
        MainWindow w(paths(), dialogs);
        w.show();
        w.UTTimer();
        QTest::qWait(200);
        QVERIFY(w.grab().save(out + "/main_window.png"));
        SplashScreen splash(nullptr, 100000);
        splash.show();
        QVERIFY(splash.grab().save(out + "/splash.png"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
