/*
 * Connects the space-weather core to the window's widgets and timers. SpaceWeatherController runs
 * one download cycle at a time on a QThread. The core reports through WindowSink, which queues
 * every widget change onto the controller's thread. Three timers drive the connection probe, the
 * quarter-hourly start and a one-off delayed start, and each start goes through btnInetClick.
 * btnInetClick refuses while offline or while a cycle runs. When a cycle ends, a queued call
 * clears running_, keeps its failures, updates the status and the nomogram, and restarts the
 * schedule only if the cycle completed.
 */
#include "shell/space_weather_panel.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "common/guarded_files.h"
#include "shell/ini_file.h"
#include "shell/ionogram_view.h"
#include "shell/nomogram_widget.h"

namespace zorvanta {

namespace {

// Unpacks 0xRRGGBB; the top byte is ignored.
QColor rgb(std::uint32_t c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QString utNow() {
    return QDateTime::currentDateTimeUtc().toString("HH:mm");
}

// UT date and time to the minute, plus today's local date with hour and minute set to zero.
CycleClock systemClock() {
    const QDateTime ut = QDateTime::currentDateTimeUtc();
    const QDate local = QDate::currentDate();
    return {{ut.date().year(), ut.date().month(), ut.date().day(), ut.time().hour(),
             ut.time().minute()},
            {local.year(), local.month(), local.day(), 0, 0}};
}

}  // namespace

// Runs on the worker thread; every change of the window goes to its thread.
class WindowSink final : public CycleSink {
  public:
    // Holds the controller by raw pointer. Each call packs its data into a lambda that runs later
    // on the controller's thread.
    explicit WindowSink(SpaceWeatherController* c) : c_(c) {}
    void status(const std::string& text) override {
        const QString t = QString::fromStdString(text);
        post([c = c_, t] { c->w_.panel0->setText(t); });
    }
    // Example: the previous maximum is 100 and a new transfer reports 500 of 2000. The value is
    // first clamped to 100, and then the maximum becomes 2000. A negative total resets the bar to
    // 0, and a total of 0 keeps the old maximum.
    void progress(long long received, long long total) override {
        post([c = c_, received, total] {
            // The first position of a transfer is limited by the previous maximum.
            c->w_.progress->setValue(
                static_cast<int>(std::min<long long>(received, c->w_.progress->maximum())));
            if (total > 0) c->w_.progress->setMaximum(static_cast<int>(total));
            if (total < 0) c->w_.progress->setValue(0);
        });
    }
    void labels(const SpaceWeatherLabels& labels) override {
        post([c = c_, labels] {
            c->delivered_ = true;
            c->showLabels(labels);
            c->lastUpdateUT_ = utNow();
            c->showState();
        });
    }
    // Collected in failures_ during the cycle; the end-of-cycle handler copies them to
    // lastFailures_.
    void failure(const std::string& what) override {
        const QString text = QString::fromStdString(what);
        post([c = c_, text] { c->failures_ << text; });
    }
    void ionosondeTable(const std::vector<std::string>& lines) override {
        QString text;
        // Each line is decoded with the local 8-bit encoding.
        for (const std::string& l : lines) text += QString::fromLocal8Bit(l.c_str()) + "\n";
        post([c = c_, text] {
            c->delivered_ = true;
            c->w_.Memo2->clear();
            c->w_.Memo2->setPlainText(text);
        });
    }
    void soundingTable(const std::vector<std::string>& lines) override {
        // Re-emitted as the controller's signal on the controller's thread.
        post([c = c_, lines] { emit c->soundingTable(lines); });
    }
    // Returns false, posting nothing, when the file cannot be read or decoded. A name ending in
    // ".gif", in any case, is decoded as GIF, and every other name as PNG.
    bool picture(int panel, const std::string& path) override {
        // Decoded by the file's extension, here on the worker thread.
        QImage image;
        const QString file = QString::fromStdString(path);
        const char* format = file.endsWith(".gif", Qt::CaseInsensitive) ? "GIF" : "PNG";
        // Read as every file of ours is: no link followed, no FIFO waited on,
        // no more than a picture can be.
        const FileBytes bytes = ReadGuardedFile(path, kPictureLimits.maxBytes);
        if (!bytes.bytes || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.bytes->data()),
                                                static_cast<int>(bytes.bytes->size()), format))
            return false;
        post([c = c_, panel, image] {
            c->delivered_ = true;
            QLabel* target = c->w_.pictures[panel];
            // Kept whole; the view fits it to its panel whenever the panel changes.
            if (auto* view = qobject_cast<IonogramView*>(target))
                view->setPicture(QPixmap::fromImage(image));
            else
                target->setPixmap(QPixmap::fromImage(image));
            target->setToolTip("Получено в " + utNow() + " UT");
        });
        return true;
    }

  private:
    template <typename F>
    void post(F f) {
        // A functor with a queued connection runs later in the event loop of c_'s thread, never on
        // the calling thread.
        QMetaObject::invokeMethod(c_, std::move(f), Qt::QueuedConnection);
    }
    SpaceWeatherController* c_;
};

SpaceWeatherController::SpaceWeatherController(SpaceWeatherHosts hosts, std::string tmpFolder,
                                               SpaceWeatherWidgets widgets, QTimer& timerInet,
                                               QTimer& timerNext, QTimer& timerTekSost,
                                               std::function<bool()> internetProbe, QObject* parent)
    : QObject(parent),
      clock(systemClock),
      core_(std::make_unique<SpaceWeather>(std::move(hosts), std::move(tmpFolder))),
      w_(widgets),
      timerInet_(timerInet),
      timerNext_(timerNext),
      timerTekSost_(timerTekSost),
      probe_(std::move(internetProbe)) {
    connect(&timerInet_, &QTimer::timeout, this, &SpaceWeatherController::TimerInetTimer);
    connect(&timerNext_, &QTimer::timeout, this, &SpaceWeatherController::TimerNextTimer);
    connect(&timerTekSost_, &QTimer::timeout, this, &SpaceWeatherController::TimerTekSostTimer);
    // Keeps the original tool tip so that showState can append the failures to it on every call
    // without piling them up.
    if (w_.stateGroup) groupTip_ = w_.stateGroup->toolTip();
    // Until something arrives, every place of the space weather says so.
    for (QLabel* picture : w_.pictures)
        if (picture) picture->setText("Нет данных");
    showState();
}

void SpaceWeatherController::showState() {
    if (w_.stateNote) {
        // Examples: with no update yet and no connection, the note reads "Нет данных (нет
        // подключения к Интернету)". After an update at 14:20 with two failures, it reads
        // "Обновлено в 14:20 UT; ошибок: 2 (список в подсказке)".
        QString note = lastUpdateUT_.isEmpty() ? QString("Нет данных")
                                               : "Обновлено в " + lastUpdateUT_ + " UT";
        if (lastUpdateUT_.isEmpty() && !internetOn_) note += " (нет подключения к Интернету)";
        if (!lastFailures_.isEmpty())
            note += QString("; ошибок: %1 (список в подсказке)").arg(lastFailures_.size());
        w_.stateNote->setText(note);
    }
    if (w_.stateGroup) {
        QString tip = groupTip_;
        if (!lastFailures_.isEmpty())
            tip += "\n\nОшибки последнего цикла:\n• " + lastFailures_.join("\n• ");
        w_.stateGroup->setToolTip(tip);
    }
}

// The worker thread captures this, so the controller waits for it before the members it uses are
// destroyed.
SpaceWeatherController::~SpaceWeatherController() {
    if (worker_) {
        // Closing never waits on the network: the running transfer sees the
        // flag in its progress callback within a second, and no further step
        // of the cycle starts.
        core_->cancel();
        worker_->wait();
        delete worker_;
    }
}

// serversSilent_ comes from the end of the last cycle, so this shows the result of that cycle, not
// of the current probe.
void SpaceWeatherController::showOnline() {
    w_.panel2->setVisible(true);
    w_.panel3->setVisible(false);
    if (serversSilent_) {
        // The computer is online, but not one server answered with data:
        // green here would tell the operator the opposite of the tool tip.
        w_.panel2->setText("Нет связи с серверами");
        w_.panel2->setStyleSheet("color: #b35900; font-weight: bold");
        w_.panel2->setToolTip("Ни одна загрузка последнего цикла не удалась:\n• " +
                              lastFailures_.join("\n• "));
    } else {
        w_.panel2->setText("Интернет подключен");
        w_.panel2->setStyleSheet("color: green; font-weight: bold");
        w_.panel2->setToolTip(QString());
    }
    emit onlineShown(!serversSilent_);
}

// A single probe that sets the panels and then starts the periodic probe timer.
void SpaceWeatherController::InetConnectProverka() {
    if (probe_()) {
        internetOn_ = true;
        showOnline();
    } else {
        internetOn_ = false;
        timerNext_.stop();
        w_.panel2->setVisible(false);
        w_.panel3->setVisible(true);
        w_.panel3->setText("Интернет отключен!");
    }
    showState();
    timerInet_.start();
}

// Online: probe again in 60 s. Offline: stop the schedule and probe again in 30 s.
void SpaceWeatherController::TimerInetTimer() {
    if (probe_()) {
        internetOn_ = true;
        showOnline();
        if (!running_) w_.panel0->setText("Ожидание загрузки..");
        timerInet_.setInterval(60000);
    } else {
        internetOn_ = false;
        timerNext_.stop();  // stays off until a cycle started by the button ends
        w_.panel2->setVisible(false);
        w_.panel3->setVisible(true);
        w_.panel3->setText("Интернет отключен!");
        w_.window->setWindowTitle(w_.window->windowTitle() + "   ИНТЕРНЕТ ОТКЛЮЧЕН!!!");
        timerInet_.setInterval(30000);
        timerInet_.start();
    }
    showState();
}

// Fires on minutes 5, 20, 35 and 50 of UT. The timer stops itself so the same minute cannot start
// a second cycle, and only a completed cycle starts it again.
void SpaceWeatherController::TimerNextTimer() {
    const int minute = clock().ut.minute;
    if ((minute == 5 || minute == 20 || minute == 35 || minute == 50) && internetOn_) {
        timerNext_.stop();
        btnInetClick();
    }
}

// Stopping first makes this timer start a cycle once.
void SpaceWeatherController::TimerTekSostTimer() {
    timerTekSost_.stop();
    btnInetClick();
}

// The cycle ends in the queued handler below, which is the only place running_ becomes false.
void SpaceWeatherController::btnInetClick() {
    if (!internetOn_) return;
    if (running_) return;  // never a second cycle inside the first
    running_ = true;
    failures_.clear();
    delivered_ = false;
    // The clock is read on this thread before the worker starts, so the cycle uses the time of the
    // click.
    const CycleClock now = clock();
    // running_ is false here only after the previous cycle's end handler has run, so the old
    // thread is past runCycle; wait() joins it before it is deleted.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
    worker_ = QThread::create([this, now] {
        WindowSink sink(this);
        const bool completed = core_->runCycle(sink, now);
        QMetaObject::invokeMethod(
            this,
            [this, completed] {
                running_ = false;
                lastFailures_ = failures_;
                // Queued after everything the cycle showed, so delivered_ is final.
                serversSilent_ = !delivered_ && !failures_.isEmpty();
                if (internetOn_) showOnline();
                showState();
                if (const auto point = core_->nomogramPoint())
                    w_.nomogram->setPoint(QPointF(point->first, point->second));
                // Only a cycle that ran to its end switches the schedule on again.
                if (completed) timerNext_.start();
                emit cycleFinished(completed);
            },
            Qt::QueuedConnection);
    });
    worker_->start();
}

// Runs on the calling thread. The sink's updates are queued, and the nomogram update is queued
// after them, so it runs after the labels.
void SpaceWeatherController::ShowIndexFilesInTmp() {
    WindowSink sink(this);
    core_->ReadIndexFilesInTmp(sink, clock());
    // After the labels the sink has queued: the nomogram's point.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto point = core_->nomogramPoint())
                w_.nomogram->setPoint(QPointF(point->first, point->second));
        },
        Qt::QueuedConnection);
}

// Seven labels each take their text, visibility, colour and weight from the matching entry. The
// references point into l and are used only within this call.
void SpaceWeatherController::showLabels(const SpaceWeatherLabels& l) {
    struct Binding {
        QLabel* label;
        const SwLabel& value;
    };
    const Binding bindings[] = {{w_.lbWolf, l.lbWolf},     {w_.lbAp, l.lbAp},
                                {w_.lbApSost, l.lbApSost}, {w_.lbUsloviya, l.lbUsloviya},
                                {w_.lbOcenka, l.lbOcenka}, {w_.WolFSprav, l.WolFSprav},
                                {w_.lbApKi, l.lbApKi}};
    for (const Binding& b : bindings) {
        b.label->setText(QString::fromStdString(b.value.text));
        b.label->setVisible(b.value.visible);
        b.label->setStyleSheet(
            QString("color: %1; font-weight: %2")
                .arg(rgb(b.value.colour).name(), b.value.bold ? "bold" : "normal"));
    }
}

// Reads section "Inet"; a missing or empty key keeps the default in SpaceWeatherHosts.
SpaceWeatherHosts HostsFromSettings(const std::string& settingsFile) {
    const IniFile ini = IniFile::Load(settingsFile);
    SpaceWeatherHosts h;
    auto take = [&ini](const char* key, std::string& value) {
        const std::string v = ini.read("Inet", key);
        if (!v.empty()) value = v;
    };
    take("FtpHost", h.ftpHost);
    std::string port;
    take("FtpPort", port);
    // atoi gives 0 for a text that does not start with a number.
    if (!port.empty()) h.ftpPort = std::atoi(port.c_str());
    take("WebBase", h.webBase);
    take("IonosondeServer", h.ionosondeServer);
    take("TroitskServer", h.troitskServer);
    take("PragueServer", h.pragueServer);
    return h;
}

}  // namespace zorvanta
