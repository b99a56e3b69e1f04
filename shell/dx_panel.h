#pragma once

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forecast/form_texts.h"
#include "planner/dx_list.h"
#include "shell/worker_threads.h"
#include "shell/world_map_widget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace zorvanta {

class DxTableModel;
class DxFilter;

// The tab "DX сейчас": every country of the country file from the own
// station at one UT hour (the current one, following the clock, unless
// another is chosen), with its distance, bearing and each of the planner's
// eight bands (reliability and S/N, grey above the MUF), the best first.
// Filters by continent, band and the requirement. The list is computed on
// worker threads whenever an input it reads changes; a newer computation
// cancels the one in progress. A click on a row makes that country the
// correspondent.
class DxPanel final : public QWidget {
    Q_OBJECT
  public:
    explicit DxPanel(QWidget* parent = nullptr);
    ~DxPanel() override;

    void setPlanner(std::shared_ptr<const PathPlanner> planner);
    void setFormSource(std::function<FormTexts()> form);
    // Shapes each request before it is computed (today's correction of the
    // sunspot number); its text is shown under the list.
    void setRequestAdjust(std::function<std::string(PathRequest&)> adjust) {
        adjust_ = std::move(adjust);
    }

    // The clock's UT hour: followed while "текущий" is checked.
    void setCurrentHour(int hourUT);

    // Starts over with the form as it stands, cancelling a run in progress.
    // While neither the tab nor the map's marks are on screen the run waits
    // until they are.
    void refresh();
    bool running() const { return running_; }

    QSpinBox* hour() const { return hour_; }
    QCheckBox* followClock() const { return follow_; }
    QComboBox* continentFilter() const { return continent_; }
    QComboBox* bandFilter() const { return band_; }
    QCheckBox* meetsOnly() const { return meetsOnly_; }
    QCheckBox* mapMarks() const { return mapMarks_; }  // "DX на карте", for the map's controls
    QTableView* table() const { return table_; }
    QLabel* summary() const { return summary_; }
    // The list on screen (nothing before the first one), in the country file's order.
    const std::optional<DxList>& list() const { return list_; }
    // The entry on a row of the table as sorted and filtered.
    const DxEntry* entryAt(int row) const;

    // Russian name of a continent code (EU -> Европа).
    static QString ContinentName(const std::string& code);

  signals:
    // A row was clicked: that country's point becomes the correspondent.
    void countryChosen(double latDeg, double lonDeg, const QString& country);
    void progress(int done, int total);
    void listed(bool completed);  // a list (or the reason there is none) is on screen

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::function<std::string(PathRequest&)> adjust_;
    QString adjustNote_;
    void start();
    void fitColumns();

    QSpinBox* hour_;
    QCheckBox* follow_;
    QComboBox* continent_;
    QComboBox* band_;
    QCheckBox* meetsOnly_;
    QCheckBox* mapMarks_;
    QTableView* table_;
    QLabel* summary_;
    DxTableModel* model_;
    DxFilter* filter_;
    std::shared_ptr<const PathPlanner> planner_;
    std::function<FormTexts()> form_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::optional<DxList> list_;
    WorkerThreads workers_;
    unsigned generation_ = 0;
    bool running_ = false;
    bool waiting_ = false;        // a refresh asked for while nothing showed the list
    bool hourFromClock_ = false;  // the hour is being set by the clock, not the operator
    int currentHour_ = -1;        // the clock's last hour
};

// Every country of a list with a path, as a point in the colour of its best
// reliability (grey where no band is below the MUF).
std::vector<MapMark> DxMapMarks(const DxList& list);

}  // namespace zorvanta
