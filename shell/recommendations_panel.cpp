/*
 * Fills the "Рекомендации" panel: a four-column table model over forecast rows and a read-only
 * recommendation text. The model gets each cell's colours and boldness from ResultRowColours,
 * reading the required ratio through a callback at every query. Because of this,
 * requirementChanged only needs to signal a change for every cell to recolour.
 */
#include "shell/recommendations_panel.h"

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "map/table_colouring.h"

namespace zorvanta {

namespace {
// Unpacks 0xRRGGBB with the high byte as red. For example, 0x00FF00 gives (0, 255, 0).
QColor rgb(std::uint32_t c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
}  // namespace

ResultsTableModel::ResultsTableModel(std::function<QString()> requiredRatio, QObject* parent)
    : QAbstractTableModel(parent), requiredRatio_(std::move(requiredRatio)) {}

void ResultsTableModel::setRows(std::vector<MemUrovRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ResultsTableModel::requirementChanged() {
    // The whole range is marked changed so the view queries data again with the current ratio.
    // When there are no rows it does nothing, since index(−1, …) would be invalid.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child of a cell, and this model is flat.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const MemUrovRow& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return QString::fromStdString(r.Tsw);
            case 1:
                return QString::fromStdString(r.UrovSig);
            case 2:
                return QString::fromStdString(r.VerSw);
            default:
                return r.OtrezWrem;
        }
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    // Any role other than display, alignment, background, foreground or font gets an empty value.
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole) return {};
    // Selected rows keep the view's own highlight, which paints over these.
    const auto colours =
        ResultRowColours(r.Tsw, r.UrovSig, std::to_string(r.OtrezWrem),
                         requiredRatio_ ? requiredRatio_().toStdString() : std::string());
    // With no colours for the row, the view keeps its default look.
    if (!colours) return {};
    if (role == Qt::BackgroundRole) return QBrush(rgb(colours->background));
    if (role == Qt::ForegroundRole) return QBrush(rgb(colours->text));
    // A default font with only the bold flag set; only FontRole reaches here.
    QFont bold;
    bold.setBold(colours->bold);
    return bold;
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical) return section + 1;
    static const char* const headers[] = {"Время связи, UT", "Сигнал/шум, дБ", "Вероятность связи",
                                          "Временной отрезок связи"};
    return section >= 0 && section < 4 ? QString(headers[section]) : QVariant();
}

RecommendationsPanel::RecommendationsPanel(std::function<QString()> requiredRatio, QWidget* parent)
    : QWidget(parent) {
    setObjectName("RecommendationsPanel");
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* heading = new QLabel("<b>Ожидаемое соотношение сигнал/шум</b>", this);
    left->addWidget(heading);
    model_ = new ResultsTableModel(std::move(requiredRatio), this);
    table_ = new QTableView(this);
    table_->setObjectName("TableView");
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(true);  // the row indicator
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    table_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    table_->horizontalHeader()->setMinimumHeight(46);
    table_->setWordWrap(true);
    const int widths[] = {95, 88, 91, 102};
    for (int c = 0; c < 4; ++c) table_->setColumnWidth(c, widths[c]);
    left->addWidget(table_, 1);

    auto legendRow = [this](QVBoxLayout* layout, const QString& colour, const QString& text) {
        auto* row = new QHBoxLayout;
        auto* square = new QLabel(this);
        square->setFixedSize(14, 14);
        square->setStyleSheet(QString("background: %1; border: 1px solid #555").arg(colour));
        row->addWidget(square);
        row->addWidget(new QLabel(text, this), 1);
        layout->addLayout(row);
    };
    legendRow(left, "red", "Соотношение Сигнал/шум не соответствет заданному");
    legendRow(left, "lime", "Соотношение Сигнал/шум соответствет заданному");
    root->addLayout(left, 0);
    // The four column widths add up to 376, plus 60 for the row header and frame.
    table_->setMinimumWidth(95 + 88 + 91 + 102 + 60);

    rekom_ = new QTextEdit(this);
    rekom_->setObjectName("Rekom");
    rekom_->setReadOnly(true);
    // Stretch 1 against the left column's 0, so extra width goes to the recommendation text.
    root->addWidget(rekom_, 1);
}

void RecommendationsPanel::showForecast(const std::vector<MemUrovRow>& rows,
                                        const std::vector<std::string>& rekom) {
    // The rows are copied into the model, which resets the view.
    model_->setRows(rows);
    QString text;
    for (const std::string& line : rekom)
        text += QString::fromStdString(line).replace("\r\n", "\n") + "\n";
    rekom_->setPlainText(text);
    if (!rekom.empty()) {
        // The heading line in bold, as the recommendation box shows it.
        QTextCursor c(rekom_->document());
        c.movePosition(QTextCursor::StartOfBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
    }
}

}  // namespace zorvanta
