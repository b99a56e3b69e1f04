#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "common/program_paths.h"
#include "forecast/forecast_engine.h"
#include "shell/settings_file.h"
#include "shell/todays_soundings.h"
#include "shell/worker_threads.h"

class QDockWidget;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;

namespace zorvanta {

class BandPlannerPanel;
class DxPanel;
class CoverageOverlay;
class ModelProgram;
class PathPlanner;
class ReferenceDatabase;
class RecommendationsPanel;
class ResultsPanel;
class NomogramWidget;
class SpaceWeatherController;
class StationPanel;
class WorldMapPanel;
class UserDialogs;

// Where the program's files are: the program folder (with a trailing
// separator) and the settings file.
struct ShellPaths {
    std::string progDir;
    std::string settingsFile;
    // Whether a route to the Internet exists (the platform's check by default).
    std::function<bool()> internetProbe;
    // Whether the desktop has a program for PDF files (its own query by default).
    std::function<bool()> pdfViewerProbe;
    // Downloads and the model exchange's working folder; empty means beside
    // the program (its Tmp and DATA/), as in the movable program folder.
    std::string tmpDir;
    std::string exchangeDir;
    bool perUser = false;  // the installed form: those places are under the home

    // The whole picture, the empty places filled in.
    ProgramPaths program() const;
};

// The workstation's one window: docking areas, status bar, timers, start-up
// and close. It delegates the input form, the settings and the forecast.
class MainWindow : public QMainWindow, public SettingsTarget {
    Q_OBJECT
  public:
    MainWindow(ShellPaths paths, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    StationPanel& stationPanel() const { return *station_; }
    ResultsPanel& resultsPanel() const { return *results_; }
    RecommendationsPanel& recommendationsPanel() const { return *recommendations_; }
    BandPlannerPanel& bandPlanner() const { return *bandPlanner_; }
    DxPanel& dxPanel() const { return *dx_; }
    CoverageOverlay& coverage() const { return *coverage_; }
    QPlainTextEdit* memo1() const { return memo1_; }
    WorldMapPanel& mapPanel() const { return *map_; }
    SpaceWeatherController& spaceWeather() const { return *spaceWeather_; }
    QLabel* picture(int panel) const { return pictures_[panel]; }
    QPlainTextEdit* memo2() const { return memo2_; }
    NomogramWidget* nomogram() const { return nomogram_; }
    QLabel* label(const QString& name) const;
    // The button "Рассчитать": the form is checked at once, the forecast
    // runs on a worker thread and is shown when it ends (forecastFinished).
    void runForecast();
    bool forecastRunning() const { return forecastRunning_; }
    // Keeps the events flowing until a running forecast is shown.
    void waitForForecast();
    bool databaseOpen() const { return db_ != nullptr; }
    QTimer& timer(const QString& name);
    QLabel* statusPanel(int index) const { return status_[index]; }
    QProgressBar* hourProgress() const { return progress_; }
    QDockWidget* dock(const QString& title) const;
    // The soundings of the last day ("Текущие данные").
    TodaysSoundings& todaysSoundings() const { return *todays_; }

    // Opens a document of DOC/; shows its message when it cannot.
    void openDocument(const QString& fileName, const QString& code);

    // SettingsTarget.
    void setWindowValue(const std::string& key, int value) override;
    int windowValue(const std::string& key) const override;
    void setSiteIndex(int index) override;
    int siteIndex() const override;
    void setFieldText(const std::string& key, const std::string& text) override;
    std::string fieldText(const std::string& key) const override;
    void callSignApplied() override;

    void UTTimer();  // the clock tick

    // The window's panels by name, to bring back a closed one.
    QMenu* createPopupMenu() override;

  signals:
    void forecastFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void buildDocks();
    void buildStatusBar();
    void FolderCreate();
    void focusField(const QString& name);
    void fitToScreen();
    void showFullTabCaptions();
    void showPlaces();
    void finishForecast(const ComputedForecast& computed, const ForecastLabels& labels,
                        const TodayPlan& today,
                        const std::optional<std::array<double, 25>>& median);
    void openSoundingsFile();

    ShellPaths paths_;
    ProgramPaths places_;
    UserDialogs& dialogs_;
    StationPanel* station_ = nullptr;
    ResultsPanel* results_ = nullptr;
    RecommendationsPanel* recommendations_ = nullptr;
    BandPlannerPanel* bandPlanner_ = nullptr;
    DxPanel* dx_ = nullptr;
    CoverageOverlay* coverage_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    WorldMapPanel* map_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    QLabel* pictures_[4] = {};
    NomogramWidget* nomogram_ = nullptr;
    QLabel *WolFSprav_ = nullptr, *lbApKi_ = nullptr, *lbRz12_APF_ = nullptr;
    QLabel* lbPlaces_ = nullptr;  // where the settings and the model's files are
    std::unique_ptr<SpaceWeatherController> spaceWeather_;
    QLabel* status_[6] = {};
    QProgressBar* progress_ = nullptr;
    std::map<QString, QTimer*> timers_;
    std::map<QString, QDockWidget*> docks_;
    std::unique_ptr<ReferenceDatabase> db_;
    std::unique_ptr<ModelProgram> model_;
    std::unique_ptr<ForecastEngine> engine_;
    std::unique_ptr<TodaysSoundings> todays_;
    std::shared_ptr<const PathPlanner> planner_;
    bool forecastRunning_ = false;
    // Destroyed before the engine it uses: its worker is waited for first.
    WorkerThreads forecastWorkers_;
    bool laidOut_ = false;
    std::function<bool()> pdfViewerAvailable_;
    bool dockStateRestored_ = false;
    // The window's place and size as the settings give them (default first).
    struct StoredGeometry {
        int top = 83, left = 269, height = 906, width = 1259;
    } storedGeometry_;
};

// Keys of [Form] beyond the four of the window's place: whether it was
// maximised, and the docks' layout (Qt's saved state, base64).
inline constexpr const char* kMaximizedKey = "Maximized";
inline constexpr const char* kDockStateKey = "DockState";
inline constexpr int kDockStateVersion = 1;

// Asks the desktop which program opens PDF files; false without one.
bool PdfViewerInstalled();

inline constexpr const char* kWindowCaption = "Zorvanta КВ диапазона. v 6.0.0.2 от 08.10.2017";

}  // namespace zorvanta
