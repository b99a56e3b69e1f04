#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "planner/path_planner.h"
#include "shell/worker_threads.h"

class QCheckBox;
class QLabel;
class QThread;

namespace zorvanta {

// The day planner's grid: UT hours 0…23 across, the eight bands from 80 m
// (bottom) to 10 m (top), each cell coloured by the circuit reliability at
// the required S/N, grey above the MUF; the path's MUF drawn across it and
// the current UT hour outlined.
class PlannerGrid final : public QWidget {
    Q_OBJECT
  public:
    explicit PlannerGrid(QWidget* parent = nullptr);

    void setPlan(std::optional<PathPlan> plan);
    const std::optional<PathPlan>& plan() const { return plan_; }
    void setCurrentHour(int hourUT);
    int currentHour() const { return currentHour_; }
    // Each usable cell carries its reliability in per cent.
    void setNumbersShown(bool shown);
    bool numbersShown() const { return numbers_; }
    // The cell under a point: band index (0 = 80 m) and hour; nothing outside.
    std::optional<std::pair<int, int>> cellAt(QPoint at) const;
    QRect cellRect(int band, int hour) const;
    // What the pointer over a cell shows.
    QString cellText(int band, int hour) const;

  signals:
    void cellClicked(int band, int hour);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override { return {640, 300}; }
    QSize minimumSizeHint() const override { return {380, 200}; }

  private:
    QRect gridArea() const;
    double yOfFrequency(double mhz) const;

    std::optional<PathPlan> plan_;
    int currentHour_ = -1;
    bool numbers_ = false;
};

// The tab "Обзор диапазонов": the grid, its legend and a line about the
// path. It plans the path of the last forecast, on the ionosphere of that
// forecast's own model run, on a worker thread; a change of any input
// clears it until the next forecast, so it never shows another path or
// other inputs than the panels beside it. A click on a cell asks for that
// band's forecast.
class BandPlannerPanel final : public QWidget {
    Q_OBJECT
  public:
    explicit BandPlannerPanel(QWidget* parent = nullptr);
    ~BandPlannerPanel() override;

    // Its own connection to the reference tables (nothing without a database).
    void setPlanner(std::shared_ptr<const PathPlanner> planner);

    // Every band of the forecast's path, off the window's thread; the newest wins.
    void planPath(const PathIonosphere& path, const PathRequest& request);
    // The forecast gave no ionosphere: the reason instead of a plan.
    void forecastFailed(const QString& reason);
    // An input changed after the forecast: the plan is withdrawn.
    void inputsChanged();

    PlannerGrid* grid() const { return grid_; }
    QLabel* summary() const { return summary_; }
    QCheckBox* numbers() const { return numbers_; }
    // The frequency text of a band, as the working-frequency list has it.
    static QString FrequencyText(int band);

    static constexpr const char* kAfterChange =
        "Исходные данные изменены: нажмите «Рассчитать», чтобы обновить обзор.";

  signals:
    void bandChosen(const QString& frequencyText);
    void planned();  // a result (or a refusal) is on screen

  private:
    void showPlan(std::optional<PathPlan> plan, const QString& text, bool today);

    PlannerGrid* grid_;
    QLabel* summary_;
    QCheckBox* numbers_;
    std::shared_ptr<const PathPlanner> planner_;
    WorkerThreads workers_;
    unsigned generation_ = 0;
};

}  // namespace zorvanta
