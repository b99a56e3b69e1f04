#include "shell/coverage_overlay.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "forecast/input_check.h"
#include "geometry/number_text.h"
#include "shell/reliability_colours.h"
#include "shell/world_map_widget.h"

namespace zorvanta {

namespace {
// The legend: the colours of the map itself for 0, 0.5 and 1, and the grey.
QString scaleText() {
    auto swatch = [](const QColor& c, const QString& text) {
        return QString("<span style='background:%1'>&nbsp;%2&nbsp;</span>").arg(c.name(), text);
    };
    return "надежность " + swatch(ReliabilityColour(0), "0") +
           swatch(ReliabilityColour(0.5), "0,5") + swatch(ReliabilityColour(1), "1") + " " +
           swatch(kAboveMufColour, "выше МПЧ");
}

// What the map on screen was computed for: frequency, hour, date, the
// contour's level and the model that answered.
QString gridText(const CoverageGrid& g) {
    const QChar decimal(localeDecimalSeparator());
    return scaleText() +
           QString(
               "<br>%1 МГц, %2 UT, %3.%4.%5; линия — надежность %6; модель в процессе "
               "программы")
               .arg(QString::fromStdString(FloatToStrSep(g.freqMHz, '.'))
                        .replace(QChar(u'.'), decimal))
               .arg(g.hourUT, 2, 10, QChar('0'))
               .arg(g.day, 2, 10, QChar('0'))
               .arg(g.month, 2, 10, QChar('0'))
               .arg(g.year)
               .arg(QString::number(g.requiredReliability).replace(QChar(u'.'), decimal));
}
}  // namespace

CoverageOverlay::CoverageOverlay(WorldMapView* view, QWidget* parent)
    : QObject(parent), view_(view) {
    controls_ = new QWidget(parent);
    controls_->setObjectName("CoverageControls");
    // The check box and the hour on one row, the legend under them across
    // the map's whole width (it names frequency, hour, date and the line).
    auto* rows = new QVBoxLayout(controls_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    enabled_ = new QCheckBox("Карта покрытия", controls_);
    enabled_->setObjectName("chCoverage");
    enabled_->setToolTip(
        "Надежность связи от своего передатчика на рабочей частоте в заданный час UT");
    hour_ = new QSpinBox(controls_);
    hour_->setObjectName("spCoverageHour");
    hour_->setRange(0, 23);
    hour_->setSuffix(" ч UT");
    hour_->setValue(QDateTime::currentDateTimeUtc().time().hour());
    legend_ = new QLabel(controls_);
    legend_->setObjectName("lbCoverage");
    legend_->setTextFormat(Qt::RichText);
    legend_->setWordWrap(true);
    // Room for the scale and the line under it from the start: the map
    // below does not jump when the first map arrives.
    legend_->setMinimumHeight(2 * legend_->fontMetrics().lineSpacing() + 4);
    row->addWidget(enabled_);
    row->addWidget(hour_);
    row->addStretch(1);
    rows->addWidget(legend_);
    connect(enabled_, &QCheckBox::toggled, this, [this] { restart(); });
    connect(hour_, &QSpinBox::valueChanged, this, [this] { restart(); });
    restart();
}

CoverageOverlay::~CoverageOverlay() {
    if (cancel_) *cancel_ = true;
    workers_.waitForAll();
}

void CoverageOverlay::setPlanner(std::shared_ptr<const PathPlanner> planner) {
    planner_ = std::move(planner);
}

void CoverageOverlay::setFormSource(std::function<FormTexts()> form) {
    form_ = std::move(form);
}

void CoverageOverlay::restart() {
    const unsigned generation = ++generation_;
    if (cancel_) *cancel_ = true;  // the run in progress stops at its next cell
    const QString scale = scaleText();
    if (!enabled_->isChecked()) {
        running_ = false;
        view_->setCoverage(nullptr);
        legend_->clear();
        legend_->hide();  // off, the map has the room
        emit finished(false);
        return;
    }
    legend_->show();
    if (!planner_ || !form_) {
        legend_->setText("нет базы ионосферных данных");
        return;
    }
    FormTexts form = form_();
    // Only the own station matters: every cell is a correspondent of its own.
    if (const auto problem = CheckFormBeforeForecast(form, false)) {
        running_ = false;
        view_->setCoverage(nullptr);
        legend_->setText(QString::fromStdString(problem->message).toHtmlEscaped());
        emit finished(false);
        return;
    }
    CoverageRequest request;
    request.link = PathRequestOfForm(form, {StrToFloatAny(form.FrabVal)});
    request.hourUT = hour_->value();
    adjustNote_ = adjust_ ? QString::fromStdString(adjust_(request.link)) : QString();
    // Finer cells when the map is zoomed in and each cell is larger on screen.
    request.stepDeg = view_->zoom() >= 2.0 ? 1.0 : 2.0;
    legend_->setText("расчет… " + scale);
    running_ = true;

    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    auto planner = planner_;
    QThread* worker = QThread::create([this, planner, request, cancel, generation] {
        std::shared_ptr<const CoverageGrid> grid;
        QString failure;
        try {
            auto computed = std::make_shared<CoverageGrid>(ComputeCoverage(
                *planner, request, *cancel, [this, generation](size_t done, size_t total) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, done, total, generation] {
                            if (generation == generation_)
                                emit progress(static_cast<int>(done), static_cast<int>(total));
                        },
                        Qt::QueuedConnection);
                }));
            if (!computed->cancelled) grid = computed;
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, grid, failure, generation] {
                if (generation != generation_) return;  // a newer run has taken over
                running_ = false;
                if (grid) view_->setCoverage(grid);
                legend_->setText(
                    (failure.isEmpty() ? (grid ? gridText(*grid) : scaleText())
                                       : "нет карты: " + failure.toHtmlEscaped()) +
                    (adjustNote_.isEmpty() ? QString() : "<br>" + adjustNote_.toHtmlEscaped()));
                // The model's whole line (maps, index) is long: under the pointer.
                legend_->setToolTip(grid ? QString::fromStdString(grid->modelLine) : QString());
                emit finished(grid != nullptr);
            },
            Qt::QueuedConnection);
    });
    workers_.start(worker);
}

}  // namespace zorvanta
