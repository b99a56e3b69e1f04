#pragma once

#include <QWidget>

#include "forecast/forecast_engine.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvanta {

// The panel "Результаты расчета": the MUF chart, the availability bars with
// their two summary lines, the signal-to-noise and probability charts, and
// the results of the calculation. It only shows what the engine computed.
class ResultsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    void showForecast(const ForecastEngine& engine);

    QChart* chartOper1() const { return oper_; }
    QChart* chart1() const { return bars_; }
    QChart* chartProcent1() const { return procent_; }
    QChart* veroyatnost() const { return ver_; }
    QChartView* procentView() const { return procentView_; }
    QChartView* veroyatnostView() const { return verView_; }
    // "Расчет для дальности … км": the full path length, also on multi-hop paths.
    QLabel* header() const { return header_; }
    QGroupBox* availabilityGroup() const { return availabilityGroup_; }
    QLabel* lbInfoMUF1() const { return lbInfoMUF1_; }
    QLabel* lbRaspisanie() const { return lbRaspisanie_; }
    QCheckBox* cbF2() const { return cbF2_; }
    QCheckBox* cbE() const { return cbE_; }
    // "Текущие данные": today's forecast corrected by the soundings;
    // "Медиана МПЧ F2": the monthly median beside it; the soundings' file.
    QCheckBox* cbTekDan() const { return cbTekDan_; }
    QCheckBox* cbMediana() const { return cbMediana_; }
    QPushButton* btnSoundings() const { return btnSoundings_; }
    QChartView* operView() const { return operView_; }
    QLineEdit* field(const QString& name) const;
    QGroupBox* operGroup() const { return operGroup_; }
    QGroupBox* procentGroup() const { return procentGroup_; }
    QLabel* procentCaption() const { return procentCaption_; }

    // The group "Текущее состояние ионосферы": its labels and the load button.
    QLabel *lbWolf = nullptr, *lbAp = nullptr, *lbApSost = nullptr, *lbUsloviya = nullptr,
           *lbOcenka = nullptr;
    QPushButton* btnInet = nullptr;
    QLabel* lbStateNote = nullptr;  // "Нет данных" or the time of the last update
    QGroupBox* stateGroup = nullptr;

  private:
    void applyLayerBoxes();

    QChart *oper_, *bars_, *procent_, *ver_;
    QChartView *procentView_, *verView_;
    QLabel *header_, *lbInfoMUF1_, *lbRaspisanie_;
    QCheckBox *cbF2_, *cbE_, *cbTekDan_, *cbMediana_;
    QPushButton* btnSoundings_;
    QChartView* operView_;
    QGroupBox *operGroup_, *availabilityGroup_, *procentGroup_, *verGroup_;
    QLabel* procentCaption_;
    std::map<QString, QLineEdit*> fields_;
};

}  // namespace zorvanta
