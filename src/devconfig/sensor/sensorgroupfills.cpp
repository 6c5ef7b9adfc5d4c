// SensorParamSetWin's groups put on their controls: each group's binding
// loaded from a record, and the rows a group's mode shows or enables.

#include "devconfig/sensor/sensorparamsetwin.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/sensor/sensorschemewidget.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "devconfig/sensor/sensortables.h"
#include "dm/devicerecords.h"

#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>

#include <array>
#include <functional>
#include <iterator>
#include <map>

using namespace sensortables;

void SensorParamSetWin::fillImage(const TelvarImageParam &p)
{
    // The timer is made before the controls can be used: startPause does nothing for a group whose
    // timer is still null, so a slider moved without it would never be written.
    ensureTimer(ImageGroup);
    // Loading moves sliders and texts. With the table's signals blocked until the end of the
    // scope, these moves don't come back through fieldChanged as edits and start a write of the
    // values just received.
    const QSignalBlocker quiet(m_tables[ImageTable]);
    m_tables[ImageTable]->load(p);
}

void SensorParamSetWin::fillScene(const TelvarSceneParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const QSignalBlocker quiet(m_tables[SceneTable]);
    // The lists go in before the table is loaded, since load can choose an entry only among those
    // the combo already holds. The other fills keep the same order.
    putList(ui.SceneComboBox, p.sceneList, sceneText);
    putList(ui.MirrorComboBox, p.mirrorList, mirrorText);
    // -1 marks a record without corridor mode and hides its row, 0 and 1 show it. Another value
    // leaves the row as the previous record left it.
    if (p.corridorMode == -1)
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, false);
    else if (p.corridorMode == 0 || p.corridorMode == 1)
        setShown({ui.AisleModeEnable, ui.CorridorInfo}, true);
    m_tables[SceneTable]->load(p);
}

// Mode 0 shows the transition thresholds and the delay, mode 3 the two switching times, and
// another mode hides both sets. fillDayNight passes the record's mode, fieldChanged the selector's
// position, so the two numberings have to agree for these modes.
void SensorParamSetWin::showDayNightRows(int mode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setShown({ui.TransiDNText, ui.TransiDNSlider, ui.TransiDNValue, ui.TransiNDText, ui.TransiNDSlider,
              ui.TransiNDValue, ui.DelayText, ui.DelaySlider, ui.DelayValue},
             mode == 0);
    setShown({ui.DNTimeText, ui.DNTimeHour, ui.DNPunctuation, ui.DNTimeMinute, ui.NDTimeText, ui.NDTimeHour,
              ui.NDPunctuation, ui.NDTimeMinute},
             mode == 3);
}

void SensorParamSetWin::fillDayNight(const TelvarDayNightParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(DayNightGroup);
    const QSignalBlocker quiet(m_tables[DayNightTable]);
    putList(ui.DNSetComboBox, p.dayNightModeList, dayNightText);
    putList(ui.IRLEDComboBox, p.irLedModeList, autoManualText);
    showDayNightRows(p.dayNightMode);
    putList(ui.DNTimeHour, p.dnHourList, hourText);
    putList(ui.NDTimeHour, p.ndHourList, hourText);
    // Both minute selectors are filled alike: the minute's own index gives the position, so the
    // order follows the minutes and not the order of the record's list. QComboBox appends an entry
    // whose index lies beyond the end.
    for (auto [minute, list] : {std::make_pair(ui.DNTimeMinute, &p.dnMinuteList),
                                std::make_pair(ui.NDTimeMinute, &p.ndMinuteList)}) {
        minute->clear();
        for (const int v : *list)
            minute->insertItem(SensorSchemeWidget::minuteIndex(v), SensorSchemeWidget::minuteText(v));
    }
    const std::initializer_list<QWidget *> strength = {ui.StrengthText, ui.StrengthSlider, ui.StrengthValue};
    // -1 means the record has no infrared light: its check box, mode and strength all disappear.
    // Otherwise 0 keeps the strength row in place but greyed, and mode 1 hides it. With enable 0
    // and mode 2, for example, the row is shown and disabled.
    if (p.irLedEnable == -1) {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox}, false);
        setShown(strength, false);
    } else {
        setShown({ui.IRLedCheckBox, ui.IRLEDComboBox}, true);
        setShown(strength, p.irLedMode != 1);
        setEnabledAll(strength, p.irLedEnable != 0);
    }
    m_tables[DayNightTable]->load(p);
}

// Works from the check boxes and not from a record, so it serves both a fill and a click. After a
// fill it must run behind load, which sets the boxes it reads.
void SensorParamSetWin::enableEnhanceRows()
{
    Ui_SensorParamSetWin &ui = *m_ui;
    // Both states are read once up front. With highlight compensation ticked and backlight not,
    // the backlight box is locked while the highlight box stays usable, so the user can untick it
    // and get the choice back.
    const bool hlc = ui.HLCCheckBox->isChecked();
    const bool blc = ui.BLCCheckBox->isChecked();
    setEnabledAll({ui.WDRSlider, ui.WDRValue}, ui.WDRCheckBox->isChecked());
    setEnabledAll({ui.HLCSlider, ui.HLCValue}, hlc);
    setEnabledAll({ui.BLCSlider, ui.BLCValue}, blc);
    setEnabledAll({ui.DeFogSlider, ui.DeFogValue}, ui.DeFogCheckBox->isChecked());
    // Highlight and backlight compensation exclude each other.
    ui.BLCCheckBox->setEnabled(!hlc);
    ui.HLCCheckBox->setEnabled(!blc);
}

void SensorParamSetWin::fillEnhanceImage(const TelvarEnhanceImageParam &p)
{
    ensureTimer(EnhanceGroup);
    const QSignalBlocker quiet(m_tables[EnhanceTable]);
    m_tables[EnhanceTable]->load(p);
    enableEnhanceRows();
}

// The tables are indexed by exposure mode: 0 captions both rows as maxima, 1 both as fixed values,
// 2 mixes a maximum gain with a fixed shutter. A mode outside 0 to 2, such as the -1 of an empty
// selector, keeps the captions as they are.
void SensorParamSetWin::showExposureTexts(int mode)
{
    static const char *const gainKeys[] = {"TK_MaxGain", "TK_FixGain", "TK_MaxGain"};
    static const char *const shutterKeys[] = {"TK_MaxShutter", "TK_FixShutter", "TK_FixShutter"};
    if (mode >= 0 && mode <= 2) {
        m_ui->GainText->setText(AppLanguageTr::translate(gainKeys[mode]));
        m_ui->ShutterText->setText(AppLanguageTr::translate(shutterKeys[mode]));
    }
}

// Iris modes 0 (open) and 1 (auto) show the iris rows, the speed only for
// auto; -1 (no iris) hides them.
void SensorParamSetWin::showIrisRows(int irisMode)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    const std::initializer_list<QWidget *> iris = {ui.IrisText, ui.IrisComboBox, ui.IrisSpeedText, ui.IrisSpeedSlider,
                                                    ui.IrisSpeedValue};
    if (irisMode == -1) {
        setShown(iris, false);
    } else if (irisMode == 0 || irisMode == 1) {
        setShown(iris, true);
        setEnabledAll(iris, true);
        // Runs after the whole set was enabled, so it takes back just the speed controls when the
        // iris is not automatic. In the other order the speed would stay enabled in mode 0.
        setEnabledAll({ui.IrisSpeedText, ui.IrisSpeedSlider, ui.IrisSpeedValue}, irisMode == 1);
    }
}

void SensorParamSetWin::fillExposure(const TelvarExposureParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(ExposureGroup);
    const QSignalBlocker quiet(m_tables[ExposureTable]);
    // The shutter selector and the gain slider are connected straight to the page in buildBindings
    // and not through the table, so blocking the table does not cover them. Without these two
    // blockers a fill would write the exposure group back.
    const QSignalBlocker shutterQuiet(ui.ShutterComboBox);
    const QSignalBlocker gainQuiet(ui.GainSlider);
    putList(ui.ExposureComboBox, p.exposureModeList, exposureText);
    ui.MererComboBox->clear();
    // Metering value 4 takes position 2, the others their own number: a list of 0, 1 and 4 fills
    // positions 0, 1 and 2. The text still comes from the value itself.
    for (const int v : p.meteringModeList)
        ui.MererComboBox->insertItem(v == 4 ? 2 : v, meteringText(v));
    putChoice(ui.ShutterComboBox, p.shutterList, shutterText, -1);
    // Shutter and gain: the fixed values in manual mode, the limits in auto.
    if (p.exposureMode != 0) {
        ui.ShutterText->setText(AppLanguageTr::translate("TK_FixShutter"));
        ui.ShutterComboBox->setCurrentIndex(p.fixShutter);
    } else {
        ui.ShutterText->setText(AppLanguageTr::translate("TK_MaxShutter"));
        ui.ShutterComboBox->setCurrentIndex(p.maxShutter);
    }
    ui.IrisComboBox->clear();
    // Modes without a text are left out. The mode serves as the position because fieldChanged
    // later hands the selector's position to showIrisRows as if it were the mode.
    for (const int v : p.irisModeList) {
        if (!irisText(v).isEmpty())
            ui.IrisComboBox->insertItem(v, irisText(v));
    }
    // The slider's bounds change along with its meaning, as the fixed and the maximum gain each
    // bring a minimum and maximum of their own. A mode outside 0 to 2 leaves caption, bounds and
    // value untouched.
    if (p.exposureMode == 1) {
        ui.GainText->setText(AppLanguageTr::translate("TK_FixGain"));
        putRange(ui.GainSlider, ui.GainValue, p.fixGain, p.fixGainMin, p.fixGainMax);
    } else if (p.exposureMode == 0 || p.exposureMode == 2) {
        ui.GainText->setText(AppLanguageTr::translate("TK_MaxGain"));
        putRange(ui.GainSlider, ui.GainValue, p.maxGain, p.maxGainMin, p.maxGainMax);
    }
    showIrisRows(p.irisMode);
    m_tables[ExposureTable]->load(p);
}

// Follows a mode chosen by the user and goes by the selector's position: 0 gives the maximum row,
// anything else the manual row. fillNoiseReduction instead goes by the record's mode numbers 1 and
// 2.
void SensorParamSetWin::showNoiseRows(bool twoD)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    QComboBox *combo = twoD ? ui.TwoDComboBox : ui.ThreeDComboBox;
    const std::initializer_list<QWidget *> maxRow =
            twoD ? std::initializer_list<QWidget *>{ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider,
                                                    ui.TwoDMaxStrengthValue}
                 : std::initializer_list<QWidget *>{ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider,
                                                    ui.ThreeDMaxStrengthValue};
    const std::initializer_list<QWidget *> manRow =
            twoD ? std::initializer_list<QWidget *>{ui.TwoDManStrengthText, ui.TwoDManStrengthSlider,
                                                    ui.TwoDManStrengthValue}
                 : std::initializer_list<QWidget *>{ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider,
                                                    ui.ThreeDManStrengthValue};
    setShown(maxRow, false);
    setShown(manRow, false);
    const auto &row = combo->currentIndex() != 0 ? manRow : maxRow;
    setShown(row, true);
    // The row can be enabled without asking the check box, because enableNoiseRows disables the
    // mode selector while noise reduction is off and the user can't change the mode then.
    setEnabledAll(row, true);
}

// Follows the check box: it switches the mode selector and the strength row that belongs to the
// selector's position. The other row is hidden by showNoiseRows and needs no change here.
void SensorParamSetWin::enableNoiseRows(bool twoD, bool on)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    QComboBox *combo = twoD ? ui.TwoDComboBox : ui.ThreeDComboBox;
    combo->setEnabled(on);
    if (combo->currentIndex() != 0) {
        if (twoD)
            setEnabledAll({ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue}, on);
        else
            setEnabledAll({ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue}, on);
    } else {
        if (twoD)
            setEnabledAll({ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue}, on);
        else
            setEnabledAll({ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue}, on);
    }
}

void SensorParamSetWin::fillNoiseReduction(const TelvarNoiseReductionParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ensureTimer(NoiseGroup);
    const QSignalBlocker quiet(m_tables[NoiseTable]);
    putList(ui.TwoDComboBox, p.nr2dModeList, autoManualText);
    putList(ui.ThreeDComboBox, p.nr3dModeList, autoManualText);
    m_tables[NoiseTable]->load(p);
    // Mode 1 shows the maximum strength, 2 the manual one, others neither.
    auto rows = [](bool on, int mode, QComboBox *combo, std::initializer_list<QWidget *> maxRow,
                   std::initializer_list<QWidget *> manRow) {
        // Both rows are hidden first, so a mode other than 1 or 2 ends with neither and a row from
        // the previous record can't stay visible.
        setShown(maxRow, false);
        setShown(manRow, false);
        combo->setEnabled(on);
        if (mode == 1) {
            setShown(maxRow, true);
            setEnabledAll(maxRow, on);
        } else if (mode == 2) {
            setShown(manRow, true);
            setEnabledAll(manRow, on);
        }
    };
    rows(p.nr2dEnable != 0, p.nr2dMode, ui.TwoDComboBox,
         {ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue},
         {ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue});
    rows(p.nr3dEnable != 0, p.nr3dMode, ui.ThreeDComboBox,
         {ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue},
         {ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue});
}

// Red and blue gains apply to manual white balance (the sixth entry) only.
void SensorParamSetWin::enableGainRows(int wbIndex)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    setEnabledAll({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText, ui.BlueGainSlider,
                   ui.BlueGainValue},
                  wbIndex == 5);
}

void SensorParamSetWin::fillWhiteBalance(const TelvarWhiteBalanceParam &p)
{
    ensureTimer(WhiteBalanceGroup);
    const QSignalBlocker quiet(m_tables[WhiteBalanceTable]);
    putList(m_ui->WBModeComboBox, p.wbModeList, wbText);
    m_tables[WhiteBalanceTable]->load(p);
    // The record numbers manual white balance 9, while enableGainRows expects the selector's
    // position, 5. Any other mode is passed as -1, which disables the gains.
    enableGainRows(p.wbMode == 9 ? 5 : -1);
}

void SensorParamSetWin::fillNodeColorMode(const TelvarNodeColorModeParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    // Row 3 is fixed by the order of the group list and has to match the section sectionOfRow
    // returns for 3. The list must have been built by buildGroupList before, or item returns null.
    QListWidgetItem *row = ui.listWidget->item(3);
    if (p.colorMode == -1) {
        // The list row and its section are hidden together, so the list never offers a section
        // that isn't on the page. The controls keep their former contents.
        row->setHidden(true);
        ui.PseudoColorWidget->hide();
        return;
    }
    row->setHidden(false);
    ui.PseudoColorWidget->show();
    row->setData(kItemDataRole, QVariant::fromValue(p));
    const QSignalBlocker quiet(m_tables[ColorTable]);
    ui.PseudoColorModeComboBox->clear();
    for (const int id : p.colorModeList) {
        // Ids without a palette name are skipped, so a position need not equal its id; the id
        // travels as the entry's data. From a list of 0, 200 and 2, with 200 beyond the table,
        // position 1 carries the id 2.
        if (id >= 0 && id < int(std::size(kPaletteKeys)))
            ui.PseudoColorModeComboBox->addItem(AppLanguageTr::translate(kPaletteKeys[id]), id);
    }
    m_tables[ColorTable]->load(p);
}

// No pause timer is made for this group, because its sliders write when released and its mode at
// once. Both buttons are enabled first, so a state left by an earlier record doesn't carry over
// when this one hides the section.
void SensorParamSetWin::fillFFCControl(const TelvarFFCControlParam &p)
{
    Ui_SensorParamSetWin &ui = *m_ui;
    ui.CorrectionShutterPushButton->setEnabled(true);
    ui.CorrectionBackgroundPushButton->setEnabled(true);
    QListWidgetItem *row = ui.listWidget->item(4);
    if (p.controlMode == -1) {
        row->setHidden(true);
        ui.FFCWidget->hide();
        return;
    }
    row->setHidden(false);
    ui.FFCWidget->show();
    row->setData(kItemDataRole, QVariant::fromValue(p));
    // Each correction is switched off by its own -1, independently of the other and of the control
    // mode that decides whether the section is shown.
    ui.CorrectionBackgroundPushButton->setEnabled(p.backgroundCorrection != -1);
    ui.CorrectionShutterPushButton->setEnabled(p.shutterCorrection != -1);
    const QSignalBlocker quiet(m_tables[FFCTable]);
    m_tables[FFCTable]->load(p);
}
