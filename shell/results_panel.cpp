/*
 * Builds the results panel's widget tree once in the constructor and refreshes it from a forecast
 * engine in showForecast. The constructor makes four charts through chartView. It also makes
 * read-only fields that fields_ keeps by object name, the layer check boxes, and the
 * ionosphere-state group, whose labels are public members filled from outside. showForecast binds
 * every chart to the engine's data and sets the captions, labels and fields. It then copies the
 * layer check states and calls applyLayerBoxes, which shows or hides series of the MUF chart. The
 * boxes' toggled signals call applyLayerBoxes too, so the user's clicks and showForecast reach the
 * chart the same way.
 */
#include "shell/results_panel.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/chart_binding.h"

namespace zorvanta {

namespace {
// The group caption when there is no forecast. The constructor and showForecast both use this one
// text, so the reset in showForecast restores exactly the starting title.
const QString kOperGroupCaption = QStringLiteral("Долгосрочный прогноз по слою F2");
}

namespace {

// Creates a new chart and returns it through the reference argument, which sets the caller's
// member pointer. It then wraps the chart in a view parented to `parent`. The view takes ownership
// of the chart, so nothing here deletes it.
QChartView* chartView(QChart*& chart, QWidget* parent, int minHeight) {
    chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(minHeight);
    return view;
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("ResultsPanel");
    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);
    root->setContentsMargins(4, 4, 4, 4);

    // The header over the results names the path length of the forecast.
    header_ = new QLabel(this);
    header_->setObjectName("JvGradientHeaderPanel1");
    header_->setStyleSheet(
        "font-weight: bold; color: white; padding: 2px 6px; background: "
        "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #1f4e8c, stop: 1 #a9c4e6)");
    // Hidden until showForecast receives a non-empty header caption.
    header_->setVisible(false);
    root->addWidget(header_);

    // "Показать": only the F2 and E layers are live; the other layers and
    // display modes of the panel are kept hidden.
    auto* show = new QGroupBox("Показать", this);
    auto* showRow = new QVBoxLayout(show);
    showRow->setContentsMargins(6, 2, 6, 2);
    cbF2_ = new QCheckBox("МПЧ по F2", show);
    cbF2_->setObjectName("cbF2");
    // The check states are set before the toggled connections further down. No handler runs before
    // oper_ exists, and applyLayerBoxes dereferences oper_.
    cbF2_->setChecked(true);
    cbE_ = new QCheckBox("МПЧ по Е", show);
    cbE_->setObjectName("cbE");
    // Stays hidden until showForecast takes cbEVisible from the view.
    cbE_->setVisible(false);
    showRow->addWidget(cbF2_);
    showRow->addWidget(cbE_);
    // These boxes are not stored in members; only the layout and the group box hold them.
    for (const char* hidden : {"МПЧ по F1", "МПЧ по Es"}) {
        auto* box = new QCheckBox(hidden, show);
        box->setVisible(false);
        showRow->addWidget(box);
    }
    cbMediana_ = new QCheckBox("Медиана МПЧ F2", show);
    cbMediana_->setObjectName("cbMediana");
    cbMediana_->setChecked(true);
    cbMediana_->setToolTip(
        "Месячная медиана МПЧ трассы (прогноз без поправки) рядом с "
        "исправленным по текущим данным");
    cbTekDan_ = new QCheckBox("Текущие данные", show);
    cbTekDan_->setObjectName("cbTekDan");
    cbTekDan_->setToolTip(
        "Прогноз на сегодня и завтра (UT) по эффективному числу Вольфа из "
        "зондирований ионозонда за последние сутки");
    btnSoundings_ = new QPushButton("Зондирования…", show);
    btnSoundings_->setObjectName("btnSoundings");
    btnSoundings_->setToolTip("Открыть таблицу зондирований ионозонда или файл CSV");
    showRow->addWidget(cbMediana_);
    showRow->addWidget(cbTekDan_);
    showRow->addWidget(btnSoundings_);
    for (const char* hidden :
         {"Точность прогноза", "Напряженность поля", "Сигнал/шум ПРМ", "Сигнал на входе"}) {
        auto* rb = new QRadioButton(hidden, show);
        rb->setVisible(false);
        // Only "Сигнал/шум ПРМ" starts checked. All four radio buttons share the group box as
        // parent, so their default auto-exclusivity keeps at most one of them checked.
        rb->setChecked(QString(hidden) == "Сигнал/шум ПРМ");
        showRow->addWidget(rb);
    }
    // Each of these three toggles redoes the whole series visibility, not just the series of the
    // box that changed.
    connect(cbF2_, &QCheckBox::toggled, this, [this] { applyLayerBoxes(); });
    connect(cbE_, &QCheckBox::toggled, this, [this] { applyLayerBoxes(); });
    connect(cbMediana_, &QCheckBox::toggled, this, [this] { applyLayerBoxes(); });

    // "Данные расчета" and the current state of the ionosphere.
    auto* top = new QHBoxLayout;
    auto* data = new QGroupBox("Данные расчета", this);
    auto* dataGrid = new QGridLayout(data);
    dataGrid->setContentsMargins(6, 2, 6, 2);
    int cell = 0;
    // Fills the grid two fields per row, each a caption and its edit: cell 0 goes to row 0,
    // columns 0–1; cell 1 to row 0, columns 2–3; cell 2 to row 1, columns 0–1. Each edit is also
    // stored in fields_ under its object name. field() looks it up there, and showForecast writes
    // to these four names.
    auto addField = [this, data, dataGrid, &cell](const char* name, const char* caption) {
        auto* e = new QLineEdit(data);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMinimumWidth(64);
        e->setMaximumWidth(90);
        fields_[name] = e;
        dataGrid->addWidget(new QLabel(caption, data), cell / 2, (cell % 2) * 2);
        dataGrid->addWidget(e, cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    };
    addField("VyletF2", "Углы F2, град");
    addField("VyletE", "Угол E, град");
    addField("SkF2", "Скачков");
    addField("edtRZ12", "Число Вольфа");
    // Not added to the grid; it stays a hidden child of the data group.
    auto* print = new QPushButton("Печать результатов", data);
    print->setObjectName("btnResult");
    print->setVisible(false);
    // Stretch factors 0, 2 and 3: the "Показать" group keeps its size hint, and the extra width
    // goes to the data group and the state group in the ratio 2:3.
    top->addWidget(show, 0);
    top->addWidget(data, 2);
    auto* state = new QGroupBox("Текущее состояние ионосферы", this);
    stateGroup = state;
    state->setToolTip(
        "Текущее состояние ионосферы. Автоматически обновляется через 15 минут при наличии "
        "Интернета.");
    // Horizontally the size hint is ignored, so the group takes whatever width the stretch gives
    // it, but never less than 120.
    state->setMinimumWidth(120);
    // Never lower than its labels need: the last line tells the time of the data.
    state->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    auto* stateLayout = new QGridLayout(state);
    stateLayout->setContentsMargins(6, 2, 6, 2);
    stateLayout->setVerticalSpacing(1);
    // Every label made here starts hidden and word-wrapped. Only lbStateNote, made separately, is
    // visible from the start.
    auto stateLabel = [state](const char* name, const char* text, const char* style) {
        auto* l = new QLabel(text, state);
        l->setObjectName(name);
        l->setStyleSheet(style);
        l->setWordWrap(true);
        l->setVisible(false);
        return l;
    };
    lbWolf = stateLabel("lbWolf", "", "color: blue; font-weight: bold");
    lbWolf->setToolTip("W- число Вольфа;  SFI- поток солнечного радиоизлучения");
    lbWolf->setWordWrap(false);  // "W = …; SFI = …" is one short line, never broken inside a value
    lbAp = stateLabel("lbAp", "Индекс геомагнитной активности Ар=", "");
    lbApSost = stateLabel("lbApSost", "..", "font-weight: bold");
    lbUsloviya = stateLabel("lbUsloviya", "Условия распространения РВ:", "color: maroon");
    lbUsloviya->setWordWrap(false);
    lbOcenka = stateLabel("lbOcenka", "Оценка", "color: purple; font-weight: bold");
    btnInet = new QPushButton(state);
    btnInet->setObjectName("btnInet");
    btnInet->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnInet->setToolTip("Загрузить принудительно");
    btnInet->setFixedSize(26, 24);
    stateLayout->addWidget(lbWolf, 0, 0);
    // The reload button shares row 0 with the Wolf line, pinned to its top right corner; the lower
    // labels span both columns.
    stateLayout->addWidget(btnInet, 0, 1, Qt::AlignRight | Qt::AlignTop);
    stateLayout->addWidget(lbAp, 1, 0, 1, 2);
    stateLayout->addWidget(lbApSost, 2, 0, 1, 2);
    // The grade under its caption: side by side they overprint in a narrow group.
    stateLayout->addWidget(lbUsloviya, 3, 0, 1, 2);
    stateLayout->addWidget(lbOcenka, 4, 0, 1, 2);
    lbStateNote = new QLabel("Нет данных", state);
    lbStateNote->setObjectName("lbStateNote");
    lbStateNote->setStyleSheet("color: gray");
    lbStateNote->setWordWrap(true);
    stateLayout->addWidget(lbStateNote, 5, 0, 1, 2);
    top->addWidget(state, 3);
    root->addLayout(top);

    // Root stretch factors: the MUF group 3, the availability group 1, the two lower charts 2.
    operGroup_ = new QGroupBox(kOperGroupCaption, this);
    auto* operLayout = new QVBoxLayout(operGroup_);
    operLayout->setContentsMargins(2, 2, 2, 2);
    operView_ = chartView(oper_, operGroup_, 230);
    operLayout->addWidget(operView_);
    root->addWidget(operGroup_, 3);

    // The group carries the panel's caption; the chart inside carries its own title.
    auto* availability = new QGroupBox(
        "Электромагнитная доступность корреспондента по соотношению сигнал/шум", this);
    availabilityGroup_ = availability;
    auto* availLayout = new QVBoxLayout(availability);
    lbInfoMUF1_ = new QLabel("Максимальная МПЧ = ", availability);
    lbInfoMUF1_->setObjectName("lbInfoMUF1");
    lbInfoMUF1_->setWordWrap(true);
    lbInfoMUF1_->setVisible(false);
    lbRaspisanie_ = new QLabel("Доступность связи:", availability);
    lbRaspisanie_->setObjectName("lbRaspisanie");
    lbRaspisanie_->setWordWrap(true);
    lbRaspisanie_->setVisible(false);
    // The bars chart is lower (minimum 110) than the other three charts (minimum 230).
    availLayout->addWidget(chartView(bars_, availability, 110));
    availLayout->setContentsMargins(4, 2, 4, 2);
    availLayout->addWidget(lbInfoMUF1_);
    availLayout->addWidget(lbRaspisanie_);
    root->addWidget(availability, 1);

    auto* lower = new QHBoxLayout;
    // The two lower charts stand side by side: their captions wrap inside the
    // group instead of widening the panel.
    procentGroup_ = new QGroupBox(this);
    auto* procentLayout = new QVBoxLayout(procentGroup_);
    // The constructor sets this caption; showForecast replaces it with the engine's caption on
    // every call.
    procentCaption_ =
        new QLabel("Соотношение Сигнал/Шум на рабочей частоте по слою F2", procentGroup_);
    procentCaption_->setWordWrap(true);
    procentLayout->addWidget(procentCaption_);
    procentView_ = chartView(procent_, procentGroup_, 230);
    procentLayout->setContentsMargins(2, 2, 2, 2);
    procentLayout->addWidget(procentView_);
    verGroup_ = new QGroupBox(this);
    auto* verLayout = new QVBoxLayout(verGroup_);
    auto* verCaption = new QLabel("Вероятность связи с заданными требованиями", verGroup_);
    verCaption->setWordWrap(true);
    verLayout->addWidget(verCaption);
    verView_ = chartView(ver_, verGroup_, 230);
    verLayout->setContentsMargins(2, 2, 2, 2);
    verLayout->addWidget(verView_);
    lower->addWidget(procentGroup_);
    lower->addWidget(verGroup_);
    root->addLayout(lower, 2);

    // Binds an empty bar list, so the bars chart is bound before any forecast; showForecast
    // rebinds it each time.
    BindAvailabilityBars(bars_, {});
}

// Returns nullptr for a name that addField never registered.
QLineEdit* ResultsPanel::field(const QString& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

// Relies on the series order from binding ChartOper1: series 0 and 1 follow the F2 box, series 2
// the E box. Any series named "Медиана" follows cbMediana_, but only if its dynamic property
// hasPoints is true; other series keep the visibility they were bound with.
void ResultsPanel::applyLayerBoxes() {
    const QList<QAbstractSeries*> series = oper_->series();
    // A fresh QChart has no series, so before the first forecast this returns without changing
    // anything.
    if (series.size() < 3) return;
    series[0]->setVisible(cbF2_->isChecked());
    series[1]->setVisible(cbF2_->isChecked());
    series[2]->setVisible(cbE_->isChecked());
    // The median's line (its title) exists only when a correction stands.
    for (QAbstractSeries* s : series)
        if (s->name() == "Медиана" && s->property("hasPoints").toBool())
            s->setVisible(cbMediana_->isChecked());
}

// The order matters: the charts are bound first, and applyLayerBoxes runs last so that the boxes
// act on the series now in oper_.
void ResultsPanel::showForecast(const ForecastEngine& engine) {
    const ForecastView& v = engine.view();
    header_->setText(QString::fromStdString(v.headerCaption));
    header_->setVisible(!v.headerCaption.empty());
    BindChart(oper_, v.ChartOper1);
    // Without a forecast the group goes back to its plain caption: a title
    // naming another path must not stand over empty charts.
    operGroup_->setTitle(v.ChartOper1.caption.empty()
                             ? kOperGroupCaption
                             : QString::fromStdString(v.ChartOper1.caption));
    BindAvailabilityBars(bars_, v.availability.bars);
    BindChart(procent_, engine.ChartProcent1());
    // Set after BindChart on every call, so the legend stays hidden whatever the binding leaves.
    procent_->legend()->setVisible(false);
    procentCaption_->setText(QString::fromStdString(engine.ChartProcent1().caption));
    procentView_->setVisible(engine.ChartProcent1().visible);
    BindChart(ver_, engine.Veroyatnost());
    ver_->legend()->setVisible(false);
    verView_->setVisible(engine.Veroyatnost().visible);

    const LabelView& info = v.lbInfoMUF1;
    lbInfoMUF1_->setText(QString::fromStdString(info.text));
    // Shown only when the view asks for it and there is text; an empty text hides the label even
    // when visible is set.
    lbInfoMUF1_->setVisible(info.visible && !info.text.empty());
    // info.color is packed as 0xRRGGBB; for example 0x1F4E8C gives red 0x1F, green 0x4E, blue
    // 0x8C. Any bits above the low 24 are dropped.
    const QColor c((info.color >> 16) & 0xFF, (info.color >> 8) & 0xFF, info.color & 0xFF);
    lbInfoMUF1_->setStyleSheet(
        QString("color: %1; font-weight: %2").arg(c.name(), info.bold ? "bold" : "normal"));
    lbRaspisanie_->setText(QString::fromStdString(v.availability.lbRaspisanie.text));
    lbRaspisanie_->setVisible(v.availability.lbRaspisanie.visible);

    // field() is dereferenced directly, so these names must match the addField calls in the
    // constructor.
    field("VyletF2")->setText(QString::fromStdString(v.VyletF2));
    field("VyletE")->setText(QString::fromStdString(v.VyletE));
    field("SkF2")->setText(QString::fromStdString(v.SkF2));
    field("edtRZ12")->setText(QString::fromStdString(v.edtRZ12));

    cbE_->setVisible(v.cbEVisible);
    // setChecked emits toggled only when the state changes. The explicit applyLayerBoxes call
    // below covers boxes whose state stays the same, since the series were just rebound.
    cbF2_->setChecked(v.cbF2Checked);
    cbE_->setChecked(v.cbEChecked);
    applyLayerBoxes();
}

}  // namespace zorvanta
