/*
 * The "DX сейчас" list: for one UT hour, each country's reliability and S/N on every planner band
 * from the own station, shown as a sortable, filterable table. DxTableModel holds the computed
 * entries, and DxFilter sits between it and the view, reading the same entries by source row.
 * DxPanel builds the controls and runs ComputeDxList on a worker thread from start(). A generation
 * counter and a shared cancel flag make only the newest run's result reach the table. refresh()
 * postpones the work while the panel is hidden and the map marks are off, and showEvent picks it
 * up again.
 */
#include "shell/dx_panel.h"

#include "shell/window_language.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forecast/input_check.h"
#include "geometry/number_text.h"
#include "shell/reliability_colours.h"

namespace zorvanta {

namespace {

// Columns: prefix, country, continent, distance, bearing, the eight bands, the best.
enum Column { kPrefix, kCountry, kContinent, kDistance, kBearing, kFirstBand };
// Band columns follow the fixed columns; with eight bands kFirstBand is 5, kBest is 13 and
// kColumns is 14.
constexpr int kBands = static_cast<int>(kPlannerBandsMHz.size());
constexpr int kBest = kFirstBand + kBands;
constexpr int kColumns = kBest + 1;
// What the sort and the filters read.
constexpr int kSortRole = Qt::UserRole;

// Continent codes with their names, in the order the continent filter lists them; ContinentName
// looks codes up here.
const struct {
    const char *code, *name;
} kContinents[] = {{"EU", "Европа"},       {"AS", "Азия"},        {"AF", "Африка"},
                   {"NA", "Сев. Америка"}, {"SA", "Юж. Америка"}, {"OC", "Океания"},
                   {"AN", "Антарктида"}};

// Reliability 0…1 as whole per cent: 0.876 gives "88".
QString percent(double reliability) {
    return QString::number(std::lround(reliability * 100));
}

// S/N in whole decibels: 12.6 gives "13".
QString decibels(double snr) {
    return QString::number(snr, 'f', 0);
}

// The frequency with a comma as the decimal mark, as the band names in the combo box and tooltip
// show it.
QString mhz(double f) {
    return QString::fromStdString(FloatToStrSep(f, ','));
}

// Everything about a country at the hour, for the pointer over its row.
QString entryTip(const DxEntry& e) {
    // The country name is escaped because the tooltip is rich text and the name could hold markup
    // characters.
    QString tip = QString("<b>%1</b> — %2, %3")
                      .arg(QString::fromStdString(e.prefix),
                           QString::fromStdString(e.country).toHtmlEscaped(),
                           DxPanel::ContinentName(e.continent));
    // Without a path there is no distance, bearing or band result to report.
    if (!e.hasPath) return tip + "<br>точка страны совпадает со своим передатчиком";
    tip += QString("<br>%1 км, азимут %2°").arg(e.distanceKm, 0, 'f', 0).arg(e.bearingDeg);
    for (int b = 0; b < kBands; ++b) {
        const HourCell& c = e.bands[static_cast<size_t>(b)];
        tip += QString("<br>%1 (%2 МГц): ")
                   .arg(kPlannerBandNames[static_cast<size_t>(b)],
                        mhz(kPlannerBandsMHz[static_cast<size_t>(b)]));
        // A band above the MUF gets the MUF itself instead of a reliability.
        if (!c.usable) {
            tip += QString("выше МПЧ %1 МГц").arg(c.muf, 0, 'f', 1);
            continue;
        }
        tip += QString("надежность %1 %, С/Ш %2 дБ%3")
                   .arg(percent(c.reliability), decibels(c.snrDb),
                        c.meets ? ", требование выполнено" : "");
    }
    return tip;
}

}  // namespace

// The list as a table, one row per country in the country file's order.
class DxTableModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // A model reset makes the proxy refilter and resort the whole list, so the view keeps its
    // chosen sort column.
    void setEntries(std::vector<DxEntry> entries) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    // row is a source-model row; rows of the view must go through the proxy first (see entryAt).
    const DxEntry& entry(int row) const { return entries_[static_cast<size_t>(row)]; }

    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColumns;
    }

    // Band headers are two lines: the band name over the units of its "reliability / S/N" cells.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        switch (section) {
            case kPrefix:
                return "Префикс";
            case kCountry:
                return "Страна";
            case kContinent:
                return "Континент";
            case kDistance:
                return "км";
            case kBearing:
                return "Аз°";
            case kBest:
                return "Лучший";
            default:
                return QString("%1\n%, дБ")
                    .arg(kPlannerBandNames[static_cast<size_t>(section - kFirstBand)]);
        }
    }

    // The tooltip is the same for every column of a row; band columns answer every role in their
    // own switch, the other columns below.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const DxEntry& e = entry(index.row());
        const int col = index.column();
        if (role == Qt::ToolTipRole) return entryTip(e);
        if (col >= kFirstBand && col < kBest) {
            const HourCell& c = e.bands[static_cast<size_t>(col - kFirstBand)];
            switch (role) {
                case Qt::DisplayRole:
                    // A country without a path leaves its band cells blank and uncoloured.
                    if (!e.hasPath) return QString();
                    return c.usable ? percent(c.reliability) + " / " + decibels(c.snrDb)
                                    : QString("—");
                case Qt::BackgroundRole:
                    if (!e.hasPath) return {};
                    return c.usable ? ReliabilityColour(c.reliability) : kAboveMufColour;
                case Qt::FontRole: {
                    QFont f;
                    f.setBold(c.meets);  // the required S/N reached with the required reliability
                    return f;
                }
                case Qt::TextAlignmentRole:
                    return int(Qt::AlignCenter);
                case kSortRole:
                    // Above the MUF sorts as −1, below any usable reliability including 0.
                    return c.usable ? c.reliability : -1.0;
                default:
                    return {};
            }
        }
        // Column values as shown; distance "0" and bearing "—" stand for a country on the own
        // station's point.
        if (role == Qt::DisplayRole) switch (col) {
                case kPrefix:
                    return QString::fromStdString(e.prefix);
                case kCountry:
                    return QString::fromStdString(e.country);
                case kContinent:
                    return DxPanel::ContinentName(e.continent);
                case kDistance:
                    return e.hasPath ? QString::number(e.distanceKm, 'f', 0) : "0";
                case kBearing:
                    return e.hasPath ? QString::number(e.bearingDeg) : QString("—");
                case kBest:
                    if (e.bestBand < 0) return QString("—");
                    return QString("%1 МГц, %2 %")
                        .arg(mhz(kPlannerBandsMHz[static_cast<size_t>(e.bestBand)]),
                             percent(e.bestReliability()));
            }
        if (role == Qt::TextAlignmentRole && (col == kDistance || col == kBearing))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Text columns sort by their shown text, numeric ones by the number, so 900 km sorts
        // before 10 000 km.
        if (role == kSortRole) switch (col) {
                case kPrefix:
                case kCountry:
                case kContinent:
                    return data(index, Qt::DisplayRole);
                case kDistance:
                    return e.distanceKm;
                case kBearing:
                    // Pathless rows sort as −1, before a bearing of 0°.
                    return e.hasPath ? e.bearingDeg : -1;
                case kBest:
                    // The best column sorts by the best band's reliability; the constructor sorts
                    // it descending, best first.
                    return e.bestReliability();
            }
        return {};
    }

  private:
    std::vector<DxEntry> entries_;
};

// The filters: a continent, a band (a country shows where that band is
// below the MUF) and "only where the requirement is met" (on that band, or
// on any band).
class DxFilter final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Set by the panel's combo boxes; none of these fields take effect until changed() is called.
    QString continent;  // code; empty: every continent
    int band = -1;      // index into the planner's bands; -1: every band
    bool meetsOnly = false;
    // Refilters after the fields were set; the panel calls it on every filter change.
    void changed() { invalidateFilter(); }

  protected:
    // With a band chosen, a country passes only if that band is below the MUF and, when meetsOnly,
    // meets the requirement there; without one, meetsOnly asks for any band that meets it.
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        const DxEntry& e = static_cast<const DxTableModel*>(sourceModel())->entry(row);
        if (!continent.isEmpty() && QString::fromStdString(e.continent) != continent) return false;
        if (band >= 0) {
            const HourCell& c = e.bands[static_cast<size_t>(band)];
            return c.usable && (!meetsOnly || c.meets);
        }
        if (!meetsOnly) return true;
        for (const HourCell& c : e.bands)
            if (c.meets) return true;
        return false;
    }
};

// One mark per country with a path, at its longitude and latitude: grey when no band is below the
// MUF, else the colour of its best reliability.
std::vector<MapMark> DxMapMarks(const DxList& list) {
    std::vector<MapMark> marks;
    marks.reserve(list.entries.size());
    for (const DxEntry& e : list.entries)
        if (e.hasPath)
            marks.push_back(
                {e.lonDeg, e.latDeg,
                 e.bestBand < 0 ? kAboveMufColour : ReliabilityColour(e.bestReliability())});
    return marks;
}

// An unknown code is shown as it stands.
QString DxPanel::ContinentName(const std::string& code) {
    for (const auto& c : kContinents)
        if (code == c.code) return c.name;
    return QString::fromStdString(code);
}

DxPanel::DxPanel(QWidget* parent) : QWidget(parent) {
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Час", this));
    hour_ = new QSpinBox(this);
    hour_->setObjectName("spDxHour");
    hour_->setRange(0, 23);
    hour_->setSuffix(" ч UT");
    follow_ = new QCheckBox("текущий", this);
    follow_->setObjectName("chDxNow");
    follow_->setToolTip("Час следует за часами UT");
    follow_->setChecked(true);
    continent_ = new QComboBox(this);
    continent_->setObjectName("cmbDxContinent");
    continent_->addItem("Все континенты", QString());
    for (const auto& c : kContinents) continent_->addItem(c.name, QString(c.code));
    band_ = new QComboBox(this);
    band_->setObjectName("cmbDxBand");
    band_->addItem("Все диапазоны", -1);
    for (int b = 0; b < kBands; ++b)
        band_->addItem(QString("%1 (%2 МГц)")
                           .arg(kPlannerBandNames[static_cast<size_t>(b)],
                                mhz(kPlannerBandsMHz[static_cast<size_t>(b)])),
                       b);
    meetsOnly_ = new QCheckBox("Только где требование выполнено", this);
    meetsOnly_->setObjectName("chDxMeets");
    row->addWidget(hour_);
    row->addWidget(follow_);
    row->addWidget(continent_);
    row->addWidget(band_);
    row->addWidget(meetsOnly_);
    row->addStretch(1);
    root->addLayout(row);

    model_ = new DxTableModel(this);
    filter_ = new DxFilter(this);
    filter_->setSourceModel(model_);
    filter_->setSortRole(kSortRole);
    table_ = new QTableView(this);
    table_->setObjectName("tblDx");
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(kBest, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setMouseTracking(true);
    root->addWidget(table_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName("lbDxSummary");
    summary_->setWordWrap(true);
    root->addWidget(summary_);

    // On the map: the marks need the list whether or not the tab shows.
    mapMarks_ = new QCheckBox("DX на карте", this);
    mapMarks_->setObjectName("chDxMarks");
    mapMarks_->setToolTip("Точки стран списка «DX сейчас», цвет — лучшая надежность в этот час");
    mapMarks_->hide();  // the window puts it over the map

    // Set before the signal is connected, so the starting hour neither starts a run nor unticks
    // "текущий".
    hour_->setValue(QDateTime::currentDateTimeUtc().time().hour());
    // hourFromClock_ is set only while setCurrentHour moves the spin box.
    connect(hour_, &QSpinBox::valueChanged, this, [this] {
        // A hour chosen by hand stops following the clock.
        if (!hourFromClock_) follow_->setChecked(false);
        refresh();
    });
    // Re-ticking jumps to the last clock hour received; currentHour_ stays −1 until setCurrentHour
    // is first called.
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && currentHour_ >= 0) setCurrentHour(currentHour_);
    });
    connect(continent_, &QComboBox::currentIndexChanged, this, [this] {
        filter_->continent = continent_->currentData().toString();
        filter_->changed();
    });
    connect(band_, &QComboBox::currentIndexChanged, this, [this] {
        filter_->band = band_->currentData().toInt();
        filter_->changed();
    });
    connect(meetsOnly_, &QCheckBox::toggled, this, [this](bool on) {
        filter_->meetsOnly = on;
        filter_->changed();
    });
    // Marks switched on while the panel is hidden still need a list, so a waiting or missing one
    // is computed now.
    connect(mapMarks_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && (waiting_ || !list_)) refresh();
    });
    // The clicked row is a proxy row; entryAt maps it to the entry under the current sort and
    // filter.
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (const DxEntry* e = entryAt(index.row()))
            emit countryChosen(e->latDeg, e->lonDeg, QString::fromStdString(e->country));
    });
}

// The worker lambdas use this panel, so the panel waits for them after asking them to stop.
DxPanel::~DxPanel() {
    if (cancel_) *cancel_ = true;
    workers_.waitForAll();
}

void DxPanel::setPlanner(std::shared_ptr<const PathPlanner> planner) {
    planner_ = std::move(planner);
}

void DxPanel::setFormSource(std::function<FormTexts()> form) {
    form_ = std::move(form);
}

// The clock hour is always remembered; the spin box moves only while following and when the hour
// differs, which avoids a needless recompute.
void DxPanel::setCurrentHour(int hourUT) {
    currentHour_ = hourUT;
    if (!follow_->isChecked() || hour_->value() == hourUT) return;
    hourFromClock_ = true;
    hour_->setValue(hourUT);
    hourFromClock_ = false;
}

// Called only for the first list, so widths the user sets later survive new hours.
void DxPanel::fitColumns() {
    table_->resizeColumnsToContents();
    // Long names are cut: the pointer over the row gives them whole.
    table_->setColumnWidth(kCountry, std::min(table_->columnWidth(kCountry), 170));
}

// Returns null for a row the proxy does not have.
const DxEntry* DxPanel::entryAt(int row) const {
    const QModelIndex source = filter_->mapToSource(filter_->index(row, 0));
    return source.isValid() ? &model_->entry(source.row()) : nullptr;
}

// Runs the refresh postponed while the panel was hidden.
void DxPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (waiting_) refresh();
}

// The generation advances even when the run is postponed, so a result still arriving from an older
// run is dropped.
void DxPanel::refresh() {
    ++generation_;
    if (cancel_) *cancel_ = true;  // the run in progress stops at its next country
    // Hidden, it would spend the processors on a list nobody reads.
    if (!isVisible() && !mapMarks_->isChecked()) {
        waiting_ = true;
        running_ = false;
        return;
    }
    waiting_ = false;
    start();
}

void DxPanel::start() {
    // start() does not advance the generation itself; refresh() has, and the result is kept only
    // if it still matches.
    const unsigned generation = generation_;
    // Without a planner or form nothing is computed and listed is not emitted.
    if (!planner_ || !form_) {
        summary_->setText(TranslateText("нет базы ионосферных данных"));
        return;
    }
    const FormTexts form = form_();
    // Only the own station matters: every country is a correspondent of its own.
    if (const auto problem = CheckFormBeforeForecast(form, false)) {
        // A refused form counts as a finished run: no longer running, and listed(false) tells the
        // window.
        running_ = false;
        summary_->setText(TranslateText("Нет списка: " + QString::fromStdString(problem->message)));
        emit listed(false);
        return;
    }
    // The request is built from the form and the chosen hour, and the optional adjust step may
    // change its link, leaving a note for the summary.
    DxRequest request = DxRequestOfForm(form, hour_->value());
    adjustNote_ = adjust_ ? QString::fromStdString(adjust_(request.link)) : QString();
    summary_->setText(TranslateText("Расчет…"));
    running_ = true;
    // Each run gets its own flag; refresh sets the previous run's flag, and this one stays clear
    // until the next refresh.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    auto planner = planner_;
    // The worker holds its own reference to the planner, so a later setPlanner does not pull it
    // away mid-run.
    QThread* worker = QThread::create([this, planner, request, cancel, generation] {
        std::optional<DxList> list;
        QString failure;
        try {
            DxList computed = ComputeDxList(
                *planner, request, *cancel, [this, generation](size_t done, size_t total) {
                    // Every eighth country is enough for the bar.
                    if (done % 8 != 0 && done != total) return;
                    QMetaObject::invokeMethod(
                        this,
                        [this, done, total, generation] {
                            if (generation == generation_)
                                emit progress(static_cast<int>(done), static_cast<int>(total));
                        },
                        Qt::QueuedConnection);
                });
            // A cancelled run keeps no list, so the table keeps the previous one only if a newer
            // run takes over.
            if (!computed.cancelled) list = std::move(computed);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // The result is handed to the panel's own thread, where the model and labels may be
        // touched.
        QMetaObject::invokeMethod(
            this,
            [this, list = std::move(list), failure, generation, request]() mutable {
                if (generation != generation_) return;  // a newer run has taken over
                running_ = false;
                if (!list) {
                    summary_->setText(TranslateText("Нет списка: ") + failure);
                    emit listed(false);
                    return;
                }
                // Only the first list sizes the columns.
                const bool first = !list_;
                list_ = std::move(list);
                model_->setEntries(list_->entries);
                if (first) fitColumns();
                // belowMuf counts countries with any band below the MUF, met those with any band
                // meeting the requirement.
                int belowMuf = 0, met = 0;
                for (const DxEntry& e : list_->entries) {
                    belowMuf += e.bestBand >= 0;
                    met += std::any_of(e.bands.begin(), e.bands.end(),
                                       [](const HourCell& c) { return c.meets; });
                }
                // Said in the window's language: the pattern and its text parts
                // are translated, the numbers stay.
                summary_->setText(
                    TranslateText("%1 UT%2: стран %3, из них с отражением хотя бы на "
                                  "одном диапазоне %4, с выполненным требованием %5. %6")
                        .arg(list_->hourUT, 2, 10, QChar('0'))
                        .arg(list_->longPath ? TranslateText(", длинный путь") : "")
                        .arg(list_->entries.size())
                        .arg(belowMuf)
                        .arg(met)
                        .arg(TranslateText(QString::fromStdString(list_->modelLine))) +
                    (adjustNote_.isEmpty() ? QString() : " " + TranslateText(adjustNote_)));
                // listed(true) follows the model update, so handlers see the new entries in list_.
                emit listed(true);
            },
            Qt::QueuedConnection);
    });
    workers_.start(worker);
}

}  // namespace zorvanta
