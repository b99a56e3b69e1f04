/*
 * Shows, for one path, the reliability of every planner band at every UT hour. PlannerGrid paints
 * a band-by-hour grid from a PathPlan: cells are coloured by reliability, cells that meet the
 * requirement are framed, and the path's MUF curve and the current hour's column are overlaid. It
 * shows tooltips and emits cellClicked. BandPlannerPanel holds the grid, legend, checkbox and
 * summary. planPath computes the plan on a QThread from the planner's tables and posts it back to
 * the panel's thread. There, a generation counter drops any result whose inputs have since
 * changed.
 */
#include "shell/band_planner_panel.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "geometry/number_text.h"
#include "shell/reliability_colours.h"
#include "shell/window_language.h"

namespace zorvanta {

namespace {
constexpr int kBands = static_cast<int>(kPlannerBandsMHz.size());
// Margins in pixels around the grid. kLeft leaves room for the band names and kBottom for the hour
// labels.
constexpr int kLeft = 58, kTop = 8, kBottom = 22, kRight = 8;

QString number(double v, int decimals) {
    // Fixed decimals are formatted first, then the point is replaced with the locale's separator.
    return QString::number(v, 'f', decimals).replace('.', QChar(localeDecimalSeparator()));
}
}  // namespace

PlannerGrid::PlannerGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("PlannerGrid");
    // Tracking delivers moves without a pressed button, which the tooltips need.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlannerGrid::setPlan(std::optional<PathPlan> plan) {
    plan_ = std::move(plan);
    update();
}

void PlannerGrid::setNumbersShown(bool shown) {
    numbers_ = shown;
    update();
}

void PlannerGrid::setCurrentHour(int hourUT) {
    currentHour_ = hourUT;
    update();
}

QRect PlannerGrid::gridArea() const {
    return rect().adjusted(kLeft, kTop, -kRight, -kBottom);
}

QRect PlannerGrid::cellRect(int band, int hour) const {
    const QRect g = gridArea();
    // Cell sizes are fractional; toAlignedRect rounds each cell outward so neighbouring cells
    // leave no gaps.
    const double w = g.width() / 24.0, h = g.height() / static_cast<double>(kBands);
    const int row = kBands - 1 - band;  // 10 m on top, as frequencies rise
    return QRectF(g.left() + hour * w, g.top() + row * h, w, h).toAlignedRect();
}

std::optional<std::pair<int, int>> PlannerGrid::cellAt(QPoint at) const {
    const QRect g = gridArea();
    if (!g.contains(at)) return std::nullopt;
    // The hour is the truncated fraction of the width, times 24. For example, 100 px into a 480 px
    // grid gives hour 5. The cap keeps the right edge in hour 23.
    const int hour = std::min(23, static_cast<int>((at.x() - g.left()) * 24.0 / g.width()));
    const int row = std::min(kBands - 1, static_cast<int>((at.y() - g.top()) * kBands /
                                                          static_cast<double>(g.height())));
    // Rows count from the top, so they are turned back into band indices, with band 0 at the
    // bottom.
    return std::make_pair(kBands - 1 - row, hour);
}

double PlannerGrid::yOfFrequency(double mhz) const {
    // Between the centres of the band rows the scale is linear in frequency.
    auto centre = [this](int band) { return cellRect(band, 0).center().y() + 0.5; };
    const auto& f = kPlannerBandsMHz;
    // Below the lowest band, the slope of the first interval is extrapolated; above the highest,
    // that of the last. A frequency halfway between two bands lands halfway between their row
    // centres.
    if (mhz <= f.front())
        return centre(0) + (f.front() - mhz) / (f[1] - f[0]) * (centre(0) - centre(1));
    for (int b = 0; b + 1 < kBands; ++b)
        if (mhz <= f[static_cast<size_t>(b) + 1])
            return centre(b) + (mhz - f[static_cast<size_t>(b)]) /
                                   (f[static_cast<size_t>(b) + 1] - f[static_cast<size_t>(b)]) *
                                   (centre(b + 1) - centre(b));
    return centre(kBands - 1) - (mhz - f.back()) / (f[kBands - 1] - f[kBands - 2]) *
                                    (centre(kBands - 2) - centre(kBands - 1));
}

QString PlannerGrid::cellText(int band, int hour) const {
    const QString head = QString("%1 (%2 МГц), %3 UT")
                             .arg(TranslateText(kPlannerBandNames[static_cast<size_t>(band)]),
                                  BandPlannerPanel::FrequencyText(band))
                             .arg(hour, 2, 10, QChar('0'));
    if (!plan_) return head;
    const HourCell& c = plan_->bands[static_cast<size_t>(band)].hours[static_cast<size_t>(hour)];
    QString text = head + "\nМПЧ: " + number(c.muf, 2) + " МГц";
    if (!c.usable) return text + "\nЧастота выше МПЧ: связи по слою F2 нет";
    text += "\nСигнал/шум: " + number(c.snrDb, 1) + " дБ\nНадежность: " + number(c.reliability, 2);
    text +=
        c.meets ? "\nТребования выполнены" : "\nТребуемое соотношение сигнал/шум не достигается";
    return text + "\nЩелчок — подробный прогноз на этой частоте";
}

void PlannerGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect g = gridArea();
    QFont small = font();
    small.setPointSizeF(8);
    p.setFont(small);
    for (int band = 0; band < kBands; ++band) {
        const QRect row = cellRect(band, 0);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, row.top(), kLeft - 6, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                   TranslateText(kPlannerBandNames[static_cast<size_t>(band)]));
        for (int hour = 0; hour < 24; ++hour) {
            const QRect cell = cellRect(band, hour);
            // Light grey when there is no plan.
            QColor colour(235, 235, 235);
            if (plan_) {
                const HourCell& c =
                    plan_->bands[static_cast<size_t>(band)].hours[static_cast<size_t>(hour)];
                colour = c.usable ? ReliabilityColour(c.reliability) : kAboveMufColour;
            }
            p.fillRect(cell, colour);
        }
    }
    // The white grid between the cells.
    p.setPen(QPen(QColor(255, 255, 255), 1));
    for (int hour = 1; hour < 24; ++hour) {
        // Each vertical line is drawn at a cell's left edge.
        const int x = cellRect(0, hour).left();
        p.drawLine(x, g.top(), x, g.bottom());
    }
    for (int band = 1; band < kBands; ++band) {
        // bottom() + 1 is the first pixel below the row, that is, the border between two rows.
        const int y = cellRect(band, 0).bottom() + 1;
        p.drawLine(g.left(), y, g.right(), y);
    }
    if (plan_) {
        // The hours that meet the requirement are framed: the colour alone
        // would not tell 0.79 from 0.81 against 0.8, and a frame reads at a
        // glance on every colour of the scale.
        QFont digits = font();
        digits.setPointSizeF(7);
        p.setFont(digits);
        for (int band = 0; band < kBands; ++band)
            for (int hour = 0; hour < 24; ++hour) {
                const HourCell& c =
                    plan_->bands[static_cast<size_t>(band)].hours[static_cast<size_t>(hour)];
                const QRect cell = cellRect(band, hour);
                if (c.meets) {
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(QColor(10, 40, 120), 2));
                    p.drawRect(cell.adjusted(2, 2, -3, -3));
                }
                if (numbers_ && c.usable) {
                    p.setPen(QColor(20, 20, 20));
                    p.drawText(cell, Qt::AlignCenter,
                               QString::number(std::lround(c.reliability * 100)));
                }
            }
        p.setFont(small);
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (int hour = 0; hour <= 24; hour += 2) {
        // There is no cell 24, so the last label goes at the grid's right edge.
        const int x = hour < 24 ? cellRect(0, hour).left() : g.right();
        p.drawText(QRect(x - 15, g.bottom() + 3, 30, kBottom - 3), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(hour));
    }
    if (plan_) {
        // The MUF of the path, hour by hour, on the grid's frequency scale.
        QPainterPath muf;
        // The plan's MUF has 25 values, hours 0…24, so the curve reaches the right edge. The clamp
        // keeps values beyond the band scale on the grid.
        for (int h = 0; h <= 24; ++h) {
            const double x = g.left() + g.width() * h / 24.0;
            const double y =
                std::clamp(yOfFrequency(plan_->muf[static_cast<size_t>(h)]),
                           static_cast<double>(g.top()), static_cast<double>(g.bottom()));
            if (h == 0)
                muf.moveTo(x, y);
            else
                muf.lineTo(x, y);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // A wide white stroke under the narrow blue one keeps the curve readable on any cell
        // colour.
        p.setPen(QPen(QColor(255, 255, 255), 4));
        p.drawPath(muf);
        p.setPen(QPen(QColor(20, 40, 160), 2));
        p.drawPath(muf);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (currentHour_ >= 0 && currentHour_ < 24) {
        // Uniting the bottom and top band rows gives the whole hour column.
        const QRect now = cellRect(0, currentHour_).united(cellRect(kBands - 1, currentHour_));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), 2));
        // Shrinking by one pixel keeps the right and bottom of the 2 px frame inside the widget.
        p.drawRect(now.adjusted(0, 0, -1, -1));
    }
    if (!plan_) {
        p.setPen(QColor(110, 110, 110));
        p.drawText(g, Qt::AlignCenter, TranslateText("Нет данных для отображения"));
    }
}

void PlannerGrid::mouseMoveEvent(QMouseEvent* event) {
    const auto cell = cellAt(event->position().toPoint());
    // Passing the cell's rectangle lets the tooltip close when the pointer leaves that cell.
    if (cell)
        QToolTip::showText(event->globalPosition().toPoint(), cellText(cell->first, cell->second),
                           this, cellRect(cell->first, cell->second));
    else
        QToolTip::hideText();
}

void PlannerGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Clicks count only with a plan shown, and only with the left button.
    if (event->button() != Qt::LeftButton || !plan_) return;
    if (const auto cell = cellAt(event->position().toPoint()))
        emit cellClicked(cell->first, cell->second);
}

namespace {

// The colour scale with its ends named, and the grey of "above the MUF".
class PlannerLegend final : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {600, 34}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont small = font();
        small.setPointSizeF(8);
        p.setFont(small);
        const int captionWidth = p.fontMetrics().horizontalAdvance(TranslateText("Надежность")) + 8;
        // The bar is at most 260 px wide and leaves 260 px to its right for the two swatches and
        // their captions.
        const QRect bar(std::max(kLeft, captionWidth), 4,
                        std::min(260, width() - std::max(kLeft, captionWidth) - 260), 12);
        QLinearGradient scale(bar.topLeft(), bar.topRight());
        // Eleven stops sample ReliabilityColour at 0, 0.1, …, 1.
        for (int i = 0; i <= 10; ++i) scale.setColorAt(i / 10.0, ReliabilityColour(i / 10.0));
        p.fillRect(bar, scale);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, bar.top() - 2, bar.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   TranslateText("Надежность"));
        for (double v : {0.0, 0.5, 1.0}) {
            const int x = bar.left() + static_cast<int>(v * bar.width());
            p.drawText(QRect(x - 20, bar.bottom() + 2, 40, 14), Qt::AlignHCenter,
                       QString::number(v, 'f', 1).replace('.', QChar(localeDecimalSeparator())));
        }
        const QRect grey(bar.right() + 16, bar.top(), 18, 12);
        p.fillRect(grey, kAboveMufColour);
        p.drawText(grey.right() + 6, bar.bottom(), TranslateText("выше МПЧ"));
        // The framed swatch repeats the grid's mark for a cell that meets the requirement.
        const QRect met(grey.right() + 80, bar.top(), 18, 12);
        p.fillRect(met, ReliabilityColour(0.9));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(10, 40, 120), 2));
        p.drawRect(met.adjusted(1, 1, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(met.right() + 6, bar.bottom(), TranslateText("требования выполнены"));
    }
};

}  // namespace

BandPlannerPanel::BandPlannerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("BandPlannerPanel");
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(
        "<b>Обзор диапазонов</b>: надежность связи по часам UT на каждом диапазоне при "
        "требуемом соотношении сигнал/шум, по трассе и данным последнего прогноза; линия — "
        "МПЧ трассы, рамка столбца — текущий час (на сегодняшнюю дату), рамка клетки — "
        "требования выполнены.",
        this);
    title->setWordWrap(true);
    root->addWidget(title);
    grid_ = new PlannerGrid(this);
    root->addWidget(grid_, 1);
    root->addWidget(new PlannerLegend(this));
    numbers_ = new QCheckBox("Надежность в клетках, %", this);
    numbers_->setObjectName("chPlannerNumbers");
    root->addWidget(numbers_);
    connect(numbers_, &QCheckBox::toggled, grid_, &PlannerGrid::setNumbersShown);
    summary_ = new QLabel(this);
    summary_->setObjectName("PlannerSummary");
    summary_->setWordWrap(true);
    root->addWidget(summary_);
    connect(grid_, &PlannerGrid::cellClicked, this,
            [this](int band, int) { emit bandChosen(FrequencyText(band)); });
    summary_->setText("Нажмите «Рассчитать»: обзор строится по той же трассе и тем же данным.");
}

BandPlannerPanel::~BandPlannerPanel() {
    // Workers capture this and post back to it, so the panel waits for them all before it is
    // destroyed.
    workers_.waitForAll();
}

QString BandPlannerPanel::FrequencyText(int band) {
    // As the working-frequency list writes them: "7.0", "14", "21.2".
    const double f = kPlannerBandsMHz[static_cast<size_t>(band)];
    // 7 MHz is returned as the literal "7.0"; every other band goes through FloatToStrSep.
    if (f == 7.0) return "7.0";
    return QString::fromStdString(FloatToStrSep(f, '.'));
}

void BandPlannerPanel::setPlanner(std::shared_ptr<const PathPlanner> planner) {
    planner_ = std::move(planner);
}

void BandPlannerPanel::showPlan(std::optional<PathPlan> plan, const QString& text, bool today) {
    grid_->setPlan(std::move(plan));
    // The frame of the current hour means something only on today's date.
    grid_->setCurrentHour(today ? QDateTime::currentDateTimeUtc().time().hour() : -1);
    summary_->setText(text);
    emit planned();
}

void BandPlannerPanel::inputsChanged() {
    ++generation_;  // a plan on its way belongs to the inputs before
    // When the grid is already empty and shows this text, nothing is repainted and planned is not
    // emitted again.
    if (!grid_->plan() && summary_->text() == kAfterChange) return;
    showPlan(std::nullopt, kAfterChange, false);
}

void BandPlannerPanel::forecastFailed(const QString& reason) {
    ++generation_;
    showPlan(std::nullopt, "Нет обзора: " + reason, false);
}

void BandPlannerPanel::planPath(const PathIonosphere& path, const PathRequest& request) {
    // Each later call to planPath, inputsChanged or forecastFailed raises generation_, which makes
    // this result stale.
    const unsigned generation = ++generation_;
    if (!planner_) {
        showPlan(std::nullopt, "Обзор недоступен: нет базы ионосферных данных.", false);
        return;
    }
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // The current-hour frame is shown only when the request's date is today's UTC date.
    const bool isToday = today == QDate(request.year, request.month, request.day);
    // The thread gets its own shared_ptr, so the planner outlives the thread even if setPlanner
    // replaces it meanwhile.
    auto planner = planner_;
    QThread* worker = QThread::create([this, planner, path, generation, isToday] {
        std::optional<PathPlan> plan;
        QString text;
        try {
            // The forecast's own ionosphere: one model run serves every band.
            plan = PlanBands(path,
                             std::vector<double>(kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()),
                             planner->tables());
            text = QString("Трасса %1 км, скачков: %2; Rz12 = %3; максимальная МПЧ %4 МГц.\n%5")
                       .arg(plan->distanceKm, 0, 'f', 0)
                       .arg(plan->hops, 0, 'f', 0)
                       .arg(number(plan->rz12, 1))
                       .arg(number(plan->maxMuf, 2))
                       .arg(QString::fromStdString(plan->modelLine));
        } catch (const std::exception& e) {
            text = "Нет обзора: " + QString::fromUtf8(e.what());
        }
        // A queued call runs the lambda on the panel's thread, where showPlan may touch widgets
        // and generation_ is compared.
        QMetaObject::invokeMethod(
            this,
            [this, plan = std::move(plan), text, generation, isToday]() mutable {
                // The newest request only.
                if (generation == generation_) showPlan(std::move(plan), text, isToday);
            },
            Qt::QueuedConnection);
    });
    workers_.start(worker);
}

}  // namespace zorvanta
