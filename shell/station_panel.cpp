/*
 * Builds the equipment form in three group boxes and keeps its fields consistent with each other.
 * Each named line edit and combo box is registered in edits_ or combos_, so settings keys (through
 * settingsFields), the forecast and the window can reach it by name. Choosing from a list runs an
 * equipment rule: antenna gain, bandwidth and required SNR, or the noise level held by noise_.
 * Coordinate edits refresh both bearings and report through onOwnStationMoved or
 * onCorrespondentMoved. An event filter turns Enter into a forecast click, and sends wheel turns
 * over unfocused lists to the enclosing scroll area. writingCorrespondent_ silences per-field
 * reports while several fields are written by code.
 */
#include "shell/station_panel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "geometry/degree_text.h"
#include "map/call_place.h"
#include "shell/station_input.h"
#include "shell/user_dialogs.h"

namespace zorvanta {

namespace {

// Settings key → field name.
const std::map<std::string, QString>& settingsFields() {
    // The map is built once, on the first call. A key not listed here reads as empty text, and
    // writes to it are ignored. The site list cmbMestoPRM has no key and is handled through
    // siteIndex and setSiteIndex instead.
    static const std::map<std::string, QString> map = {
        {"PrdName", "Call"},
        {"PrdShirGr", "Lat2grad"},
        {"PrdShirMin", "Lat2min"},
        {"PrdDolgGr", "Long2grad"},
        {"PrdDolgMin", "Long2min"},
        {"PowePrd", "PowePrd"},
        {"AntennaPRD", "AntennaPRD"},
        {"Gprd", "Gprd"},
        {"ModulationName", "cmbModulation"},
        {"PolosaPropusk", "PolosaPropusk"},
        {"FrabVal", "FrabVal"},
        {"TreburmSign_Schum", "TreburmSign_Schum"},
        {"NadevnSw", "NadevnSw"},
        {"Eprm", "Eprm"},
        {"Rwhod", "Rwhod"},
        {"AntennaPRM", "AntennaPRM"},
        {"Gprm", "Gprm"},
        {"edtIndustrial", "edtIndustrial"},
        {"STRK", "State"},
        {"PrmShirGr", "Lat1grad"},
        {"PrmShirMin", "Lat1min"},
        {"PrmDolgGr", "Long1grad"},
        {"PrmDolgMin", "Long1min"},
    };
    return map;
}

// UTF-8 conversions between std::string and QString, used throughout for the texts exchanged with
// the non-Qt code.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QString& q) {
    return q.toStdString();
}

// Clicks on the level field open the balloon with the levels table.
class ClickableEdit : public QLineEdit {
  public:
    // Called after the base handling has placed the cursor; an empty function does nothing.
    std::function<void()> clicked;
    using QLineEdit::QLineEdit;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        if (clicked) clicked();
    }
};

}  // namespace

// The field is registered under its object name; registering a name twice replaces the earlier map
// entry.
QLineEdit* StationPanel::addEdit(QWidget* parent, const QString& name, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    edits_[name] = e;
    return e;
}

StationPanel::StationPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
    setObjectName("StationPanel");
    auto* root = new QVBoxLayout(this);
    // The texts of a first start, the same the command takes by default.
    const FormTexts first = FirstStartForm();

    // Both fields of a degree/minute pair get a fixed 64 px width, and the row has zero margins so
    // it lines up inside the form row.
    auto degreeRow = [this](QWidget* parent, const QString& gradName, const QString& grad,
                            const QString& minName, const QString& min) {
        auto* row = new QWidget(parent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel("Гр", row));
        h->addWidget(addEdit(row, gradName, grad));
        h->addWidget(new QLabel("Мин", row));
        h->addWidget(addEdit(row, minName, min));
        for (const QString& n : {gradName, minName}) edits_[n]->setFixedWidth(64);
        h->addStretch(1);
        return row;
    };
    // The antennas are added in kAntennas order, so list index i is antenna i and the optional
    // empty item comes after them. The list is editable, so a stored name that is not in the list
    // can still be shown.
    auto antennaCombo = [this](QWidget* parent, const QString& name, bool emptyItem) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        c->setEditable(true);
        for (const Antenna& a : kAntennas) c->addItem(QString::fromUtf8(a.name));
        if (emptyItem) c->addItem(QString());
        c->setCurrentIndex(0);
        combos_[name] = c;
        return c;
    };

    // Мой передатчик.
    auto* tx = new QGroupBox("Мой передатчик", this);
    auto* txForm = new QFormLayout(tx);
    auto* call = addEdit(tx, "Call", "");
    // textEdited fires only on operator edits, so the setText here does not re-enter the handler.
    // The cursor is put back because setText moves it to the end.
    connect(call, &QLineEdit::textEdited, call, [call](const QString& t) {
        const int pos = call->cursorPosition();
        call->setText(t.toUpper());
        call->setCursorPosition(pos);
    });
    txForm->addRow("Мой позывной", call);
    txForm->addRow("Широта", degreeRow(tx, "Lat2grad", q(first.coords.lat2grad), "Lat2min",
                                       q(first.coords.lat2min)));
    txForm->addRow("Долгота", degreeRow(tx, "Long2grad", q(first.coords.long2grad), "Long2min",
                                        q(first.coords.long2min)));
    // Read-only: filled by showBearings and showForecastFields.
    auto* azTx = addEdit(tx, "AzimutTx", "");
    azTx->setReadOnly(true);
    txForm->addRow("Азимут на корреспондента", azTx);
    txForm->addRow("Мощность, кВт", addEdit(tx, "PowePrd", q(first.PowePrd)));
    txForm->addRow("Антенна", antennaCombo(tx, "AntennaPRD", true));
    // The gain of the antenna shown, as choosing it from the list gives.
    txForm->addRow("Коэф. усиления, дБ", addEdit(tx, "Gprd", q(first.Gprd)));
    txForm->addRow("Чувствительность приемника, мкВ", addEdit(tx, "Eprm", q(first.Eprm)));
    txForm->addRow("Rвх, Ом", addEdit(tx, "Rwhod", q(first.Rwhod)));
    site_ = new QComboBox(tx);
    site_->setObjectName("cmbMestoPRM");
    for (const SiteKind& k : kSiteKinds) site_->addItem(QString::fromUtf8(k.name));
    // setCurrentIndex does not emit activated, so siteChosen does not run here and the level field
    // stays empty until a choice or applyShownSiteLevel.
    site_->setCurrentIndex(1);
    combos_["cmbMestoPRM"] = site_;
    txForm->addRow("Характеристика места приема", site_);
    // A click on this field shows the levels balloon, while its text changes run the noise check
    // (see the connection below).
    auto* level = new ClickableEdit(tx);
    level->setObjectName("edtIndustrial");
    edits_["edtIndustrial"] = level;
    level->clicked = [this] { levelFieldClicked(); };
    txForm->addRow("дБ/Вт", level);
    root->addWidget(tx);

    // Корреспондент.
    auto* rx = new QGroupBox("Корреспондент", this);
    auto* rxForm = new QFormLayout(rx);
    rxForm->addRow("Широта", degreeRow(rx, "Lat1grad", q(first.coords.lat1grad), "Lat1min",
                                       q(first.coords.lat1min)));
    rxForm->addRow("Долгота", degreeRow(rx, "Long1grad", q(first.coords.long1grad), "Long1min",
                                        q(first.coords.long1min)));
    auto* azRx = addEdit(rx, "AzimutRx", "");
    azRx->setReadOnly(true);
    rxForm->addRow("Азимут на передатчик", azRx);
    rxForm->addRow("Антенна", antennaCombo(rx, "AntennaPRM", false));
    rxForm->addRow("Коэф. усиления, дБ", addEdit(rx, "Gprm", q(first.Gprm)));
    auto* modulation = new QComboBox(rx);
    modulation->setObjectName("cmbModulation");
    for (const EmissionClass& e : kEmissionClasses) modulation->addItem(QString::fromUtf8(e.name));
    modulation->addItem(QString());  // the seventh, empty item
    modulation->setCurrentIndex(0);
    combos_["cmbModulation"] = modulation;
    rxForm->addRow("Класс излучения", modulation);
    rxForm->addRow("Страна", addEdit(rx, "State", ""));
    auto* prefix = addEdit(rx, "Prefix", "");
    prefix->setToolTip("Поиск корреспондента по префиксу позывного");
    connect(prefix, &QLineEdit::textEdited, prefix,
            [prefix](const QString& t) { prefix->setText(t.toUpper()); });
    rxForm->addRow("Поиск по префиксу", prefix);
    root->addWidget(rx);

    // Параметры связи.
    auto* link = new QGroupBox("Параметры связи", this);
    auto* linkForm = new QFormLayout(link);
    date_ = new QDateEdit(link);
    date_->setObjectName("DateSw1");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd.MM.yyyy");
    linkForm->addRow("Дата связи", date_);
    auto* frab = new QComboBox(link);
    frab->setObjectName("FrabVal");
    frab->setEditable(true);
    // Editable, so any frequency can be typed; only picking an item from the list emits activated
    // and reruns the level check.
    for (const char* f : kWorkingFrequencies) frab->addItem(f);
    frab->setCurrentIndex(0);
    combos_["FrabVal"] = frab;
    linkForm->addRow("Рабочая частота, МГц", frab);
    // A first start shows the first emission class, telegraphy, so its
    // bandwidth and required ratio are shown with it; a settings file's own
    // values replace all three.
    linkForm->addRow("Полоса пропускания, Гц",
                     addEdit(link, "PolosaPropusk", q(first.PolosaPropusk)));
    linkForm->addRow("Требуемое соотношение сигнал/шум, дБ",
                     addEdit(link, "TreburmSign_Schum", q(first.TreburmSign_Schum)));
    auto* reliability = addEdit(link, "NadevnSw", q(first.NadevnSw));
    auto* relLabel =
        new QLabel("Требуемая надежность связи [0.1, 0.5 - средняя, 0.9 - высокая]", link);
    relLabel->setWordWrap(true);
    linkForm->addRow(relLabel, reliability);
    auto* wolf = new QGroupBox("Число Вольфа", link);
    auto* wolfRow = new QHBoxLayout(wolf);
    rbIRI_ = new QRadioButton("Из модели ИРИ", wolf);
    rbIRI_->setObjectName("rbIRI");
    rbRuki_ = new QRadioButton("Вручную", wolf);
    rbRuki_->setObjectName("rbRuki");
    rbIRI_->setChecked(true);
    // The manual Wolf number field is shown only while "Вручную" is checked; rbIRI_ starts
    // checked, so it starts hidden.
    auto* hand = addEdit(wolf, "iriRz12", "");
    hand->setVisible(false);
    wolfRow->addWidget(rbIRI_);
    wolfRow->addWidget(rbRuki_);
    wolfRow->addWidget(hand);
    connect(rbRuki_, &QRadioButton::toggled, hand, [hand](bool on) { hand->setVisible(on); });
    linkForm->addRow(wolf);
    // The other way round the great circle: for the forecast, the day
    // planner, the coverage map and "DX сейчас" alike.
    longPath_ = new QCheckBox("Длинный путь", link);
    longPath_->setObjectName("cbLongPath");
    longPath_->setToolTip(
        "Трасса в обратную сторону по большому кругу: 40030 км без короткой "
        "дальности, азимуты развернуты на 180°");
    linkForm->addRow(longPath_);
    root->addWidget(link);

    // Hidden outputs of the forecast.
    auto* hidden = new QGroupBox(this);
    auto* hiddenForm = new QFormLayout(hidden);
    hiddenForm->addRow("Расчетная дальность", addEdit(hidden, "Dval", ""));
    hiddenForm->addRow("Зона молчания, км", addEdit(hidden, "ZonaMol", ""));
    hidden->setVisible(false);
    root->addWidget(hidden);

    // The button is not part of the scrolled form: the window puts it at the
    // foot of the form's dock, where it is always in reach.
    forecast_ = new QPushButton("Рассчитать", this);
    forecast_->setObjectName("btnDolgosrPrognoz");
    forecast_->setToolTip("Прогноз долгосрочный (Enter в любом поле)");
    forecast_->setDefault(true);
    root->addStretch(1);

    // Enter in any field runs the forecast; the wheel changes a list, a date
    // or a number only in the field that has the keyboard focus, and scrolls
    // the form everywhere else.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            w->setFocusPolicy(Qt::StrongFocus);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QRadioButton*>(w))
            w->installEventFilter(this);
    }

    // Equipment rules; only user choices run them, not programmatic texts.
    connect(combos_["AntennaPRD"], &QComboBox::activated, this,
            [this](int i) { antennaChosen(true, i); });
    connect(combos_["AntennaPRM"], &QComboBox::activated, this,
            [this](int i) { antennaChosen(false, i); });
    connect(modulation, &QComboBox::activated, this, [this](int i) { emissionChosen(i); });
    connect(site_, &QComboBox::activated, this, [this](int i) { siteChosen(i); });
    connect(frab, &QComboBox::activated, this, [this](int) { frequencyClicked(); });
    // textChanged fires for programmatic texts too, so the level written by siteChosen also goes
    // through the noise check.
    connect(level, &QLineEdit::textChanged, this,
            [this](const QString& t) { noise_.levelFieldChanged(s(t), dialogs_); });
    for (const char* name : {"Lat2grad", "Lat2min", "Long2grad", "Long2min"})
        connect(edits_[name], &QLineEdit::textChanged, this, [this] { IzmKoord(); });
    // When writingCorrespondent_ is set, correspondentEdited returns at once, so any report that
    // gets through from here carries typed = true.
    for (const char* name : {"Lat1grad", "Lat1min", "Long1grad", "Long1min"})
        connect(edits_[name], &QLineEdit::textChanged, this,
                [this] { correspondentEdited(!writingCorrespondent_); });
    // Sets latPrd_, longPrd_ and the bearings from the first-start texts. onOwnStationMoved cannot
    // be set yet at this point, so no callback runs.
    IzmKoord();
}

// Returning true consumes the event; returning false lets the watched widget handle it.
bool StationPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* combo = qobject_cast<QComboBox*>(w);
        // While a combo's popup is open, Enter is left to the popup so it picks the highlighted
        // item instead of starting a forecast.
        const bool popupOpen = combo && combo->view() && combo->view()->isVisible();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !popupOpen) {
            forecast_->click();
            return true;
        }
    } else if (event->type() == QEvent::Wheel && !w->hasFocus() &&
               (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))) {
        // The form scrolls instead: a wheel turned to scroll must never
        // switch the site kind or the date under the pointer.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
                // The event goes to the vertical scroll bar of the nearest enclosing scroll area.
                QCoreApplication::sendEvent(area->verticalScrollBar(), event);
                return true;
            }
        // Without any scroll area the wheel is still swallowed, so the list under the pointer
        // keeps its value.
        event->ignore();
        return true;
    }
    return false;
}

// Returns null for an unknown name. The members dereference the result directly, so they rely on
// names the constructor registered.
QLineEdit* StationPanel::edit(const QString& name) const {
    const auto it = edits_.find(name);
    return it == edits_.end() ? nullptr : it->second;
}

QComboBox* StationPanel::combo(const QString& name) const {
    const auto it = combos_.find(name);
    return it == combos_.end() ? nullptr : it->second;
}

// The combo map is checked first, then the edits; a listed key whose field is missing also gives
// empty text.
QString StationPanel::settingsText(const std::string& key) const {
    const auto it = settingsFields().find(key);
    if (it == settingsFields().end()) return {};
    if (QComboBox* c = combo(it->second)) return c->currentText();
    if (QLineEdit* e = edit(it->second)) return e->text();
    return {};
}

void StationPanel::setSettingsText(const std::string& key, const QString& text) {
    // Stored coordinates are not typed: the stored country stays with them.
    const QScopedValueRollback<bool> quiet(writingCorrespondent_, true);
    const auto it = settingsFields().find(key);
    if (it == settingsFields().end()) return;
    if (QComboBox* c = combo(it->second)) {
        // Setting a list's text does not run its choice handler.
        const int index = c->findText(text);
        // Editable lists (the antennas and FrabVal) take any text. A non-editable list such as
        // cmbModulation keeps its item when the text is not found, for example findText returning
        // −1.
        if (c->isEditable())
            c->setEditText(text);
        else if (index >= 0)
            c->setCurrentIndex(index);
        return;
    }
    // A country stored in English by an earlier version comes back in Russian.
    const QString shown = key == "STRK" ? q(RussianCountryName(s(text)).value_or(s(text))) : text;
    // For the correspondent fields the report is held back by writingCorrespondent_, while the
    // own-station fields still run IzmKoord.
    if (QLineEdit* e = edit(it->second)) e->setText(shown);  // runs the change handling, as typing
}

int StationPanel::siteIndex() const {
    return site_->currentIndex();
}

void StationPanel::setSiteIndex(int index) {
    // −1 clears the selection, and anything outside −1…count−1 is ignored. No activated signal is
    // emitted, so siteChosen does not run.
    if (index >= -1 && index < site_->count()) site_->setCurrentIndex(index);
}

// latPrd_ and longPrd_ take any value that converts; the ±90/±180 limits are applied only in
// showBearings. The callback receives the raw optionals, so an unconvertible field reaches it as
// nullopt.
void StationPanel::IzmKoord() {
    const auto lat = DegreesFromTexts(s(edit("Lat2grad")->text()), s(edit("Lat2min")->text()));
    const auto lon = DegreesFromTexts(s(edit("Long2grad")->text()), s(edit("Long2min")->text()));
    // A field that does not convert keeps its variable at the last valid value.
    if (lat) latPrd_ = *lat;
    if (lon) longPrd_ = *lon;
    showBearings();
    if (onOwnStationMoved) onOwnStationMoved(lat, lon);
}

void StationPanel::showBearings() {
    // The bearings follow both ends as they move, as the forecast will show
    // them; while either end is not a valid point they show nothing rather
    // than the bearings of an earlier path.
    const auto lat = DegreesFromTexts(s(edit("Lat2grad")->text()), s(edit("Lat2min")->text()));
    const auto lon = DegreesFromTexts(s(edit("Long2grad")->text()), s(edit("Long2min")->text()));
    const auto other = correspondent();
    QString toCorrespondent, toTransmitter;
    // Both ends must be valid points, with ±90 and ±180 themselves accepted.
    if (lat && lon && std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180 && other) {
        SilentSink sink;  // valid points always give a bearing
        const double a1 = GradToRad(*lat), o1 = GradToRad(*lon);
        const double a2 = GradToRad(other->y()), o2 = GradToRad(other->x());
        // Each direction is computed from its own end, because the great-circle bearing back is
        // not simply the forward bearing reversed.
        toCorrespondent = QString::number(ShownBearingDegrees(CalcAzimut(a1, o1, a2, o2, sink)));
        toTransmitter = QString::number(ShownBearingDegrees(CalcAzimut(a2, o2, a1, o1, sink)));
    }
    edit("AzimutTx")->setText(toCorrespondent);
    edit("AzimutRx")->setText(toTransmitter);
}

void StationPanel::antennaChosen(bool transmitting, int index) {
    // When AntennaGain gives nothing for the index, as for the trailing empty item, the gain field
    // keeps its text.
    if (const auto gain = AntennaGain(index))
        edit(transmitting ? "Gprd" : "Gprm")->setText(q(*gain));
}

void StationPanel::emissionChosen(int index) {
    // An index with no emission class, such as the seventh, empty item, leaves both fields as they
    // are.
    if (const auto e = EmissionByIndex(index)) {
        edit("PolosaPropusk")->setText(QString::fromUtf8(e->bandwidth));
        edit("TreburmSign_Schum")->setText(QString::fromUtf8(e->requiredSnr));
    }
}

// noise_ chooses the level text for the site. The check then runs once either way: directly when
// the text is unchanged, or through textChanged when setText changes it.
void StationPanel::siteChosen(int index) {
    const std::string text = noise_.siteChosen(index);
    QLineEdit* level = edit("edtIndustrial");
    if (level->text() == q(text))
        noise_.levelFieldChanged(text, dialogs_);  // same text: check anyway
    else
        level->setText(q(text));
}

void StationPanel::applyShownSiteLevel() {
    // Whitespace-only text counts as empty, and with no site selected (index −1) nothing is filled
    // in.
    if (edit("edtIndustrial")->text().trimmed().isEmpty() && site_->currentIndex() >= 0)
        siteChosen(site_->currentIndex());
}

// A frequency picked from the list reruns the noise check on the level text already shown.
void StationPanel::frequencyClicked() {
    noise_.levelFieldChanged(s(edit("edtIndustrial")->text()), dialogs_);
}

void StationPanel::levelFieldClicked() {
    // The balloon with the S-meter table, pointing at the site list, for 10 s.
    const QString text =
        QString("<b>%1</b><pre>%2</pre>")
            .arg(QString::fromUtf8(kLevelsTableTitle), q(LevelsTableText()).toHtmlEscaped());
    // The tip is anchored at the bottom middle of the site list and stays up for 10000 ms. The
    // table text is HTML-escaped inside pre so its columns stay aligned.
    QToolTip::showText(site_->mapToGlobal(QPoint(site_->width() / 2, site_->height())), text, site_,
                       {}, 10000);
}

void StationPanel::setCorrespondent(double lat, double lon, const QString& country) {
    const DegreeMinuteTexts la = desGradToGrMin(lat), lo = desGradToGrMin(lon);
    {
        // The rollback scope ends before the report, so the four coordinate changes and the
        // country are followed by exactly one correspondentEdited call, with typed = false.
        const QScopedValueRollback<bool> quiet(writingCorrespondent_, true);
        edit("Lat1grad")->setText(q(la.degrees));
        edit("Lat1min")->setText(q(la.minutes));
        edit("Long1grad")->setText(q(lo.degrees));
        edit("Long1min")->setText(q(lo.minutes));
        edit("State")->setText(country);
    }
    correspondentEdited(false);
}

std::optional<QPointF> StationPanel::correspondent() const {
    const auto lat = DegreesFromTexts(s(edit("Lat1grad")->text()), s(edit("Lat1min")->text()));
    const auto lon = DegreesFromTexts(s(edit("Long1grad")->text()), s(edit("Long1min")->text()));
    // Example: a latitude of 91 or an empty minute field that does not convert gives nullopt;
    // exactly 90 is accepted.
    if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
    return QPointF(*lon, *lat);
}

void StationPanel::correspondentEdited(bool typed) {
    if (writingCorrespondent_) return;  // one report after all four fields are written
    showBearings();
    if (onCorrespondentMoved) onCorrespondentMoved(correspondent(), typed);
}

// The coordinates are listed correspondent first (the 1 fields), then the own station (the 2
// fields). The noise level comes from noise_, not from the level field's text.
FormTexts StationPanel::formTexts() const {
    FormTexts f;
    auto t = [this](const char* name) { return s(edit(name)->text()); };
    f.coords = {t("Lat1grad"), t("Lat1min"), t("Long1grad"), t("Long1min"),
                t("Lat2grad"), t("Lat2min"), t("Long2grad"), t("Long2min")};
    f.FrabVal = s(combo("FrabVal")->currentText());
    f.PowePrd = t("PowePrd");
    f.Gprd = t("Gprd");
    f.Gprm = t("Gprm");
    f.Eprm = t("Eprm");
    f.Rwhod = t("Rwhod");
    f.PolosaPropusk = t("PolosaPropusk");
    f.TreburmSign_Schum = t("TreburmSign_Schum");
    f.NadevnSw = t("NadevnSw");
    f.rbIRI = rbIRI_->isChecked();
    f.longPath = longPath_->isChecked();
    f.iriRz12 = t("iriRz12");
    f.Call = t("Call");
    f.State = t("State");
    const QDate d = date_->date();
    // The date travels as an encoded DateTime built from the calendar day of the date edit.
    f.DateSw1 = EncodeDate(d.year(), d.month(), d.day());
    f.UrovPomeh = noise_.UrovPomeh();
    return f;
}

void StationPanel::showForecastFields(const ForecastView& v) {
    edit("Dval")->setText(q(v.Dval));
    edit("ZonaMol")->setText(q(v.ZonaMol));
    // A forecast that failed has no bearings of its own, but the stations
    // still have theirs: the fields keep following them.
    if (v.AzimutTx.empty()) {
        showBearings();
    } else {
        edit("AzimutTx")->setText(q(v.AzimutTx));
        edit("AzimutRx")->setText(q(v.AzimutRx));
    }
    // An empty iriRz12 in the view leaves the manual field as typed.
    if (!v.iriRz12.empty()) edit("iriRz12")->setText(q(v.iriRz12));  // "0" for an emptied field
}

}  // namespace zorvanta
