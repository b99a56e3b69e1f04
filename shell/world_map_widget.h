#pragma once

#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "map/country_lookup.h"
#include "map/great_circle_path.h"
#include "map/terminator.h"
#include "planner/coverage.h"

class QCheckBox;
class QLabel;

namespace zorvanta {

// A coloured point over the map (the countries of "DX сейчас").
struct MapMark {
    double lonDeg = 0, latDeg = 0;
    QColor colour;
};

// The world map: countries in their own colours, the own station, the
// great-circle path under the pointer, the subsolar point and the night
// side; longitude −180…180 across, latitude −90…90 up.
class WorldMapView : public QWidget {
    Q_OBJECT
  public:
    explicit WorldMapView(QWidget* parent = nullptr);

    // Pixels to map degrees and back, for the current zoom.
    QPointF toMap(const QPointF& pixel) const;
    QPointF toPixel(double lonDeg, double latDeg) const;
    QRectF plotArea() const;

    void setTitle(const QString& callSign);
    QString title() const { return title_; }
    void setOwnStation(std::optional<QPointF> lonLat);  // nothing: the point is removed
    void setCorrespondent(std::optional<QPointF> lonLat);
    std::optional<QPointF> correspondent() const { return correspondent_; }
    void setPath(std::vector<MapPoint> points);
    const std::vector<MapPoint>& path() const { return path_; }
    void setSun(const SubsolarPoint& sun);
    void setTerminatorVisible(bool visible);
    bool terminatorVisible() const { return terminatorVisible_; }
    const std::vector<MapPoint>& terminator() const { return terminator_; }
    bool nightBelow() const { return nightBelow_; }
    std::optional<MapPoint> subsolar() const { return subsolar_; }
    void colourCountries();  // "Раскрасить карту"
    // The coverage map: while it is shown the countries are outlines over a
    // neutral land and sea, the cells smoothed between their centres, a line
    // at the required reliability, and the terminator of the map's own hour;
    // nothing removes it.
    void setCoverage(std::shared_ptr<const CoverageGrid> grid);
    const std::shared_ptr<const CoverageGrid>& coverage() const { return coverage_; }
    // Points drawn over the countries, under the path; empty: none.
    void setMarks(std::vector<MapMark> marks);
    const std::vector<MapMark>& marks() const { return marks_; }
    // A line under the map's title about the path drawn ("длинный путь").
    void setPathLabel(const QString& text);
    QString pathLabel() const { return pathLabel_; }
    void zoomBy(double factor);  // about the middle of the view
    // About a point of the view: the map point under it stays under it.
    void zoomAbout(double factor, const QPointF& pixel);
    double zoom() const { return zoom_; }
    void wholeWorld();                  // "Весь мир": 100 %, centred
    void panBy(const QPointF& pixels);  // the map follows the pointer by this much
    QPointF centre() const { return {centreLon_, centreLat_}; }

    const CountryLookup& countries() const { return countries_; }

  signals:
    void pointerMoved(QPointF lonLat);
    void pointerLeft();
    void clicked(QPointF lonLat);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void renderBackground();
    void keepWorldInView();
    void applySun(const SubsolarPoint& sun);

    CountryLookup countries_;
    std::vector<QColor> colours_;
    QPixmap background_;  // countries and terminator, redrawn only when they change
    bool backgroundDirty_ = true;
    QString title_;
    std::optional<QPointF> ownStation_;
    std::optional<QPointF> correspondent_;
    std::shared_ptr<const CoverageGrid> coverage_;
    std::vector<MapMark> marks_;
    QString pathLabel_;
    std::vector<MapPoint> path_;
    std::vector<MapPoint> terminator_;
    bool nightBelow_ = true;
    std::optional<MapPoint> subsolar_;
    std::optional<SubsolarPoint> clockSun_;  // the Sun of now; the coverage map has its hour's
    bool terminatorVisible_ = true;
    double zoom_ = 1.0;
    double centreLon_ = 0, centreLat_ = 0;  // map point in the middle of the view
    // Left button held: a press that moves further than the drag distance pans
    // the map; one that does not is a click that chooses the correspondent.
    bool pressed_ = false, dragging_ = false;
    QPointF pressAt_, dragFrom_;
    QTimer tipTimer_;
    QPoint lastPointer_;
};

// The map panel "Выбор корреспондента": the map, its buttons and its status bar.
class WorldMapPanel : public QWidget {
    Q_OBJECT
  public:
    explicit WorldMapPanel(QWidget* parent = nullptr);

    WorldMapView* view() const { return view_; }
    QLabel* readout() const { return readout_; }
    QLabel* countryLine() const { return country_; }
    QCheckBox* chTermin() const { return chTermin_; }
    // A row of controls of another part of the window, under the map's buttons.
    void addControlRow(QWidget* row);

    // Own station in degrees (LatPrd, LongPrd), kept current by the input form.
    void setOwnStation(std::optional<double> lat, std::optional<double> lon);

    // Chart2MouseMove: readout, country and path for the point under the pointer.
    void Chart2MouseMove(QPointF lonLat);
    // PrefixPropertiesChange: look the typed prefix up and move the correspondent there.
    void PrefixPropertiesChange(const QString& text);
    // The correspondent as the form gives it: its marker and the path to it
    // (nothing while its fields are not valid: no marker).
    void setCorrespondent(std::optional<QPointF> lonLat);
    // The path to the correspondent the other way round the great circle.
    void setLongPath(bool longPath);
    // The name of the country at a point; empty over the sea.
    QString countryAt(double lonDeg, double latDeg) const;

    // TerminClick: the subsolar point and terminator for the current UT.
    void TerminClick();
    void TerminClickAt(int year, int month, int day, double hourUT);

    double MapLat = 0, MapLon = 0, MapDist = 0, MapAzimuth = 0;
    QString MapCountry;

  signals:
    // Chart2Click: the operator picked (MapLat, MapLon) in MapCountry.
    void correspondentChosen(double lat, double lon, const QString& country);
    // The prefix search moved the correspondent (name is empty without a match).
    void prefixLookedUp(double lat, double lon, const QString& name);

  private:
    WorldMapView* view_;
    QLabel* readout_;
    QLabel* country_;
    QCheckBox* chTermin_;
    void drawPathTo(double latDeg, double lonDeg);

    double LatPrd_ = 0, LongPrd_ = 0;
    bool longPath_ = false;
};

}  // namespace zorvanta
