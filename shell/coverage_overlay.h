#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forecast/form_texts.h"
#include "planner/coverage.h"
#include "shell/worker_threads.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QThread;
class QWidget;

namespace zorvanta {

class WorldMapView;

// "Карта покрытия": a check box and an hour over the map. While it is on,
// the reliability from the own station on the working frequency at that UT
// hour is computed for a grid over the world on worker threads and laid on
// the map; a change of the station, date, frequency, hour or zoom cancels
// the run in progress and starts a new one. The map stays responsive.
class CoverageOverlay final : public QObject {
    Q_OBJECT
  public:
    CoverageOverlay(WorldMapView* view, QWidget* parent);
    ~CoverageOverlay() override;

    void setPlanner(std::shared_ptr<const PathPlanner> planner);
    void setFormSource(std::function<FormTexts()> form);
    // Changes the request before a run (today's correction) and says how,
    // for the legend ("" when it changed nothing).
    void setRequestAdjust(std::function<std::string(PathRequest&)> adjust) {
        adjust_ = std::move(adjust);
    }

    QWidget* controls() const { return controls_; }
    QCheckBox* enabled() const { return enabled_; }
    QSpinBox* hour() const { return hour_; }
    QLabel* legend() const { return legend_; }

    // Starts over with the form as it stands (cancelling a run in progress);
    // clears the map's layer when switched off.
    void restart();
    bool running() const { return running_; }

  signals:
    void progress(int done, int total);
    void finished(bool completed);

  private:
    WorldMapView* view_;
    QWidget* controls_;
    QCheckBox* enabled_;
    QSpinBox* hour_;
    QLabel* legend_;
    std::shared_ptr<const PathPlanner> planner_;
    std::function<FormTexts()> form_;
    std::function<std::string(PathRequest&)> adjust_;
    QString adjustNote_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    WorkerThreads workers_;
    unsigned generation_ = 0;
    bool running_ = false;
};

}  // namespace zorvanta
