#include "shell/chart_binding.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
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

void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

void BindChart(QChart* chart, const ChartView& data) {
    clearChart(chart);
    // Points stand against their labels in sequence, not on a time scale.
    QStringList labels;
    for (const ChartSeries& s : data.series)
        if (s.points.size() > static_cast<size_t>(labels.size())) {
            labels.clear();
            for (const ChartPoint& p : s.points) labels << QString::fromStdString(p.label);
        }
    auto* x = new QCategoryAxis(chart);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Every label when they fit, else every second or third one.
    const int step = labels.size() > 13 ? 3 : 1;
    for (int i = 0; i < labels.size(); i += step) x->append(labels[i], i);
    x->setRange(0, std::max<qsizetype>(1, labels.size() - 1));
    QFont small = x->labelsFont();
    small.setPointSizeF(7.5);
    x->setLabelsFont(small);
    if (!data.footText.empty()) x->setTitleText(QString::fromStdString(data.footText));
    auto* y = new QValueAxis(chart);
    y->setTitleText(QString::fromStdString(data.leftTitle));
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    double top = 1, bottom = 0;
    std::vector<QLineSeries*> markSeries;  // drawn after the data series, so their order stays
    for (const ChartSeries& s : data.series) {
        auto* line = new QLineSeries;
        for (size_t i = 0; i < s.points.size(); ++i) {
            line->append(static_cast<double>(i), s.points[i].value);
            top = std::max(top, s.points[i].value);
            bottom = std::min(bottom, s.points[i].value);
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
            scatter->setMarkerSize(7);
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
        for (QLegendMarker* m : chart->legend()->markers(series))
            m->setVisible(s.inLegend && s.visible && !s.title.empty());

        if (s.showMarks && s.visible && !s.points.empty()) {
            // The value marks ride on an invisible copy of the line whose
            // values are rounded to the marks' one decimal ("#,##0.#").
            auto* marks = new QLineSeries;
            for (size_t i = 0; i < s.points.size(); ++i)
                marks->append(static_cast<double>(i), std::round(s.points[i].value * 10) / 10);
            marks->setPen(Qt::NoPen);
            marks->setPointLabelsVisible(true);
            marks->setPointLabelsClipping(false);
            marks->setPointLabelsFormat("@yPoint");
            QFont markFont = small;
            markFont.setPointSizeF(7);
            marks->setPointLabelsFont(markFont);
            markSeries.push_back(marks);
        }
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
        y->setRange(std::min(data.leftMin, bottom), std::max(data.leftMax, data.leftMin + 1));
        if (data.leftIncrement > 0) {
            // Grid lines at every step; labels on every second one when the
            // steps are too many to label legibly.
            const int steps =
                static_cast<int>(std::lround((data.leftMax - data.leftMin) / data.leftIncrement));
            const bool halve = steps > 6 && steps % 2 == 0;
            y->setTickCount((halve ? steps / 2 : steps) + 1);
            y->setMinorTickCount(halve ? 1 : 0);
        } else {
            y->applyNiceNumbers();
        }
    }
    y->setLabelFormat(data.leftIncrement > 0 && data.leftIncrement < 1 ? "%.1f" : "%g");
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
    auto* y = new QValueAxis(chart);
    y->setRange(-1, 2);
    y->setLabelsVisible(false);
    y->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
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
