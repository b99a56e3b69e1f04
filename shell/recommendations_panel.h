#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <vector>

#include "linkbudget/evaluation.h"

class QTableView;
class QTextEdit;

namespace zorvanta {

// The result rows of the last forecast, coloured by window and by the
// required ratio as it stands in its field at each repaint.
class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultsTableModel(std::function<QString()> requiredRatio, QObject* parent = nullptr);

    void setRows(std::vector<MemUrovRow> rows);
    void requirementChanged();  // recolour without a new forecast

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::function<QString()> requiredRatio_;
    std::vector<MemUrovRow> rows_;
};

// The panel "Рекомендации": the results table, its legend and the recommendation.
class RecommendationsPanel : public QWidget {
    Q_OBJECT
  public:
    RecommendationsPanel(std::function<QString()> requiredRatio, QWidget* parent = nullptr);

    void showForecast(const std::vector<MemUrovRow>& rows, const std::vector<std::string>& rekom);
    void requirementChanged() { model_->requirementChanged(); }

    QTableView* table() const { return table_; }
    ResultsTableModel* model() const { return model_; }
    QTextEdit* rekom() const { return rekom_; }

  private:
    ResultsTableModel* model_;
    QTableView* table_;
    QTextEdit* rekom_;
};

}  // namespace zorvanta
