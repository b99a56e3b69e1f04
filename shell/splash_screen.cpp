/*
 * Paints and shows a frameless modal start-up dialog that closes itself after a delay or on a
 * typed key or a mouse press. The dialog is centred on its screen at construction, and a
 * single-shot timer closes it. Each repaint draws the whole picture from scratch: a world map in
 * an equirectangular projection, with the night side and the subsolar point computed from the
 * current UTC clock, a sky-wave path, and three lines of text.
 */
#include "shell/splash_screen.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace zorvanta {

// The single-shot timer has the dialog as its context, so it is dropped if the dialog is destroyed
// first; on expiry it calls accept like a key or a click would.
SplashScreen::SplashScreen(QWidget* parent, int autoCloseMs) : QDialog(parent) {
    setObjectName("Zastavka");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(608, 268);
    setModal(true);
    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
    QTimer::singleShot(autoCloseMs, this, &QDialog::accept);
}

// Keys that produce no text, such as Shift or the arrows, are swallowed without closing, since the
// base handler is never called.
void SplashScreen::keyPressEvent(QKeyEvent* event) {
    // Any key that types a character closes it, Enter and Esc included.
    if (!event->text().isEmpty()) accept();
}

void SplashScreen::mousePressEvent(QMouseEvent*) {
    accept();
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF map = rect();
    const double w = map.width(), h = map.height();
    // The lambdas map longitude −180…180 onto 0…w and latitude 90…−90 onto 0…h; with w = 608,
    // longitude 0 falls at x = 304.
    auto x = [w](double lon) { return (lon + 180) / 360 * w; };
    auto y = [h](double lat) { return (90 - lat) / 180 * h; };

    QLinearGradient sea(0, 0, 0, h);
    sea.setColorAt(0, QColor(28, 86, 150));
    sea.setColorAt(1, QColor(12, 48, 96));
    p.fillRect(map, sea);

    // Graticule every 30°.
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    for (int lon = -150; lon <= 150; lon += 30) p.drawLine(QPointF(x(lon), 0), QPointF(x(lon), h));
    for (int lat = -60; lat <= 60; lat += 30) p.drawLine(QPointF(0, y(lat)), QPointF(w, y(lat)));

    // Night side: the terminator of this moment from the subsolar point.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Solar declination in radians from a sine over the year, zero at day 81. For example, day 172
    // gives (172−81)/365.24 ≈ 0.249 of a turn, so sin ≈ 1 and decl ≈ 23.44°.
    const double day = now.date().dayOfYear();
    const double hours = now.time().hour() + now.time().minute() / 60.0;
    const double decl =
        23.44 * std::sin(2 * std::numbers::pi * (day - 81) / 365.24) * std::numbers::pi / 180;
    // Subsolar longitude: at 12:00 UT it is 0, and at 18:00 UT it is (12−18)·15 = −90.
    const double subLon = (12.0 - hours) * 15.0;
    QPainterPath night;
    // With a northern declination the night lies below the terminator curve, so the polygon starts
    // and ends at the bottom corners; otherwise it closes along the top edge.
    const bool northernSummer = decl > 0;
    night.moveTo(0, northernSummer ? h : 0);
    // Every 2 px, the terminator latitude comes from tan(lat) = −cos(lon − subLon)/tan(decl).
    for (int px = 0; px <= static_cast<int>(w); px += 2) {
        const double lon = px / w * 360 - 180;
        const double lat =
            std::atan(-std::cos((lon - subLon) * std::numbers::pi / 180) / std::tan(decl)) * 180 /
            std::numbers::pi;
        night.lineTo(px, y(lat));
    }
    night.lineTo(w, northernSummer ? h : 0);
    night.closeSubpath();
    p.fillPath(night, QColor(0, 0, 20, 120));
    p.setBrush(QColor(255, 220, 60));
    p.setPen(Qt::NoPen);
    // subLon runs from 180 down to about −166, and adding 540 keeps the fmod argument positive.
    // Example: subLon 180 gives fmod(720, 360) − 180 = −180.
    const double subLonWrapped = std::fmod(subLon + 540.0, 360.0) - 180.0;
    p.drawEllipse(QPointF(x(subLonWrapped), y(decl * 180 / std::numbers::pi)), 7, 7);

    // A sky-wave path bouncing between the ground and the ionosphere.
    p.setPen(QPen(QColor(255, 90, 60, 220), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath hops;
    hops.moveTo(60, 200);
    // Four quadratic hops, each 120 px wide, from x = 60 to x = 540. Each control point sits
    // mid-hop at y = 95, so the arcs peak above the ground line at y = 200.
    for (int i = 0; i < 4; ++i) hops.quadTo(60 + 60 * (2 * i + 1), 95, 60 + 120 * (i + 1), 200);
    p.drawPath(hops);

    p.setPen(Qt::white);
    QFont title("DejaVu Serif", 36, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(0, 18, w, 60), Qt::AlignHCenter, "Zorvanta");
    p.setFont(QFont("DejaVu Sans", 11));
    p.drawText(QRectF(0, 76, w, 24), Qt::AlignHCenter, "Прогноз прохождения КВ-радиоволн");
    p.setPen(QColor(255, 40, 40));
    p.setFont(QFont("DejaVu Sans", 12, QFont::Bold));
    p.drawText(QRectF(0, h - 40, w, 30), Qt::AlignHCenter, "Идет подготовка программы к работе...");
}

}  // namespace zorvanta
