#include "shell/world_map_widget.h"

#include <QWheelEvent>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "geometry/path_geometry.h"
#include "map/call_place.h"
#include "shell/reliability_colours.h"

namespace zorvanta {

namespace {
constexpr int kTitleHeight = 26;
constexpr int kMargin = 4;
}  // namespace

WorldMapView::WorldMapView(QWidget* parent) : QWidget(parent) {
    setObjectName("Chart2");
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(300, 140);
    colourCountries();
    // The value tip follows a pointer that rests for 100 ms.
    tipTimer_.setSingleShot(true);
    tipTimer_.setInterval(100);
    connect(&tipTimer_, &QTimer::timeout, this, [this] {
        const QPointF m = toMap(lastPointer_);
        QToolTip::showText(mapToGlobal(lastPointer_),
                           QString("%1°, %2°").arg(m.y(), 0, 'f', 2).arg(m.x(), 0, 'f', 2), this);
    });
}

QRectF WorldMapView::plotArea() const {
    return QRectF(kMargin, kTitleHeight, width() - 2 * kMargin, height() - kTitleHeight - kMargin);
}

QPointF WorldMapView::toMap(const QPointF& p) const {
    const QRectF a = plotArea();
    return {centreLon_ + (p.x() - a.center().x()) / a.width() * 360.0 / zoom_,
            centreLat_ - (p.y() - a.center().y()) / a.height() * 180.0 / zoom_};
}

QPointF WorldMapView::toPixel(double lon, double lat) const {
    const QRectF a = plotArea();
    return {a.center().x() + (lon - centreLon_) * zoom_ / 360.0 * a.width(),
            a.center().y() - (lat - centreLat_) * zoom_ / 180.0 * a.height()};
}

void WorldMapView::setTitle(const QString& callSign) {
    title_ = callSign;
    update();
}

void WorldMapView::setOwnStation(std::optional<QPointF> lonLat) {
    ownStation_ = lonLat;
    update();
}

void WorldMapView::setCoverage(std::shared_ptr<const CoverageGrid> grid) {
    coverage_ = std::move(grid);
    // Day and night as they are at the hour the map was computed for.
    if (coverage_ && coverage_->year > 0)
        applySun(
            SubsolarPointAt(coverage_->year, coverage_->month, coverage_->day, coverage_->hourUT));
    else if (clockSun_)
        applySun(*clockSun_);
    backgroundDirty_ = true;
    update();
}

void WorldMapView::setMarks(std::vector<MapMark> marks) {
    marks_ = std::move(marks);
    update();
}

void WorldMapView::setPathLabel(const QString& text) {
    pathLabel_ = text;
    update();
}

void WorldMapView::setCorrespondent(std::optional<QPointF> lonLat) {
    correspondent_ = lonLat;
    update();
}

void WorldMapView::setPath(std::vector<MapPoint> points) {
    path_ = std::move(points);
    update();
}

void WorldMapView::setSun(const SubsolarPoint& sun) {
    clockSun_ = sun;
    if (coverage_ && coverage_->year > 0) return;  // the map's own hour stands
    applySun(sun);
}

void WorldMapView::applySun(const SubsolarPoint& sun) {
    subsolar_ = MapPoint{sun.lonDeg, sun.latDeg};
    terminator_ = TerminatorLine(sun);
    nightBelow_ = NightBelowLine(sun);
    backgroundDirty_ = true;
    update();
}

void WorldMapView::setTerminatorVisible(bool visible) {
    terminatorVisible_ = visible;
    backgroundDirty_ = true;
    update();
}

void WorldMapView::colourCountries() {
    colours_.clear();
    auto* random = QRandomGenerator::global();
    for (std::size_t i = 0; i < countries_.size(); ++i)
        colours_.emplace_back(random->bounded(255), random->bounded(255), random->bounded(255));
    backgroundDirty_ = true;
    update();
}

void WorldMapView::zoomBy(double factor) {
    zoom_ *= factor;
    keepWorldInView();
    backgroundDirty_ = true;
    update();
}

void WorldMapView::zoomAbout(double factor, const QPointF& pixel) {
    const QPointF anchor = toMap(pixel);
    zoom_ *= factor;
    keepWorldInView();
    const QPointF moved = toPixel(anchor.x(), anchor.y());
    panBy(pixel - moved);  // panBy redraws
}

void WorldMapView::wheelEvent(QWheelEvent* event) {
    // One notch of the wheel (120) is one press of "Увеличить" / "Уменьшить".
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    zoomAbout(std::pow(1.2, notches), event->position());
    event->accept();
}

void WorldMapView::wholeWorld() {
    zoom_ = 1.0;
    centreLon_ = centreLat_ = 0;
    backgroundDirty_ = true;
    update();
}

void WorldMapView::panBy(const QPointF& pixels) {
    const QRectF a = plotArea();
    centreLon_ -= pixels.x() / a.width() * 360.0 / zoom_;
    centreLat_ += pixels.y() / a.height() * 180.0 / zoom_;
    keepWorldInView();
    backgroundDirty_ = true;
    update();
}

// Enlarged, the view stays inside the world; reduced, the world stays inside
// the view. Either way the middle may move by |180 − 180/zoom| degrees across
// and half that up and down; at 100 % the whole world fills the view.
void WorldMapView::keepWorldInView() {
    const double lonRoom = std::abs(180.0 - 180.0 / zoom_), latRoom = lonRoom / 2;
    centreLon_ = std::clamp(centreLon_, -lonRoom, lonRoom);
    centreLat_ = std::clamp(centreLat_, -latRoom, latRoom);
}

void WorldMapView::resizeEvent(QResizeEvent*) {
    backgroundDirty_ = true;
}

void WorldMapView::renderBackground() {
    background_ = QPixmap(size() * devicePixelRatioF());
    background_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&background_);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, Qt::white);
    back.setColorAt(1, QColor(254, 237, 184));
    p.fillRect(rect(), back);
    const QRectF area = plotArea();
    p.fillRect(area, Qt::white);  // white back wall
    p.setClipRect(area);

    // Countries, each in its own colour; under the coverage map a neutral
    // land on a neutral sea, so that only the reliability is in colour.
    const WorldMapData& d = countries_.data();
    QPainterPath outlines;
    if (coverage_) p.fillRect(area, QColor(236, 241, 246));
    p.setPen(coverage_ ? Qt::NoPen : QPen(QColor(90, 90, 90), 0.6));
    for (std::size_t c = 0; c < d.countryCount; ++c) {
        QPainterPath shape;
        shape.setFillRule(Qt::OddEvenFill);
        const WorldCountry& country = d.countries[c];
        for (unsigned r = country.firstRing; r < country.firstRing + country.ringCount; ++r) {
            const WorldRing& ring = d.rings[r];
            for (unsigned i = 0; i < ring.count; ++i) {
                const QPointF px = toPixel(d.points[2 * (ring.first + i)] / 100.0,
                                           d.points[2 * (ring.first + i) + 1] / 100.0);
                if (i == 0)
                    shape.moveTo(px);
                else
                    shape.lineTo(px);
            }
            shape.closeSubpath();
        }
        p.setBrush(coverage_ ? QColor(214, 214, 206) : colours_[c]);
        p.drawPath(shape);
        if (coverage_) outlines.addPath(shape);
    }
    if (coverage_) {
        // One pixel a cell, stretched over the world with smooth scaling:
        // the colour runs between the cell centres instead of in blocks.
        const CoverageGrid& grid = *coverage_;
        QImage cells(grid.cols, grid.rows, QImage::Format_ARGB32);
        cells.fill(Qt::transparent);
        for (int row = 0; row < grid.rows; ++row)
            for (int col = 0; col < grid.cols; ++col) {
                const size_t i = static_cast<size_t>(row) * static_cast<size_t>(grid.cols) +
                                 static_cast<size_t>(col);
                if (i >= grid.cells.size()) break;
                const HourCell& link = grid.cells[i].link;
                // Rows run from the south; the image's first line is the north.
                cells.setPixelColor(
                    col, grid.rows - 1 - row,
                    link.usable ? ReliabilityColour(link.reliability) : kAboveMufColour);
            }
        const double step = grid.stepDeg;
        p.setOpacity(0.8);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(
            QRectF(toPixel(-180, -90 + grid.rows * step), toPixel(-180 + grid.cols * step, -90)),
            cells);
        p.setOpacity(1.0);
        // The countries as outlines on top: where is which, without colour.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(50, 50, 50), 0.7));
        p.drawPath(outlines);
        // The line of the required reliability: inside it the link meets the requirement.
        QPainterPath contour;
        for (const ContourSegment& seg : CoverageContour(grid, grid.requiredReliability)) {
            contour.moveTo(toPixel(seg.lon1, seg.lat1));
            contour.lineTo(toPixel(seg.lon2, seg.lat2));
        }
        p.setPen(QPen(QColor(255, 255, 255), 3.2));
        p.drawPath(contour);
        p.setPen(QPen(QColor(10, 40, 120), 1.6));
        p.drawPath(contour);
    }

    // The night side of the terminator, gradient to white from the line into
    // the night (toward the dark pole), 43 % transparent.
    if (terminatorVisible_ && !terminator_.empty()) {
        QPainterPath night;
        const std::vector<MapPoint> area = NightArea(terminator_, nightBelow_);
        night.moveTo(toPixel(area.front().lon, area.front().lat));
        for (const MapPoint& m : area) night.lineTo(toPixel(m.lon, m.lat));
        night.closeSubpath();
        const QPointF north = toPixel(0, 90), south = toPixel(0, -90);
        QLinearGradient shade(nightBelow_ ? north : south, nightBelow_ ? south : north);
        shade.setColorAt(0, QColor(125, 214, 251));
        shade.setColorAt(1, Qt::white);
        p.setOpacity(0.57);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPath(night);
        p.setOpacity(1.0);
    }
    backgroundDirty_ = false;
}

void WorldMapView::paintEvent(QPaintEvent*) {
    if (backgroundDirty_ || background_.size() != size() * devicePixelRatioF()) renderBackground();
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(plotArea());

    if (terminatorVisible_ && subsolar_) {  // the subsolar point, 7 × 7 px
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(toPixel(subsolar_->lon, subsolar_->lat), 3.5, 3.5);
    }
    // The marks: dots of 7 px with a dark rim, seen over any country's colour.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (const MapMark& m : marks_) {
        p.setBrush(m.colour);
        p.drawEllipse(toPixel(m.lonDeg, m.latDeg), 3.5, 3.5);
    }
    // The path: red dots 2 × 2 px.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    for (const MapPoint& m : path_)
        p.drawRect(QRectF(toPixel(m.lon, m.lat) - QPointF(1, 1), QSizeF(2, 2)));
    if (correspondent_) {  // the correspondent: a blue ring, 9 × 9 px, seen over any colour
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3));
        const QPointF c = toPixel(correspondent_->x(), correspondent_->y());
        p.drawEllipse(c, 4.5, 4.5);
        p.setPen(QPen(Qt::blue, 1.5));
        p.drawEllipse(c, 4.5, 4.5);
        p.setPen(Qt::NoPen);
    }
    if (ownStation_) {  // the own station: a red triangle, 6 × 6 px
        const QPointF c = toPixel(ownStation_->x(), ownStation_->y());
        // Over the coverage map's colours it must stand out: larger, filled, ringed in white.
        const double r = coverage_ ? 7 : 3;
        const QPointF tri[3] = {c + QPointF(0, -r), c + QPointF(r, r), c + QPointF(-r, r)};
        if (coverage_) {
            p.setPen(QPen(Qt::white, 2.5));
            p.setBrush(Qt::red);
            p.drawPolygon(tri, 3);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(QPen(Qt::darkRed, 1));
        p.drawPolygon(tri, 3);
    }
    p.setClipping(false);
    QFont titleFont("Times New Roman");
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 2, width(), kTitleHeight - 2), Qt::AlignCenter, title_);
    if (!pathLabel_.isEmpty()) {
        titleFont.setPixelSize(12);
        titleFont.setBold(false);
        p.setFont(titleFont);
        p.setPen(Qt::darkRed);
        p.drawText(plotArea().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignBottom, pathLabel_);
    }
}

void WorldMapView::mouseMoveEvent(QMouseEvent* event) {
    lastPointer_ = event->position().toPoint();
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        if (!dragging_ &&
            (event->position() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            dragFrom_ = pressAt_;
            setCursor(Qt::ClosedHandCursor);
        }
        if (dragging_) {
            panBy(event->position() - dragFrom_);
            dragFrom_ = event->position();
        }
    }
    tipTimer_.start();
    emit pointerMoved(toMap(event->position()));
}

void WorldMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = event->position();
}

void WorldMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const bool wasDrag = dragging_;
    pressed_ = dragging_ = false;
    setCursor(Qt::CrossCursor);
    if (!wasDrag) emit clicked(toMap(event->position()));
}

void WorldMapView::leaveEvent(QEvent*) {
    tipTimer_.stop();
    emit pointerLeft();
}

WorldMapPanel::WorldMapPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("WorldMapPanel");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    auto* zoomIn = new QPushButton("Увеличить", this);
    zoomIn->setObjectName("SBZoom");
    auto* zoomOut = new QPushButton("Уменьшить", this);
    zoomOut->setObjectName("SpeedButton1");
    auto* whole = new QPushButton("Весь мир", this);
    whole->setObjectName("btnVesMir");
    whole->setToolTip("Показать всю карту (карту можно двигать, удерживая левую кнопку мыши)");
    auto* colour = new QPushButton("Раскрасить карту", this);
    colour->setObjectName("ButtonGradient1");
    chTermin_ = new QCheckBox("Терминатор", this);
    chTermin_->setObjectName("chTermin");
    chTermin_->setToolTip("Отключить/включить линию терминатора");
    chTermin_->setChecked(true);
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);
    buttons->addWidget(whole);
    buttons->addWidget(colour);
    buttons->addWidget(chTermin_);
    buttons->addStretch(1);
    root->addLayout(buttons);
    view_ = new WorldMapView(this);
    root->addWidget(view_, 1);
    auto* status = new QHBoxLayout;
    readout_ = new QLabel(this);
    readout_->setFixedWidth(300);
    readout_->setWordWrap(true);
    // Two lines are kept from the start: a readout that appeared on the first
    // hover would shrink the map under the pointer, and the readout would
    // then name another point than the tool tip.
    readout_->setFixedHeight(2 * readout_->fontMetrics().lineSpacing() + 4);
    country_ = new QLabel(this);
    country_->setMinimumWidth(200);
    country_->setStyleSheet("color: blue; font-weight: bold");
    status->addWidget(readout_);
    status->addWidget(country_, 1);
    root->addLayout(status);

    connect(zoomIn, &QPushButton::clicked, view_, [this] { view_->zoomBy(1.2); });
    connect(zoomOut, &QPushButton::clicked, view_, [this] { view_->zoomBy(0.8); });
    connect(whole, &QPushButton::clicked, view_, &WorldMapView::wholeWorld);
    connect(colour, &QPushButton::clicked, view_, &WorldMapView::colourCountries);
    connect(chTermin_, &QCheckBox::toggled, view_, &WorldMapView::setTerminatorVisible);
    connect(view_, &WorldMapView::pointerMoved, this, &WorldMapPanel::Chart2MouseMove);
    // Away from the map the path is the correspondent's again, not the
    // pointer's last point.
    connect(view_, &WorldMapView::pointerLeft, this, [this] {
        if (const auto c = view_->correspondent())
            drawPathTo(c->y(), c->x());
        else
            view_->setPath({});
    });
    connect(view_, &WorldMapView::clicked, this, [this](QPointF lonLat) {
        // The click's own point (the pointer was last seen there) and its
        // path; the country is the one under the click itself, none over
        // the sea (not the last country the pointer crossed).
        Chart2MouseMove(lonLat);
        emit correspondentChosen(MapLat, MapLon, countryAt(lonLat.x(), lonLat.y()));
    });
}

void WorldMapPanel::addControlRow(QWidget* row) {
    // Just under the row of buttons.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(1, row);
}

void WorldMapPanel::setOwnStation(std::optional<double> lat, std::optional<double> lon) {
    if (lat) LatPrd_ = *lat;
    if (lon) LongPrd_ = *lon;
    // While a field does not convert, the point is gone (it comes back when valid).
    view_->setOwnStation(lat && lon ? std::optional<QPointF>(QPointF(LongPrd_, LatPrd_))
                                    : std::nullopt);
    // The path always starts at the own station.
    if (lat && lon)
        if (const auto c = view_->correspondent()) drawPathTo(c->y(), c->x());
}

void WorldMapPanel::setCorrespondent(std::optional<QPointF> lonLat) {
    view_->setCorrespondent(lonLat);
    // No valid correspondent, no path: a path to an earlier point would lie.
    if (lonLat)
        drawPathTo(lonLat->y(), lonLat->x());
    else
        view_->setPath({});
}

QString WorldMapPanel::countryAt(double lonDeg, double latDeg) const {
    const int c = view_->countries().countryAt(lonDeg, latDeg);
    return c >= 0 ? QString::fromUtf8(view_->countries().name(c)) : QString();
}

void WorldMapPanel::setLongPath(bool longPath) {
    longPath_ = longPath;
    view_->setPathLabel(longPath ? "Длинный путь" : QString());
    if (const auto c = view_->correspondent()) drawPathTo(c->y(), c->x());
}

void WorldMapPanel::drawPathTo(double latDeg, double lonDeg) {
    const MapReadout r = PointReadout(LatPrd_, LongPrd_, latDeg, lonDeg);
    double bearing = r.MapAzimuth, km = r.MapDist;
    if (longPath_) {
        const PathDirection other = LongPathDirection(r.MapDist, r.MapAzimuth, 0);
        bearing = other.AzRx;  // turned by 180°
        km = other.Dalnost;
    }
    std::vector<MapPoint> path;
    paint_peleng(LatPrd_, LongPrd_, bearing, km / 6371.302, path);
    view_->setPath(std::move(path));
}

void WorldMapPanel::Chart2MouseMove(QPointF lonLat) {
    const int c = view_->countries().countryAt(lonLat.x(), lonLat.y());
    if (c >= 0) {  // over the sea the last country stays
        MapCountry = QString::fromUtf8(view_->countries().name(c));
        country_->setText("Страна: " + MapCountry);
    }
    MapLon = lonLat.x();
    MapLat = lonLat.y();
    const MapReadout r = PointReadout(LatPrd_, LongPrd_, MapLat, MapLon);
    MapDist = r.MapDist;
    MapAzimuth = r.MapAzimuth;
    readout_->setText(QString::fromStdString(r.text));
    std::vector<MapPoint> path;
    paint_peleng(LatPrd_, LongPrd_, MapAzimuth, MapDist / 6371.302, path);
    view_->setPath(std::move(path));
}

void WorldMapPanel::PrefixPropertiesChange(const QString& text) {
    // The field shows every letter in capitals; search what it shows.
    const QString typed = text.toUpper().trimmed();
    if (typed.isEmpty()) {
        country_->clear();
        return;
    }
    const auto place = ResolveCall(typed.toStdString());
    if (!place) {
        // Nothing moves: a text that names no country leaves the
        // correspondent where the operator last put it.
        country_->setText(typed + " — префикс не найден");
        return;
    }
    const QString name = QString::fromStdString(place->country);
    MapLat = place->latDeg;
    MapLon = place->lonDeg;
    const MapReadout r = PointReadout(LatPrd_, LongPrd_, MapLat, MapLon);
    MapDist = r.MapDist;
    MapAzimuth = r.MapAzimuth;
    readout_->setText(QString::fromStdString(r.text));
    country_->setText(typed + ", " + name);
    emit prefixLookedUp(MapLat, MapLon, name);
    std::vector<MapPoint> path;
    paint_peleng(LatPrd_, LongPrd_, MapAzimuth, MapDist / 6371.302, path);
    view_->setPath(std::move(path));
}

void WorldMapPanel::TerminClickAt(int year, int month, int day, double hourUT) {
    view_->setSun(SubsolarPointAt(year, month, day, hourUT));
}

void WorldMapPanel::TerminClick() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    TerminClickAt(now.date().year(), now.date().month(), now.date().day(),
                  now.time().hour() + now.time().minute() / 60.0);
}

}  // namespace zorvanta
