#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "forecast/forecast_engine.h"
#include "linkbudget/equipment.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorvanta {

class UserDialogs;

// The panel "Характеристики аппаратуры ": the own station, the correspondent
// and the link parameters, with the small rules that fill one field from
// another. It owns the noise level in effect and the own-station position.
class StationPanel : public QWidget {
    Q_OBJECT
  public:
    StationPanel(UserDialogs& dialogs, QWidget* parent = nullptr);

    // Fields by their settings names (PrdName, PrdShirGr … PrmDolgMin) and by
    // their own names (Lat2grad, FrabVal …).
    QLineEdit* edit(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QString settingsText(const std::string& key) const;
    void setSettingsText(const std::string& key, const QString& text);
    int siteIndex() const;
    void setSiteIndex(int index);  // as loading the settings does: no click handler

    QDateEdit* dateEdit() const { return date_; }
    QPushButton* forecastButton() const { return forecast_; }
    QComboBox* siteCombo() const { return site_; }
    QRadioButton* rbIRI() const { return rbIRI_; }
    QRadioButton* rbRuki() const { return rbRuki_; }
    QCheckBox* longPath() const { return longPath_; }  // "Длинный путь"

    double UrovPomeh() const { return noise_.UrovPomeh(); }
    // Own station in degrees, following every valid edit of its fields.
    double LatPrd() const { return latPrd_; }
    double LongPrd() const { return longPrd_; }

    // The texts the forecast reads.
    FormTexts formTexts() const;

    // The correspondent's degree and minute fields and country, from the map
    // or the prefix search.
    void setCorrespondent(double latDeg, double lonDeg, const QString& country);
    // The correspondent as its fields give it (x longitude, y latitude, in
    // degrees); nothing while a field is not a number or out of range.
    std::optional<QPointF> correspondent() const;
    // Called after the correspondent's fields changed: typed by the operator,
    // or written by the map or the prefix search (then once, with its country).
    std::function<void(std::optional<QPointF> lonLat, bool typed)> onCorrespondentMoved;

    // Results the forecast writes back into the form.
    void showForecastFields(const ForecastView& view);

    // Called after every change of an own coordinate (the map redraws the point).
    std::function<void(std::optional<double> lat, std::optional<double> lon)> onOwnStationMoved;

    // The equipment rules, as the window's events run them.
    void antennaChosen(bool transmitting, int index);
    void emissionChosen(int index);
    void siteChosen(int index);
    void frequencyClicked();
    void levelFieldClicked();
    // With an empty level field, the level of the site the list shows: a
    // forecast must not run with a noise level of 0 dBW/Hz.
    void applyShownSiteLevel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* addEdit(QWidget* parent, const QString& name, const QString& text);
    void IzmKoord();
    void correspondentEdited(bool typed);
    void showBearings();

    UserDialogs& dialogs_;
    NoiseLevel noise_;
    std::map<QString, QLineEdit*> edits_;
    std::map<QString, QComboBox*> combos_;
    QComboBox* site_ = nullptr;
    QDateEdit* date_ = nullptr;
    QPushButton* forecast_ = nullptr;
    QRadioButton *rbIRI_ = nullptr, *rbRuki_ = nullptr;
    QCheckBox* longPath_ = nullptr;
    double latPrd_ = 0, longPrd_ = 0;
    bool writingCorrespondent_ = false;
};

}  // namespace zorvanta
