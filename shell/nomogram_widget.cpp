/*
 * Draws the nomogram of propagation conditions: an Ap axis from 0 to kApMax across and an SFI axis
 * from kSfiMin to kSfiMax upwards, with a grid, labels, four boundary curves and the grade names,
 * plus an optional red marker. All drawing goes through the px mapping inside paintEvent. setPoint
 * only stores the point and asks for a repaint, so the marker moves on the next paint.
 */
#include "shell/nomogram_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/window_language.h"
#include "spaceweather/index_readers.h"

namespace zorvanta {

namespace {
constexpr double kApMax = 50, kSfiMin = 60, kSfiMax = 250;
}

NomogramWidget::NomogramWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Nomogram");
    setMinimumSize(320, 220);
}

void NomogramWidget::setPoint(std::optional<QPointF> apSfi) {
    point_ = apSfi;
    update();
}

void NomogramWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // The margins leave 46 px on the left for the SFI labels and rotated title, and 34 px below
    // for the Ap labels and the axis title.
    const QRectF area(46, 12, width() - 60, height() - 46);
    // Linear map into the area, with SFI growing upwards. For example, Ap 25 lands at half the
    // width, and SFI 155 gives (155−60)/190 = 0.5, so it lands at half the height.
    auto px = [&](double ap, double sfi) {
        return QPointF(area.left() + ap / kApMax * area.width(),
                       area.bottom() - (sfi - kSfiMin) / (kSfiMax - kSfiMin) * area.height());
    };
    // Grid and axes.
    p.setPen(QPen(QColor(220, 220, 220), 1));
    for (int ap = 0; ap <= kApMax; ap += 10) p.drawLine(px(ap, kSfiMin), px(ap, kSfiMax));
    // The steps are 60, 90 … 240. The next step, 270, passes 250, so the top edge comes only from
    // drawRect.
    for (int sfi = 60; sfi <= kSfiMax; sfi += 30) p.drawLine(px(0, sfi), px(kApMax, sfi));
    p.setPen(Qt::black);
    p.drawRect(area);
    QFont small = font();
    small.setPointSizeF(7.5);
    p.setFont(small);
    for (int ap = 0; ap <= kApMax; ap += 10)
        p.drawText(QRectF(px(ap, kSfiMin) + QPointF(-15, 2), QSizeF(30, 14)), Qt::AlignCenter,
                   QString::number(ap));
    for (int sfi = 60; sfi <= kSfiMax; sfi += 30)
        p.drawText(QRectF(px(0, sfi) + QPointF(-40, -7), QSizeF(36, 14)),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(sfi));
    p.drawText(QRectF(area.left(), area.bottom() + 16, area.width(), 14), Qt::AlignCenter,
               TranslateText("Индекс Ap"));
    p.save();
    p.translate(10, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, TranslateText("Поток F10.7, sfu"));
    p.restore();

    // The four boundary curves R1 … R4 of the estimate.
    p.setClipRect(area);
    const QColor colours[4] = {QColor(0, 170, 0), QColor(0, 128, 0), QColor(128, 0, 128),
                               QColor(200, 0, 200)};
    for (int curve = 0; curve < 4; ++curve) {
        QPainterPath path;
        // The curve is sampled at 201 points, Ap stepping by 0.25 from 0 to 50.
        for (int i = 0; i <= 200; ++i) {
            const double ap = kApMax * i / 200.0;
            const Boundaries b = UsloviyaBoundaries(ap);
            // All four boundaries are computed for every sample, but only the current curve's
            // value is used.
            const double r[4] = {b.R1, b.R2, b.R3, b.R4};
            if (i == 0)
                path.moveTo(px(ap, r[curve]));
            else
                path.lineTo(px(ap, r[curve]));
        }
        p.setPen(QPen(colours[curve], 2));
        p.drawPath(path);
    }
    // The grades, each inside its region: above R1 "Отличное", between the
    // curves the next grades, below R4 "Очень плохое".
    p.setPen(QColor(70, 70, 70));
    QFont gradeFont = font();
    gradeFont.setBold(true);
    p.setFont(gradeFont);
    const struct {
        double ap, sfi;
        const char* text;
    } grades[] = {{1.5, 215, "Отличное"},
                  {13, 150, "Хорошее"},
                  {20, 140, "Удовлетворительное"},
                  {34.5, 160, "Плохое"},
                  {40, 75, "Очень плохое"}};
    for (const auto& g : grades) p.drawText(px(g.ap, g.sfi), TranslateText(g.text));
    // Clipping is turned off so that a marker clamped to the edge is still drawn whole, reaching
    // past the frame by its 5 px radius.
    p.setClipping(false);

    if (point_) {
        // Out-of-range values are clamped, so the marker stays on the frame. For example, Ap 80 is
        // drawn at 50.
        const QPointF at =
            px(std::clamp(point_->x(), 0.0, kApMax), std::clamp(point_->y(), kSfiMin, kSfiMax));
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::red);
        p.drawEllipse(at, 5, 5);
    }
}

}  // namespace zorvanta
