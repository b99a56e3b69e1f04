#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "spaceweather/download_cycle.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace zorvanta {

class NomogramWidget;

// The widgets the space-weather data are shown in.
struct SpaceWeatherWidgets {
    QLabel *lbWolf, *lbAp, *lbApSost, *lbUsloviya, *lbOcenka;  // current-state group
    QLabel *WolFSprav, *lbApKi;                                // beside the nomogram
    NomogramWidget* nomogram;
    QPlainTextEdit* Memo2;
    QLabel* pictures[4];  // Moscow, Rome, Troitsk, Prague
    QLabel *panel0, *panel2, *panel3;
    QProgressBar* progress;
    QWidget* window;  // its caption carries the lost-connection marker
    // "Нет данных" or the UT time of the last update, and the group whose
    // tool tip lists the failures of the last cycle.
    QLabel* stateNote;
    QWidget* stateGroup;
};

// Connectivity checks, the download schedule and the download cycle. The
// cycle runs on a worker thread, one at a time, in the order of its steps;
// everything it shows is handed to the window's thread.
class SpaceWeatherController : public QObject {
    Q_OBJECT
  public:
    SpaceWeatherController(SpaceWeatherHosts hosts, std::string tmpFolder,
                           SpaceWeatherWidgets widgets, QTimer& timerInet, QTimer& timerNext,
                           QTimer& timerTekSost, std::function<bool()> internetProbe,
                           QObject* parent = nullptr);
    ~SpaceWeatherController() override;

    void InetConnectProverka();  // the start-up check
    void TimerInetTimer();
    void TimerNextTimer();
    void TimerTekSostTimer();
    void btnInetClick();
    // Shows the index files already in the Tmp folder as a cycle would,
    // without the network (the manual's pictures); on the window's thread.
    void ShowIndexFilesInTmp();

    bool InternetOn() const { return internetOn_; }
    bool cycleRunning() const { return running_; }
    // The failures of the last cycle, as the state group's tool tip lists them.
    const QStringList& lastCycleFailures() const { return lastFailures_; }
    // For tests: the UT clock the cycle and the schedule read.
    std::function<CycleClock()> clock;

    // A failure of the running cycle found by a receiver of its data.
    void addCycleFailure(const QString& what) { failures_ << what; }

  signals:
    void cycleFinished(bool completed);
    // The connection panel now says online; serversAnswer false: but no
    // server of the last cycle answered (the window changes the panel's icon).
    void onlineShown(bool serversAnswer);
    // The whole ionosonde table of a cycle, on the window's thread.
    void soundingTable(const std::vector<std::string>& lines);

  private:
    friend class WindowSink;
    void showLabels(const SpaceWeatherLabels& labels);
    void showState();
    // The connection panel while the probe says online: green while the
    // servers answer, "Нет связи с серверами" after a cycle in which no
    // transfer brought anything, until one does.
    void showOnline();

    std::unique_ptr<SpaceWeather> core_;
    SpaceWeatherWidgets w_;
    QTimer &timerInet_, &timerNext_, &timerTekSost_;
    std::function<bool()> probe_;
    bool internetOn_ = false;
    bool running_ = false;
    bool delivered_ = false;      // the running cycle brought something
    bool serversSilent_ = false;  // the last cycle brought nothing and failed
    QThread* worker_ = nullptr;
    QStringList failures_, lastFailures_;  // of the running cycle, of the last one
    QString lastUpdateUT_;                 // "HH:MM" of the last data that arrived
    QString groupTip_;
};

// Reads the [Inet] section of the settings file; missing keys keep the defaults.
SpaceWeatherHosts HostsFromSettings(const std::string& settingsFile);

}  // namespace zorvanta
