#include "shell/chart_binding.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace zorvanta {

namespace {

QColor rgb(std::uint32_t c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Empties a chart for new data. An axis is hidden before it goes: taken off
// a chart that has been drawn, a visible axis leaves its labels and grid
// lines drawn beside the new axes.
void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        axis->hide();
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

namespace {

constexpr int kEmptyTextKey = 0x5A56;  // marks our "no data" text among the chart's items

void removeEmptyText(QChart* chart) {
    for (QGraphicsItem* item : chart->childItems())
        if (item->data(kEmptyTextKey).toBool()) delete item;
}

void centreEmptyText(QChart* chart) {
    const QRectF area = chart->plotArea();
    for (QGraphicsItem* item : chart->childItems())
        if (item->data(kEmptyTextKey).toBool()) {
            const QRectF box = item->boundingRect();
            item->setPos(area.center() - QPointF(box.width() / 2, box.height() / 2));
        }
}

// "Нет данных для отображения" in the middle of the plot, where a reader
// would otherwise see bare axes and wonder.
void showEmptyText(QChart* chart) {
    auto* text = new QGraphicsSimpleTextItem("Нет данных для отображения", chart);
    text->setData(kEmptyTextKey, true);
    text->setBrush(QColor(110, 110, 110));
    centreEmptyText(chart);
    if (!chart->property("zorvantaEmptyText").toBool()) {
        chart->setProperty("zorvantaEmptyText", true);
        QObject::connect(chart, &QChart::plotAreaChanged, chart,
                         [chart](const QRectF&) { centreEmptyText(chart); });
    }
}

// A step of 1, 2 or 5 times a power of ten giving about `parts` divisions.
double niceStep(double span, int parts) {
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power) return f * power;
    return 10 * power;
}

// Points on a time chart stand at their hours; a chart whose points all
// carry an hour is a time chart.
bool isTimeChart(const ChartView& data) {
    bool any = false;
    for (const ChartSeries& s : data.series)
        for (const ChartPoint& p : s.points) {
            if (p.hour < 0) return false;
            any = true;
        }
    return any;
}

}  // namespace

void BindChart(QChart* chart, const ChartView& data) {
    clearChart(chart);
    removeEmptyText(chart);
    const bool timed = isTimeChart(data);
    bool empty = true;
    for (const ChartSeries& s : data.series)
        if (s.visible && !s.points.empty()) empty = false;

    QFont small = chart->font();
    small.setPointSizeF(7.5);
    QAbstractAxis* x = nullptr;
    if (timed) {
        // Hours UT on a true scale, so the gaps between windows are gaps.
        auto* hours = new QValueAxis(chart);
        hours->setRange(0, 24);
        hours->setTickType(QValueAxis::TicksDynamic);
        hours->setTickAnchor(0);
        hours->setTickInterval(2);
        hours->setLabelFormat("%d");
        x = hours;
    } else {
        // Points stand against their labels in sequence.
        QStringList labels;
        for (const ChartSeries& s : data.series)
            if (s.points.size() > static_cast<size_t>(labels.size())) {
                labels.clear();
                for (const ChartPoint& p : s.points) labels << QString::fromStdString(p.label);
            }
        auto* category = new QCategoryAxis(chart);
        category->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Every label when they fit, else every second or third one.
        const int step = labels.size() > 13 ? 3 : 1;
        for (int i = 0; i < labels.size(); i += step) category->append(labels[i], i);
        category->setRange(0, std::max<qsizetype>(1, labels.size() - 1));
        x = category;
    }
    x->setLabelsFont(small);
    if (!data.footText.empty() && !empty) x->setTitleText(QString::fromStdString(data.footText));
    auto* y = new QValueAxis(chart);
    // Set before the range: the room for the labels is measured with it.
    y->setLabelFormat(data.leftIncrement > 0 && data.leftIncrement < 1 ? "%.1f" : "%g");
    if (!empty) y->setTitleText(QString::fromStdString(data.leftTitle));
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    double top = 1, bottom = 0;
    bool touchesBottom = false;
    std::vector<QLineSeries*> markSeries;  // drawn after the data series, so their order stays
    std::vector<const ChartSeries*> marked;
    for (const ChartSeries& s : data.series) {
        // One piece per availability window on a time chart, else one piece.
        std::vector<std::pair<size_t, size_t>> pieces;
        for (size_t i = 0; i < s.points.size(); ++i)
            if (i == 0 || (timed && s.points[i].window != s.points[i - 1].window))
                pieces.push_back({i, i + 1});
            else
                pieces.back().second = i + 1;
        if (pieces.empty()) pieces.push_back({0, 0});
        // On a chart of labels a point that carries its hour stands at it: the
        // MUF chart's labels are the hours 0…24, a sounding falls between them.
        auto xOf = [&](size_t i) {
            return timed || s.points[i].hour >= 0 ? s.points[i].hour : static_cast<double>(i);
        };

        bool first = true;
        for (const auto& [from, to] : pieces) {
            auto* line = new QLineSeries;
            for (size_t i = from; i < to; ++i) {
                line->append(xOf(i), s.points[i].value);
                if (s.visible) {
                    top = std::max(top, s.points[i].value);
                    bottom = std::min(bottom, s.points[i].value);
                }
            }
            QAbstractSeries* series = line;
            if (s.kind == SeriesKind::Area) {
                // The area series does not own its boundary line; removing the
                // chart's series deletes the area only. As its child the line
                // goes with it.
                auto* area = new QAreaSeries(line);
                line->setParent(area);
                QColor fill = rgb(s.color);
                fill.setAlpha(150);
                area->setBrush(fill);
                area->setPen(QPen(rgb(s.lineColor), 2));
                series = area;
            } else if (s.kind == SeriesKind::Points) {
                auto* scatter = new QScatterSeries;
                scatter->append(line->points());
                scatter->setColor(rgb(s.color));
                scatter->setMarkerSize(s.shape == PointShape::Triangle ? 11 : 7);
                if (s.shape == PointShape::Triangle)
                    scatter->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
                delete line;
                series = scatter;
            } else {
                line->setPen(QPen(rgb(s.color), 2));
            }
            series->setName(QString::fromStdString(s.title));
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
            series->setVisible(s.visible);
            series->setProperty("hasPoints", !s.points.empty());
            for (QLegendMarker* m : chart->legend()->markers(series))
                m->setVisible(first && s.inLegend && s.visible && !s.title.empty());
            first = false;
        }

        if (s.showMarks && s.visible && !s.points.empty()) marked.push_back(&s);
    }
    // The value marks ride on an invisible copy of the line whose values are
    // rounded to the marks' one decimal ("#,##0.#"). On a time chart a mark is
    // left out when it would print over the previous one, or over another
    // line of the chart at that point (the required value): a label there
    // reads as the line's.
    const double span = std::max(1.0, top - std::min(data.leftMin, bottom));
    for (const ChartSeries* s : marked) {
        auto* marks = new QLineSeries;
        double lastMarked = -100;
        for (size_t i = 0; i < s->points.size(); ++i) {
            const double x = timed ? s->points[i].hour : static_cast<double>(i);
            if (timed && x - lastMarked < 1.5) continue;
            bool onALine = false;
            for (const ChartSeries& other : data.series)
                if (&other != s && other.visible && other.kind == SeriesKind::Line &&
                    i < other.points.size() &&
                    std::fabs(other.points[i].value - s->points[i].value) < 0.06 * span)
                    onALine = true;
            if (onALine) continue;
            marks->append(x, std::round(s->points[i].value * 10) / 10);
            lastMarked = x;
        }
        marks->setPen(Qt::NoPen);
        marks->setPointLabelsVisible(true);
        marks->setPointLabelsClipping(false);
        marks->setPointLabelsFormat("@yPoint");
        QFont markFont = small;
        markFont.setPointSizeF(7);
        marks->setPointLabelsFont(markFont);
        markSeries.push_back(marks);
    }
    for (QLineSeries* marks : markSeries) {
        chart->addSeries(marks);
        marks->attachAxis(x);
        marks->attachAxis(y);
        for (QLegendMarker* m : chart->legend()->markers(marks)) m->setVisible(false);
    }
    if (data.leftAutomatic) {
        y->setRange(std::min(0.0, bottom), top * 1.1);
        y->applyNiceNumbers();
    } else {
        // The given range, widened to hold every value shown (the required
        // ratio line among them), and never re-rounded: a maximum of 28
        // stays 28.
        double low = std::min(data.leftMin, bottom);
        double high = std::max({data.leftMax, top, low + 1});
        for (const ChartSeries& s : data.series)
            for (const ChartPoint& p : s.points)
                if (s.visible && p.value <= low) touchesBottom = true;
        if (data.leftIncrement > 0) {
            // A fixed scale (the probability, 0…1 by tenths): grid lines at
            // every step, labels on every second one when they are many.
            const int steps = static_cast<int>(std::lround((high - low) / data.leftIncrement));
            const bool halve = steps > 6 && steps % 2 == 0;
            y->setRange(low, high);
            y->setTickCount((halve ? steps / 2 : steps) + 1);
            y->setMinorTickCount(halve ? 1 : 0);
        } else {
            const double step = niceStep(high - low, 6);
            // Values below the given minimum widen the axis to the next whole
            // step, so a −21.5 stands inside a −30 axis with room for its
            // label, never on the edge.
            if (bottom < data.leftMin) low = std::floor(bottom / step) * step - 0.5 * step;
            // A line lying on the lower edge would hide under the axis: a
            // sliver of room below.
            else if (touchesBottom)
                low -= (high - low) * 0.025;
            y->setRange(low, high);
            y->setTickType(QValueAxis::TicksDynamic);
            y->setTickAnchor(data.leftMin);
            y->setTickInterval(step);
        }
    }
    if (empty) showEmptyText(chart);
}

void BindAvailabilityBars(QChart* chart, const std::vector<GanttBar>& bars) {
    clearChart(chart);
    auto* x = new QValueAxis(chart);
    x->setRange(0, 24);
    x->setTickCount(13);
    x->setLabelFormat("%d");
    QFont small = x->labelsFont();
    small.setPointSizeF(7.5);
    x->setLabelsFont(small);
    auto* y = new QCategoryAxis(chart);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    y->setGridLineVisible(false);
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // The value axis names each bar row by its bars' label (the correspondent's
    // country); the rows between stay unnamed. Category labels must differ,
    // so the unnamed ones are blanks of different lengths.
    y->setStartValue(-1);
    QString blank;
    for (int row = -1; row < 2; ++row) {
        QString name;
        for (const GanttBar& b : bars)
            if (b.row == row && !b.label.empty()) name = QString::fromStdString(b.label);
        if (name.isEmpty()) name = (blank += ' ');
        y->append(name, row + 1);
    }
    y->setRange(-1, 2);
    chart->setTitle(QStringLiteral("Электромагнитная доступность РЭС по соотношению сигнал/шум"));
    for (const GanttBar& b : bars) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        const double mid = b.row + 0.5;
        upper->append(b.start, mid + 0.3);
        upper->append(b.end, mid + 0.3);
        lower->append(b.start, mid - 0.3);
        lower->append(b.end, mid - 0.3);
        auto* bar = new QAreaSeries(upper, lower);
        upper->setParent(bar);  // the bar owns its two boundary lines
        lower->setParent(bar);
        bar->setName(QString::fromStdString(b.label));
        bar->setBrush(rgb(b.color));
        bar->setPen(QPen(rgb(b.color).darker(130), 1));
        chart->addSeries(bar);
        bar->attachAxis(x);
        bar->attachAxis(y);
    }
    chart->legend()->setVisible(false);
}

}  // namespace zorvanta
