#include "shell/main_window.h"

#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QThread>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/version.h"
#include "forecast/forecast_engine.h"
#include "forecast/input_check.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "ionosphere/reference_db.h"
#include "model/solar_index.h"
#include "planner/path_planner.h"
#include "shell/band_planner_panel.h"
#include "shell/coverage_overlay.h"
#include "shell/dx_panel.h"
#include "shell/ionogram_view.h"
#include "shell/nomogram_widget.h"
#include "shell/recommendations_panel.h"
#include "shell/results_panel.h"
#include "shell/single_line_edits.h"
#include "shell/space_weather_panel.h"
#include "shell/station_input.h"
#include "shell/station_panel.h"
#include "shell/user_dialogs.h"
#include "shell/window_language.h"
#include "shell/world_map_widget.h"

namespace zorvanta {

namespace {

// Outside pages behind the reference links.
constexpr const char* kIzmiranForecastUrl = "https://www.izmiran.ru/services/";
constexpr const char* kIpgUrl = "https://ipg.geospace.ru/";
constexpr const char* kIndexFilesUrl = "https://irimodel.org/indices/";

QLabel* linkLabel(const QString& caption, QWidget* parent, std::function<void()> action) {
    auto* label = new QLabel(QString("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    QObject::connect(label, &QLabel::linkActivated, label, [action](const QString&) { action(); });
    return label;
}

}  // namespace

ProgramPaths ShellPaths::program() const {
    ProgramPaths p;
    p.progDir = progDir;
    p.perUser = perUser;
    p.settingsFile = settingsFile;
    p.tmpDir = tmpDir.empty() ? progDir + "Tmp" : tmpDir;
    p.exchangeDir = exchangeDir.empty() ? progDir + "DATA/" : exchangeDir;
    p.modelProgram = progDir + "DATA/tarvex";
    return p;
}

MainWindow::MainWindow(ShellPaths paths, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), paths_(std::move(paths)), places_(paths_.program()), dialogs_(dialogs) {
    pdfViewerAvailable_ = paths_.pdfViewerProbe ? paths_.pdfViewerProbe : PdfViewerInstalled;
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setGeometry(269, 83, 1259, 906);
    setDockNestingEnabled(true);
    FormCreate();
    connect(this, &QMainWindow::tabifiedDockWidgetActivated, this,
            [this] { showFullTabCaptions(); });
    for (auto& [title, d] : docks_)
        connect(d, &QDockWidget::dockLocationChanged, this, [this] { showFullTabCaptions(); });
    showFullTabCaptions();
    // In English every Russian text is replaced once built and after each forecast.
    TranslateWidgetTree(this);
    connect(this, &MainWindow::forecastFinished, this, [this] { TranslateWidgetTree(this); });
    connect(bandPlanner_, &BandPlannerPanel::planned, this,
            [this] { TranslateWidgetTree(bandPlanner_); });
}

MainWindow::~MainWindow() = default;

QTimer& MainWindow::timer(const QString& name) {
    return *timers_.at(name);
}

QLabel* MainWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

QDockWidget* MainWindow::dock(const QString& title) const {
    const auto it = docks_.find(title);
    return it == docks_.end() ? nullptr : it->second;
}

void MainWindow::buildDocks() {
    auto makeDock = [this](const QString& title, QWidget* content, Qt::DockWidgetArea area) {
        auto* d = new QDockWidget(title, this);
        d->setObjectName(title);
        d->setWidget(content);
        d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                       QDockWidget::DockWidgetClosable);
        addDockWidget(area, d);
        docks_[title] = d;
        return d;
    };
    // Left: the tabbed group, in its tab order.
    station_ = new StationPanel(dialogs_, this);
    results_ = new ResultsPanel(this);
    // The table asks for the requirement while the window is being taken
    // apart too (its geometry updates as its siblings go), after the form
    // has gone: ask the edit itself, through a guard.
    recommendations_ = new RecommendationsPanel(
        [edit = QPointer<QLineEdit>(station_->edit("TreburmSign_Schum"))] {
            return edit ? edit->text() : QString();
        },
        this);
    connect(station_->edit("TreburmSign_Schum"), &QLineEdit::textChanged, recommendations_,
            [this] { recommendations_->requirementChanged(); });
    auto* iri = new QWidget(this);
    auto* iriLayout = new QVBoxLayout(iri);
    iriLayout->addWidget(
        new QLabel("Расчетные параметры ионосферы в первой точке отражения по ИРИ-2016", iri));
    memo1_ = new QPlainTextEdit(iri);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);
    // The model's report is a table in fixed columns: a fixed-pitch font keeps
    // each heading over its column.
    QFont report = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    report.setStyleHint(QFont::Monospace);
    report.setFixedPitch(true);
    report.setPointSize(9);
    memo1_->setFont(report);
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    iriLayout->addWidget(memo1_, 2);
    iriLayout->addWidget(
        new QLabel("Табличные данные ионозонда \"Парус\" института прикладной геофизики", iri));
    memo2_ = new QPlainTextEdit(iri);
    memo2_->setObjectName("Memo2");
    memo2_->setReadOnly(true);
    QFont fixed("Lucida Console", 8);
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    memo2_->setFont(fixed);
    memo2_->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars
    iriLayout->addWidget(memo2_, 1);
    auto* resultsScroll = new QScrollArea(this);
    resultsScroll->setWidget(results_);
    resultsScroll->setWidgetResizable(true);

    QDockWidget* first = makeDock("Результаты расчета", resultsScroll, Qt::LeftDockWidgetArea);
    bandPlanner_ = new BandPlannerPanel(this);
    tabifyDockWidget(first, makeDock("Обзор диапазонов", bandPlanner_, Qt::LeftDockWidgetArea));
    dx_ = new DxPanel(this);
    tabifyDockWidget(first, makeDock("DX сейчас", dx_, Qt::LeftDockWidgetArea));
    tabifyDockWidget(first, makeDock("Данные ИРИ", iri, Qt::LeftDockWidgetArea));
    // The four ionograms: Moscow, Rome, Troitsk, Prague (panel order of the cycle).
    struct Sonde {
        const char *dock, *image, *heading;
    };
    const Sonde sondes[4] = {
        {"Зонд ИПГ", "IonoMSK",
         "Данные ионозонда \"Парус\" института прикладной геофизики (г.Москва)"},
        {"Зонд Италия", "IonoRim", "Ионограмма итальянского ионозонда"},
        {"Зонд Измиран", "IonoIzmir", "Ионограмма дигизонда ИЗМИРАНа (г.Троицк) "},
        {"Зонд Прага", "IonoPraga", "Ионограмма пражского дигизонда"},
    };
    QDockWidget* sondeDocks[4];
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QString::fromUtf8(sondes[i].heading), page));
        pictures_[i] = new IonogramView(page);
        pictures_[i]->setObjectName(sondes[i].image);
        pictures_[i]->setMinimumSize(200, 150);
        layout->addWidget(pictures_[i], 1);
        sondeDocks[i] = makeDock(sondes[i].dock, page, Qt::LeftDockWidgetArea);
    }
    // Tab order: ИПГ, Измиран, Италия, Прага.
    for (int i : {0, 2, 1, 3}) tabifyDockWidget(first, sondeDocks[i]);
    tabifyDockWidget(first, makeDock("Рекомендации", recommendations_, Qt::LeftDockWidgetArea));

    // Справочники: documents and outside pages.
    auto* refs = new QWidget(this);
    auto* refsLayout = new QVBoxLayout(refs);
    refsLayout->addWidget(linkLabel("Солнечная активность и КВ прохождение", refs, [this] {
        openDocument("Sun.pdf", "Сообщение 0F46C5D1: \n\rНе найден файл документации.");
    }));
    refsLayout->addWidget(linkLabel("Описание программы", refs, [this] {
        openDocument("Zorvanta.pdf", "Сообщение DE0D57ED: \n\rНе найден файл документации.");
    }));
    refsLayout->addWidget(
        linkLabel("ИЗМИРАН", refs, [] { QDesktopServices::openUrl(QUrl(kIzmiranForecastUrl)); }));
    refsLayout->addWidget(linkLabel("Институт прикладной геофизики имени академика Е. К. Федорова",
                                    refs, [] { QDesktopServices::openUrl(QUrl(kIpgUrl)); }));
    refsLayout->addWidget(
        new QLabel("<b>Номограмма определения условий прохождения радиоволн по солнечной и "
                   "геомагнитной активности</b>",
                   refs));
    nomogram_ = new NomogramWidget(refs);
    refsLayout->addWidget(nomogram_);
    WolFSprav_ = new QLabel("Wolf", refs);
    WolFSprav_->setObjectName("WolFSprav");
    WolFSprav_->setStyleSheet("font-weight: bold");
    WolFSprav_->setVisible(false);
    lbApKi_ = new QLabel("Ap Ki", refs);
    lbApKi_->setObjectName("lbApKi");
    lbApKi_->setStyleSheet("font-weight: bold");
    lbApKi_->setVisible(false);
    refsLayout->addWidget(WolFSprav_);
    refsLayout->addWidget(lbApKi_);
    auto* notes = new QLabel(
        "Индекс Ap — суточная мера геомагнитной активности (0–400); Kp — трехчасовой индекс (0–9). "
        "Поток F10.7 — радиоизлучение Солнца на волне 10,7 см в единицах sfu: чем он выше, тем "
        "выше МПЧ.",
        refs);
    notes->setWordWrap(true);
    refsLayout->addWidget(notes);
    refsLayout->addStretch(1);
    tabifyDockWidget(first, makeDock("Справочники", refs, Qt::LeftDockWidgetArea));

    // О программе.
    auto* about = new QWidget(this);
    auto* aboutLayout = new QVBoxLayout(about);
    auto* aboutText = new QLabel(
        "<h3>Zorvanta</h3><p>Долгосрочный прогноз прохождения КВ-радиоволн между двумя станциями: "
        "МПЧ слоя F2, "
        "соотношение сигнал/шум и надежность связи по часам суток.</p>"
        "<p>(Рекомендации Международного Союза Электросвязи  (ITU-R) Р.1240, Р.533)</p>",
        about);
    aboutText->setWordWrap(true);
    aboutLayout->addWidget(aboutText);
    aboutLayout->addWidget(new QLabel("Версия " ZORVANTA_VERSION, about));
    lbRz12_APF_ = new QLabel(about);
    lbRz12_APF_->setObjectName("lbRz12_APF");
    aboutLayout->addWidget(lbRz12_APF_);
    lbPlaces_ = new QLabel(about);
    lbPlaces_->setObjectName("lbPlaces");
    lbPlaces_->setWordWrap(true);
    lbPlaces_->setTextFormat(Qt::PlainText);
    lbPlaces_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    aboutLayout->addWidget(lbPlaces_);
    aboutLayout->addWidget(linkLabel("Проверить обновление на сайте изготовителя", about,
                                     [] { QDesktopServices::openUrl(QUrl(kIndexFilesUrl)); }));
    auto* credits = new QLabel(
        "<p><b>Данные, которыми пользуется программа</b></p>"
        "<ul><li>Коэффициенты ионосферной модели (карты ITU-R P.1239 URSI-88 и CCIR) и индексы "
        "ig_rz.dat, apf107.dat — из открытого распространения модели International Reference "
        "Ionosphere (irimodel.org), свободное использование со ссылкой на источник; "
        "устанавливаются пользователем в папку DATA.</li>"
        "<li>Главное магнитное поле IGRF-14 — IAGA, свободное использование.</li>"
        "<li>Контуры стран — Natural Earth, общественное достояние.</li>"
        "<li>Список префиксов позывных — по файлу стран cty.dat, свободное использование "
        "со ссылкой на источник.</li></ul>",
        about);
    credits->setWordWrap(true);
    credits->setTextFormat(Qt::RichText);
    aboutLayout->addWidget(credits);
    aboutLayout->addWidget(MakeLanguageChoice(about, paths_.settingsFile));
    aboutLayout->addStretch(1);
    QDockWidget* aboutDock = makeDock("О программе", about, Qt::LeftDockWidgetArea);
    tabifyDockWidget(first, aboutDock);
    // Each activation shows the date of the model's index files and the
    // months they cover, read from their content: a copied file's date says
    // nothing of how far ahead it reaches.
    connect(aboutDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible) return;
        showPlaces();
        lbRz12_APF_->clear();
        // Each file where the model takes it from: the user's folder first.
        const std::string indexDir = places_.findModelFile("ig_rz.dat");
        const std::string fluxDir = places_.findModelFile("apf107.dat");
        QStringList lines;
        std::optional<model::MonthlyIndices> idx;
        if (!indexDir.empty()) idx = model::ReadIgRz(indexDir + "ig_rz.dat");
        const auto fluxDay =
            fluxDir.empty() ? std::nullopt : model::Apf107LastDay(fluxDir + "apf107.dat");
        // The files are dated by the last month both cover, read from their
        // content: the date of a copied file says when it was copied.
        if (idx || fluxDay) {
            int year = idx ? idx->statedLastYear : fluxDay->year;
            int month = idx ? idx->statedLastMonth : fluxDay->month;
            if (fluxDay && fluxDay->year * 12 + fluxDay->month < year * 12 + month)
                year = fluxDay->year, month = fluxDay->month;
            lines << QString("Файлы ig_rz.dat и apf107.dat: данные по %1.%2")
                         .arg(month, 2, 10, QChar('0'))
                         .arg(year);
        }
        if (idx)
            lines << QString("Индексы ig_rz.dat: по %1.%2")
                         .arg(idx->statedLastMonth, 2, 10, QChar('0'))
                         .arg(idx->statedLastYear);
        else
            lines << "Файла индексов ig_rz.dat нет: модель берет встроенный прогноз "
                     "солнечного цикла";
        if (fluxDay)
            lines << QString("Поток F10.7 apf107.dat: по %1.%2.%3")
                         .arg(fluxDay->day, 2, 10, QChar('0'))
                         .arg(fluxDay->month, 2, 10, QChar('0'))
                         .arg(fluxDay->year);
        lbRz12_APF_->setText(lines.join("\n"));
    });
    first->raise();

    // Right: the map above the input form.
    map_ = new WorldMapPanel(this);
    coverage_ = new CoverageOverlay(map_->view(), map_);
    map_->addControlRow(coverage_->controls());
    map_->addControlRow(dx_->mapMarks());
    dx_->mapMarks()->show();
    makeDock("Выбор корреспондента", map_, Qt::RightDockWidgetArea);
    // The own station on the map follows every edit of its coordinates, the
    // title follows the call sign, a click picks the correspondent.
    station_->onOwnStationMoved = [this](std::optional<double> lat, std::optional<double> lon) {
        map_->setOwnStation(lat, lon);
    };
    map_->setOwnStation(station_->LatPrd(), station_->LongPrd());
    // The correspondent's marker and path follow its fields; typed
    // coordinates also replace the country, which belongs to another point.
    station_->onCorrespondentMoved = [this](std::optional<QPointF> lonLat, bool typed) {
        map_->setCorrespondent(lonLat);
        if (typed)
            station_->edit("State")->setText(lonLat ? map_->countryAt(lonLat->x(), lonLat->y())
                                                    : QString());
    };
    connect(station_->edit("Call"), &QLineEdit::textChanged, map_->view(), &WorldMapView::setTitle);
    connect(station_->edit("Prefix"), &QLineEdit::textChanged, map_,
            &WorldMapPanel::PrefixPropertiesChange);
    connect(map_, &WorldMapPanel::prefixLookedUp, station_, &StationPanel::setCorrespondent);
    connect(map_, &WorldMapPanel::correspondentChosen, this,
            [this](double lat, double lon, const QString& country) {
                station_->setCorrespondent(lat, lon, country);
                QLineEdit* state = station_->edit("State");
                // The operator can type the correspondent's name at once.
                QCursor::setPos(state->mapToGlobal(state->rect().center()));
                state->setFocus();
            });
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(station_);
    scroll->setWidgetResizable(true);
    // The form scrolls when the window is lower than its content.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(station_->minimumSizeHint().width() + 24);
    // "Рассчитать" stands below the scrolled form, never scrolled away.
    auto* form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 4);
    formLayout->addWidget(scroll, 1);
    formLayout->addWidget(station_->forecastButton());
    makeDock("Характеристики аппаратуры ", form, Qt::RightDockWidgetArea);
    splitDockWidget(docks_["Выбор корреспондента"], docks_["Характеристики аппаратуры "],
                    Qt::Vertical);
}

namespace {

// A status panel that shortens a long text with "…" and shows the whole
// text as its tool tip, whoever set it.
class StatusLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    // A small picture before the text (the connection panels).
    void setIcon(const QIcon& icon) {
        icon_ = icon;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        return QLabel::sizeHint() + QSize(icon_.isNull() ? 0 : 20, 0);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = contentsRect();
        if (!icon_.isNull()) {
            const int side = std::min(16, r.height());
            icon_.paint(&p, QRect(r.left(), r.top() + (r.height() - side) / 2, side, side));
            r.setLeft(r.left() + side + 4);
        }
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
            if (cut)
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(e);
    }

  private:
    QIcon icon_;
};

}  // namespace

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    auto panel = [this, bar](int i, const QString& text, int width) {
        status_[i] = new StatusLabel(text, bar);
        if (width > 0) status_[i]->setFixedWidth(width);
        bar->addWidget(status_[i]);
    };
    panel(0, "Выполняемые действия", 300);
    progress_ = new QProgressBar(bar);
    progress_->setRange(0, 23);
    progress_->setValue(0);
    progress_->setFixedSize(100, 14);
    progress_->setTextVisible(false);
    // A groove with a filled chunk: idle it must not look like an input field.
    progress_->setStyleSheet(
        "QProgressBar { border: 1px solid #9a9a9a; border-radius: 3px; background: #e4e4e4; }"
        "QProgressBar::chunk { background: #3a7bd5; border-radius: 2px; }");
    bar->addWidget(progress_);
    panel(1, "", 0);  // the hour progress bar stands in panel 1
    status_[1]->setVisible(false);
    // The connection panels: 150 px, wider when the font needs it.
    panel(2, "Интернет подключен", 0);
    status_[2]->setMinimumWidth(150);
    status_[2]->setStyleSheet("color: green; font-weight: bold");
    static_cast<StatusLabel*>(status_[2])
        ->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    status_[2]->setVisible(false);
    panel(3, "Интернет отключен!", 0);
    status_[3]->setMinimumWidth(150);
    status_[3]->setStyleSheet("color: red; font-weight: bold");
    static_cast<StatusLabel*>(status_[3])
        ->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
    status_[3]->setVisible(false);
    panel(4, "", 0);
    status_[4]->setMinimumWidth(360);  // the clock: at least 360, as wide as both date-times need
    panel(5, "", 24);
    // A closed dock comes back from here (or from a right click on a dock's tab or title).
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
        std::unique_ptr<QMenu> menu(createPopupMenu());
        if (menu) menu->exec(bar->mapToGlobal(at));
    });
}

QMenu* MainWindow::createPopupMenu() {
    QMenu* menu = QMainWindow::createPopupMenu();
    if (menu) menu->setTitle("Панели окна");
    return menu;
}

void MainWindow::FormCreate() {
    // Timers: the clock, the first download, the schedule, the connectivity
    // check, the terminator and the model-run timer.
    struct TimerSetting {
        const char* name;
        int ms;
        bool running;
    };
    for (const TimerSetting& t :
         {TimerSetting{"UT", 1000, true}, TimerSetting{"TimerTekSost", 5000, true},
          TimerSetting{"TimerNext", 30000, false}, TimerSetting{"TimerInet", 1000, false},
          TimerSetting{"TimTermin", 600000, true}, TimerSetting{"Timer1", 2000, false}}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(t.name);
        timer->setInterval(t.ms);
        timers_[t.name] = timer;
    }
    connect(timers_["UT"], &QTimer::timeout, this, &MainWindow::UTTimer);
    timers_["UT"]->start();
    timers_["TimerTekSost"]->start();
    timers_["TimTermin"]->start();

    // Areas of the window.
    buildDocks();
    buildStatusBar();
    // The terminator timer runs from the start and redraws the map whatever
    // becomes of the database below.
    connect(timers_["TimTermin"], &QTimer::timeout, map_, &WorldMapPanel::TerminClick);
    KeepEditsSingleLine(this);
    // Connectivity check and the space-weather downloads.
    SpaceWeatherWidgets sw{results_->lbWolf,
                           results_->lbAp,
                           results_->lbApSost,
                           results_->lbUsloviya,
                           results_->lbOcenka,
                           WolFSprav_,
                           lbApKi_,
                           nomogram_,
                           memo2_,
                           {pictures_[0], pictures_[1], pictures_[2], pictures_[3]},
                           status_[0],
                           status_[2],
                           status_[3],
                           progress_,
                           this,
                           results_->lbStateNote,
                           results_->stateGroup};
    spaceWeather_ = std::make_unique<SpaceWeatherController>(
        HostsFromSettings(paths_.settingsFile), places_.tmpDir, sw, *timers_["TimerInet"],
        *timers_["TimerNext"], *timers_["TimerTekSost"],
        paths_.internetProbe ? paths_.internetProbe : std::function<bool()>(InternetConnected));
    connect(results_->btnInet, &QPushButton::clicked, spaceWeather_.get(),
            &SpaceWeatherController::btnInetClick);
    connect(spaceWeather_.get(), &SpaceWeatherController::onlineShown, this, [this](bool answer) {
        static_cast<StatusLabel*>(status_[2])
            ->setIcon(style()->standardIcon(answer ? QStyle::SP_DialogApplyButton
                                                   : QStyle::SP_MessageBoxWarning));
    });
    // Today's soundings: kept for a day in the data place, fed by each cycle.
    todays_ = std::make_unique<TodaysSoundings>(places_.exchangeDir + "soundings.csv",
                                                CycleStationFromSettings(paths_.settingsFile),
                                                [] { return NowUT(); });
    connect(spaceWeather_.get(), &SpaceWeatherController::soundingTable, this,
            [this](const std::vector<std::string>& lines) {
                if (const auto why = todays_->addCycleTable(lines))
                    spaceWeather_->addCycleFailure(QString::fromStdString(*why));
            });
    spaceWeather_->InetConnectProverka();

    // Settings.
    const IniFile settings = IniFile::Load(paths_.settingsFile);
    LoadSettings(settings, *this);
    fitToScreen();
    if (settings.read("Form", kMaximizedKey) == "1") setWindowState(Qt::WindowMaximized);
    // The docks as the operator left them; a state of another layout is refused by Qt.
    dockStateRestored_ = restoreState(
        QByteArray::fromBase64(QByteArray::fromStdString(settings.read("Form", kDockStateKey))),
        kDockStateVersion);
    station_->applyShownSiteLevel();
    map_->setCorrespondent(station_->correspondent());

    // The reference database.
    try {
        db_ = std::make_unique<ReferenceDatabase>(paths_.progDir + "dbPrognoz.sqlite");
    } catch (const DatabaseError& e) {
        dialogs_.message(this, MessageKind::Error, "Zorvanta",
                         QString(kDatabaseFailure) + QString::fromUtf8(e.what()));
    }
    model_ = std::make_unique<ModelProgram>(ModelPlaces{places_.exchangeDir, places_.modelProgram});
    engine_ = std::make_unique<ForecastEngine>(*model_, db_.get(), dialogs_);
    // The day planner and the coverage map: the same path function, the
    // planner on the forecast's own model run, the coverage map on the
    // model's code in this process for its thousands of points.
    if (db_) {
        try {
            auto planner = std::make_shared<const PathPlanner>(
                places_.modelDataDirs(), paths_.progDir + "dbPrognoz.sqlite",
                NumberCacheFolder(places_));
            bandPlanner_->setPlanner(planner);
            coverage_->setPlanner(planner);
            planner_ = planner;
            dx_->setPlanner(planner);
        } catch (const std::exception&) {
            // Without its own connection to the tables neither view has data.
        }
    }
    coverage_->setFormSource([this] { return station_->formTexts(); });
    // The coverage map takes today's correction as the forecast does.
    coverage_->setRequestAdjust([this](PathRequest& r) {
        const TodayPlan plan = PlanToday(*todays_, results_->cbTekDan()->isChecked(), r,
                                         planner_ ? &planner_->inProcess() : nullptr);
        return plan.corrected ? "Исправлено: " + EffectiveSunspotText(plan.effective) : plan.note;
    });
    // The DX list too: every view of a forecast number says the same.
    dx_->setRequestAdjust([this](PathRequest& r) {
        const TodayPlan plan = PlanToday(*todays_, results_->cbTekDan()->isChecked(), r,
                                         planner_ ? &planner_->inProcess() : nullptr);
        return plan.corrected ? "Исправлено: " + EffectiveSunspotText(plan.effective)
                              : std::string();
    });
    connect(results_->cbTekDan(), &QCheckBox::toggled, this, [this] {
        if (engine_->pathIonosphere()) runForecast();
        if (coverage_->enabled()->isChecked()) coverage_->restart();
        dx_->refresh();
    });
    connect(results_->btnSoundings(), &QPushButton::clicked, this, &MainWindow::openSoundingsFile);
    dx_->setFormSource([this] { return station_->formTexts(); });
    // The coverage map follows every input it reads (the own station, the
    // date, the frequency, the equipment, the requirement, the noise at the
    // receiving site, the sunspot number) once typing pauses; the day planner
    // belongs to the last forecast and is withdrawn when any of its inputs
    // changes. Progress of the coverage map is the status bar's.
    auto* recover = new QTimer(this);
    recover->setSingleShot(true);
    recover->setInterval(400);
    connect(recover, &QTimer::timeout, coverage_, [this] {
        if (coverage_->enabled()->isChecked()) coverage_->restart();
    });
    // "DX сейчас" reads what the coverage map reads but the frequency.
    auto* dxRecover = new QTimer(this);
    dxRecover->setSingleShot(true);
    dxRecover->setInterval(400);
    connect(dxRecover, &QTimer::timeout, dx_, &DxPanel::refresh);
    const auto changed = [this, recover, dxRecover](bool coverageReads) {
        bandPlanner_->inputsChanged();
        if (coverageReads) recover->start(), dxRecover->start();
    };
    connect(station_->longPath(), &QCheckBox::toggled, this, [this, changed](bool on) {
        map_->setLongPath(on);
        changed(true);
    });
    connect(dx_, &DxPanel::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    // The list's countries on the map, coloured by their best reliability;
    // they and the coverage map take turns.
    const auto showMarks = [this] {
        map_->view()->setMarks(dx_->mapMarks()->isChecked() && dx_->list()
                                   ? DxMapMarks(*dx_->list())
                                   : std::vector<MapMark>{});
    };
    connect(dx_, &DxPanel::listed, this, [this, showMarks] {
        progress_->setRange(0, 23);
        progress_->setValue(0);
        showMarks();
    });
    connect(dx_->mapMarks(), &QCheckBox::toggled, this, [this, showMarks](bool on) {
        if (on) coverage_->enabled()->setChecked(false);
        showMarks();
    });
    connect(coverage_->enabled(), &QCheckBox::toggled, this, [this](bool on) {
        if (on) dx_->mapMarks()->setChecked(false);
    });
    connect(dx_, &DxPanel::countryChosen, this,
            [this](double lat, double lon, const QString& country) {
                station_->setCorrespondent(lat, lon, country);
                runForecast();
            });
    // Typed or set by a map click, a prefix, an equipment choice or the
    // settings alike. A forecast's own field texts come before its plan.
    for (const char* field :
         {"Lat2grad", "Lat2min", "Long2grad", "Long2min", "PowePrd", "Gprd", "Gprm",
          "PolosaPropusk", "TreburmSign_Schum", "NadevnSw", "iriRz12", "edtIndustrial"})
        connect(station_->edit(field), &QLineEdit::textChanged, this, [changed] { changed(true); });
    for (const char* field : {"Lat1grad", "Lat1min", "Long1grad", "Long1min"})
        connect(station_->edit(field), &QLineEdit::textChanged, this,
                [changed] { changed(false); });
    connect(station_->combo("FrabVal"), &QComboBox::currentTextChanged, recover,
            qOverload<>(&QTimer::start));
    connect(station_->siteCombo(), &QComboBox::currentIndexChanged, this,
            [changed] { changed(true); });
    connect(station_->rbIRI(), &QRadioButton::toggled, this, [changed] { changed(true); });
    connect(station_->dateEdit(), &QDateEdit::dateChanged, this, [changed] { changed(true); });
    for (const char* combo : {"AntennaPRD", "AntennaPRM", "cmbModulation"})
        connect(station_->combo(combo), &QComboBox::activated, this, [changed] { changed(true); });
    connect(coverage_, &CoverageOverlay::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    connect(coverage_, &CoverageOverlay::finished, this, [this] {
        progress_->setRange(0, 23);
        progress_->setValue(0);
    });
    connect(bandPlanner_, &BandPlannerPanel::bandChosen, this, [this](const QString& frequency) {
        station_->combo("FrabVal")->setEditText(frequency);
        runForecast();
        // The detailed forecast the click asked for is on the results tab.
        if (QDockWidget* results = docks_["Результаты расчета"]) {
            results->show();
            results->raise();
        }
    });
    connect(station_->forecastButton(), &QPushButton::clicked, this, &MainWindow::runForecast);
    if (!db_) return;  // the rest of start-up is skipped; the window opens all the same

    // The forecast date: today, UT.
    station_->dateEdit()->setDate(QDateTime::currentDateTimeUtc().date());
    // Temporary folder for downloads.
    FolderCreate();
    // Map: the own station (kept by onOwnStationMoved) and the terminator.
    map_->TerminClick();
    // Download schedule.
    timers_["TimerNext"]->start();
    // The map panel is 360 px high (applied when the window first shows).
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    showFullTabCaptions();
    if (laidOut_) return;
    laidOut_ = true;
    if (dockStateRestored_) return;  // the operator's own layout
    // Dock sizes take effect only once the window has its real size.
    resizeDocks({docks_["Выбор корреспондента"]}, {500}, Qt::Horizontal);
    QDockWidget* map = docks_["Выбор корреспондента"];
    QDockWidget* form = docks_["Характеристики аппаратуры "];
    resizeDocks({map, form}, {360, std::max(200, map->height() + form->height() - 360)},
                Qt::Vertical);
}

void MainWindow::showFullTabCaptions() {
    // The tab bars of tabbed docks are made by the window as docks move:
    // captions are never shortened; when they do not fit, the bar scrolls.
    for (QTabBar* bar : findChildren<QTabBar*>()) {
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(true);
        bar->setExpanding(false);
    }
}

void MainWindow::FolderCreate() {
    const QString tmp = QString::fromStdString(places_.tmpDir);
    // Said once, then start-up goes on: the map, the terminator and the
    // schedule do not need the folder; the downloads report their own failures.
    if (!QFileInfo(tmp).isDir() && !QDir().mkpath(tmp))
        dialogs_.message(this, MessageKind::Error, "Zorvanta", "Не могу создать папку: " + tmp);
}

void MainWindow::showPlaces() {
    QString text;
    for (const std::string& line : PlacesReport(places_))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    lbPlaces_->setText(text);
}

void MainWindow::UTTimer() {
    const DateTime now = NowUT();
    status_[4]->setText(QString::fromStdString(ClockText(now)));
    dx_->setCurrentHour(static_cast<int>((now - std::floor(now)) * 24) % 24);
}

void MainWindow::runForecast() {
    if (forecastRunning_) return;  // the button is off meanwhile
    const FormTexts form = station_->formTexts();
    if (!engine_->check(form)) {
        // The previous forecast stays as it was; the cursor goes where the fault is.
        status_[0]->setText("Выполняемые действия");
        if (engine_->outcome() == ForecastOutcome::Refused)
            focusField(QString::fromStdString(engine_->refusedField()));
        return;
    }
    status_[0]->setText("Выполняется долгосрочный прогноз...");
    PathRequest request = PathRequestOfForm(form, {StrToFloatAny(form.FrabVal)});
    const ForecastLabels labels{form.Call, form.State, form.FrabVal, form.iriRz12};
    // "Текущие данные": today's and tomorrow's forecast on the effective number.
    const TodayPlan today = PlanToday(*todays_, results_->cbTekDan()->isChecked(), request,
                                      planner_ ? &planner_->inProcess() : nullptr);
    // The model runs as a process of its own and may wait for another
    // forecast's turn in its folder: off the window's thread, so the window
    // stays alive; the bar only says that something runs.
    forecastRunning_ = true;
    station_->forecastButton()->setEnabled(false);
    progress_->setRange(0, 0);
    ForecastEngine* engine = engine_.get();
    std::shared_ptr<const PathPlanner> planner = planner_;
    QThread* worker = QThread::create([this, engine, request, labels, today, planner] {
        ComputedForecast computed = engine->compute(request);
        // The monthly median beside a corrected forecast: the same path on
        // the model's own number, the model's code in this process.
        std::optional<std::array<double, 25>> median;
        if (today.corrected && planner) try {
                const PathIonosphere p = ComputePathIonosphere(today.median, planner->ionosphere());
                median.emplace();
                for (size_t h = 0; h < 25; ++h) (*median)[h] = p.IonoOtr1[h].MUF;
            } catch (const std::exception&) {
                // No median line: the corrected forecast stands on its own.
            }
        QMetaObject::invokeMethod(
            this,
            [this, computed = std::move(computed), labels, today, median] {
                finishForecast(computed, labels, today, median);
            },
            Qt::QueuedConnection);
    });
    forecastWorkers_.start(worker);
}

void MainWindow::waitForForecast() {
    while (forecastRunning_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void MainWindow::finishForecast(const ComputedForecast& computed, const ForecastLabels& labels,
                                const TodayPlan& today,
                                const std::optional<std::array<double, 25>>& median) {
    forecastRunning_ = false;
    station_->forecastButton()->setEnabled(true);
    progress_->setRange(0, 23);
    engine_->show(computed, labels);
    TodayLayers layers;
    if (engine_->pathIonosphere())
        layers = TodayLayersOf(today, *todays_, *engine_->pathIonosphere(),
                               engine_->view().modelLine, median);
    engine_->showToday(layers);
    results_->cbTekDan()->setToolTip(QString::fromStdString(
        layers.correctionNote.empty() ? "Прогноз на сегодня и завтра (UT) по эффективному числу "
                                        "Вольфа из зондирований ионозонда за последние сутки"
                                      : layers.correctionNote));
    results_->operView()->setToolTip(QString::fromStdString(layers.measured.note));
    results_->field("edtRZ12")->setToolTip(
        today.corrected ? QString::fromStdString("Исправлено по зондированиям: " +
                                                 EffectiveSunspotText(today.effective))
                        : QString());
    progress_->setValue(0);
    const ForecastView& v = engine_->view();
    // A forecast that ran (or failed at the model) replaces every output.
    station_->showForecastFields(v);
    results_->showForecast(*engine_);
    recommendations_->showForecast(engine_->state().evaluation.MemUrov, v.Rekom);
    QString memo;
    for (const std::string& line : v.Memo1) memo += QString::fromStdString(line) + "\n";
    memo1_->setPlainText(memo);
    for (int i = 0; i < v.beeps; ++i) dialogs_.beep();
    // The day planner follows: the same path on the same model run, or the same failure.
    if (engine_->pathIonosphere()) {
        // The planner's line names the model: a corrected one says so.
        PathIonosphere path = *engine_->pathIonosphere();
        if (!layers.modelLine.empty()) path.model.modelLine = layers.modelLine;
        bandPlanner_->planPath(path, engine_->request());
    } else
        bandPlanner_->forecastFailed(QString::fromStdString(engine_->failureReason()));
    switch (engine_->outcome()) {
        case ForecastOutcome::ModelFailed:
        case ForecastOutcome::ModelRefusedInput:
        case ForecastOutcome::CalculationFailed:
            status_[0]->setText("Ошибка расчета: " +
                                QString::fromStdString(engine_->failureReason()));
            break;
        default:
            // The status bar names the model behind this forecast.
            status_[0]->setText(v.modelLine.empty() ? QString("Выполняемые действия")
                                                    : QString::fromStdString(v.modelLine));
    }
    emit forecastFinished();
}

void MainWindow::openSoundingsFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, "Зондирования ионозонда", QString(),
                                     "Таблицы и CSV (*.txt *.csv *.dat);;Все файлы (*)");
    if (path.isEmpty()) return;
    if (const auto why = todays_->openFile(path.toStdString()))
        dialogs_.message(
            this, MessageKind::Error, "Zorvanta",
            "Зондирования не прочитаны, прежние сохранены.\r\n\r\n" + QString::fromStdString(*why));
    else if (results_->cbTekDan()->isChecked() && engine_->pathIonosphere())
        runForecast();
}

void MainWindow::focusField(const QString& name) {
    QWidget* field = station_->edit(name);
    if (!field) field = station_->combo(name);
    if (!field) return;
    // A field in a scrolled form or a hidden group must be brought into view first.
    if (QDockWidget* form = docks_["Характеристики аппаратуры "]) {
        form->show();
        form->raise();
    }
    if (name == "iriRz12") station_->rbRuki()->setChecked(true);
    if (auto* scroll = qobject_cast<QScrollArea*>(docks_["Характеристики аппаратуры "]->widget()))
        scroll->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

void MainWindow::openDocument(const QString& fileName, const QString& message) {
    const QString path = QString::fromStdString(paths_.progDir) + "DOC/" + fileName;
    if (!QFileInfo::exists(path)) {
        dialogs_.message(this, MessageKind::Error, "Ошибка открытия приложения.", message);
        return;
    }
    // The file is there: if nothing on this desktop opens a PDF, say that,
    // and open its folder so the operator can take it elsewhere.
    if (!pdfViewerAvailable_() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        const QString folder = QFileInfo(path).absolutePath();
        dialogs_.message(this, MessageKind::Error, "Ошибка открытия приложения.",
                         "Не найдена программа для просмотра PDF: " + path +
                             "\r\nПапка с документом будет открыта: " + folder);
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
}

bool PdfViewerInstalled() {
    // The desktop's own answer: the program associated with PDF files.
    QProcess query;
    query.start("xdg-mime", {"query", "default", "application/pdf"});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!dialogs_.confirmClose(this)) {
        event->ignore();
        return;
    }
    IniFile ini = IniFile::Load(paths_.settingsFile);
    // The per-user settings folder does not exist before the first close.
    QDir().mkpath(QFileInfo(QString::fromStdString(paths_.settingsFile)).absolutePath());
    StoreSettings(ini, *this);
    ini.write("Form", kMaximizedKey, isMaximized() ? "1" : "0");
    ini.write("Form", kDockStateKey, saveState(kDockStateVersion).toBase64().toStdString());
    // The operator must always be able to quit: a settings file that cannot
    // be written is reported, and the window closes anyway.
    if (const auto error = ini.Save(paths_.settingsFile))
        dialogs_.message(
            this, MessageKind::Error, "Zorvanta",
            "Не удалось сохранить настройки программы.\r\n\r\n" + QString::fromStdString(*error));
    event->accept();
}

void MainWindow::setWindowValue(const std::string& key, int value) {
    // Kept as read; fitToScreen decides whether the four make a usable window.
    if (key == "Top")
        storedGeometry_.top = value;
    else if (key == "Left")
        storedGeometry_.left = value;
    else if (key == "Height")
        storedGeometry_.height = value;
    else if (key == "Width")
        storedGeometry_.width = value;
}

void MainWindow::fitToScreen() {
    StoredGeometry g = storedGeometry_;
    // Values no screen can hold (a file edited by hand, a size saved from a
    // bigger monitor, numbers that would overflow a rectangle) give way to
    // the default place and size.
    auto within = [](long long v, long long low, long long high) { return v >= low && v <= high; };
    if (!within(g.width, 200, 32000) || !within(g.height, 150, 32000) ||
        !within(g.left, -32000, 32000) || !within(g.top, -32000, 32000))
        g = StoredGeometry{};
    const QRect wanted(g.left, g.top, g.width, g.height);
    QScreen* onScreen = QGuiApplication::screenAt(wanted.center());
    if (!onScreen) onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!onScreen) {
        setGeometry(wanted);
        return;
    }
    // Room for the frame the window manager draws around the window.
    const QMargins frame = frameGeometry().size() == size()
                               ? QMargins(4, 28, 4, 4)
                               : QMargins(geometry().left() - frameGeometry().left(),
                                          geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom());
    const QRect area = onScreen->availableGeometry().marginsRemoved(frame);
    // The docks' least sizes may make the window larger than asked.
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    const int w = std::min(std::max(g.width, least.width()), area.width());
    const int h = std::min(std::max(g.height, least.height()), area.height());
    const int left = std::clamp(g.left, area.left(), area.right() + 1 - w);
    const int top = std::clamp(g.top, area.top(), area.bottom() + 1 - h);
    setGeometry(left, top, w, h);
}

int MainWindow::windowValue(const std::string& key) const {
    // A maximised window keeps the place it returns to.
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    if (key == "Top") return g.top();
    if (key == "Left") return g.left();
    if (key == "Height") return g.height();
    return g.width();
}

void MainWindow::setSiteIndex(int index) {
    station_->setSiteIndex(index);
}
int MainWindow::siteIndex() const {
    return station_->siteIndex();
}
void MainWindow::setFieldText(const std::string& key, const std::string& text) {
    station_->setSettingsText(key, QString::fromStdString(text));
}
std::string MainWindow::fieldText(const std::string& key) const {
    return station_->settingsText(key).toStdString();
}
void MainWindow::callSignApplied() {
    map_->view()->setTitle(station_->edit("Call")->text());
}

}  // namespace zorvanta
