// SensorParamSetWin's texts: the captions and tool tips of the page in the
// language shown, and the lists whose entries are texts.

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

void SensorParamSetWin::retranslateUi()
{
    if (!m_ui)
        return;
    Ui_SensorParamSetWin &ui = *m_ui;
    const std::pair<QWidget *, const char *> texts[] = {
        {ui.SchemeSwitch, "TK_TimeSegment"},
        {ui.TimeSwitchText, "TK_TimeSegment"}, {ui.TimeUse, "TK_Use"}, {ui.StartTimeText, "TK_StartTime"},
        {ui.EndTimeText, "TK_EndTime"}, {ui.ImageTitle, "TK_Image"}, {ui.BrightnessText, "TK_Brightness"},
        {ui.SharpnessText, "TK_Sharpness"}, {ui.SaturationText, "TK_Saturation"}, {ui.ContrastText, "TK_Contrast"},
        {ui.SceneTitle, "TK_Scene"}, {ui.SceneText, "TK_Scene"}, {ui.MirrorText, "TK_Mirror"},
        {ui.AisleModeEnable, "TK_AisleMode"}, {ui.CorridorInfo, "TK_CorridorInfo"},
        {ui.PseudoColorText, "TK_PseudoColor"}, {ui.PseudoColorModeText, "TK_PseudoColorMode"},
        {ui.TempShowText, "TK_TempStripShow"}, {ui.ExposureTitle, "TK_Exposure"},
        {ui.ExposureText, "TK_ExposureMode"}, {ui.MererText, "TK_Meter"}, {ui.ShutterText, "TK_MaxShutter"},
        {ui.GainText, "TK_MaxGain"}, {ui.IrisText, "TK_Iris"}, {ui.IrisSpeedText, "TK_IrisSpeed"},
        {ui.WhiteBalanceTitle, "TK_WhiteBalance"}, {ui.WBModeText, "TK_Mode"}, {ui.RedGainText, "TK_RedGain"},
        {ui.BlueGainText, "TK_BlueGain"}, {ui.DayNightTitle, "TK_DayNight"}, {ui.DNSetText, "TK_DNSetting"},
        {ui.TransiDNText, "TK_TransiDN"}, {ui.TransiNDText, "TK_TransiND"}, {ui.DelayText, "TK_Delay"},
        {ui.DNTimeText, "TK_DNTime"}, {ui.NDTimeText, "TK_NDTime"}, {ui.IRLedCheckBox, "TK_IRLED"},
        {ui.StrengthText, "TK_Strength"}, {ui.NoiseReductionTitle, "TK_NoiseReduction"},
        {ui.TwoDCheckBox, "TK_TwoDNr"}, {ui.TwoDMaxStrengthText, "TK_MaxStrength"},
        {ui.TwoDManStrengthText, "TK_ManualStrength"}, {ui.ThreeDCheckBox, "TK_ThreeDNr"},
        {ui.ThreeDMaxStrengthText, "TK_MaxStrength"}, {ui.ThreeDManStrengthText, "TK_ManualStrength"},
        {ui.ImageEnhanceTitle, "TK_ImageEnhance"}, {ui.WDRCheckBox, "TK_WDR"}, {ui.HLCCheckBox, "TK_HLC"},
        {ui.BLCCheckBox, "TK_BLC"}, {ui.DeFogCheckBox, "TK_DeFog"}, {ui.AntiCheckBox, "TK_AntiShake"},
        {ui.ZoomFocusingTitle, "TK_ZoomFocusing"}, {ui.DNAutoFpcusEnable, "TK_DNAutoFocus"},
        {ui.ZoomOut, "TK_ZoomOut"}, {ui.ZoomIn, "TK_ZoomIn"}, {ui.NearFocus, "TK_NearFocus"},
        {ui.FarFocus, "TK_FarFocus"}, {ui.AutoFocusOne, "TK_AutoFocusOne"}, {ui.Init, "TK_Iint"},
    };
    for (const auto &[w, key] : texts) {
        const QString text = AppLanguageTr::translate(key);
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
    }
    ui.DNPunctuation->setText(QStringLiteral(":"));
    ui.NDPunctuation->setText(QStringLiteral(":"));
    ui.CorridorInfo->setWordWrap(true);
    fillPseudoColorCombo();
    ui.FFCTitle->setText(AppLanguageTr::translate("TK_FFCControl"));
    ui.ControlText->setText(AppLanguageTr::translate("TK_Control"));
    ui.FFCIntervalTimeText->setText(AppLanguageTr::translate("TK_FFCIntervalTime"));
    ui.FFCIntervalTempText->setText(AppLanguageTr::translate("TK_FFCIntervalTemp"));
    ui.CorrectionText->setText(AppLanguageTr::translate("TK_Correction"));
    ui.CorrectionShutterPushButton->setText(AppLanguageTr::translate("TK_CorrectionShutter"));
    ui.CorrectionBackgroundPushButton->setText(AppLanguageTr::translate("TK_CorrectionBackground"));
    fillControlCombo();
    buildGroupList();
    // The live record goes back on the controls in the new language; the
    // saved record stays, so a later cancel still rolls back.
    if (m_paramLoaded) {
        // Writes on their way still belong to this record.
        const TelvarGetSensorParamResponseMessage saved = m_savedParam;
        const TelvarGetSensorParamResponseMessage confirmed = m_confirmedParam;
        const int record = m_record;
        setSensorParam(m_liveParam);
        m_savedParam = saved;
        m_confirmedParam = confirmed;
        m_record = record;
    }
}

void SensorParamSetWin::fillPseudoColorCombo()
{
    QComboBox *combo = m_ui->PseudoColorModeComboBox;
    if (combo->count() == 0) {
        for (int mode = 0; mode < int(std::size(kPaletteKeys)); ++mode)
            combo->addItem(AppLanguageTr::translate(kPaletteKeys[mode]), mode);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const int mode = combo->itemData(i).toInt(&ok);
        if (ok && mode >= 0 && mode < int(std::size(kPaletteKeys)))
            combo->setItemText(i, AppLanguageTr::translate(kPaletteKeys[mode]));
    }
}

void SensorParamSetWin::fillControlCombo()
{
    QComboBox *combo = m_ui->ControlComboBox;
    if (combo->count() == 0) {
        combo->addItem(AppLanguageTr::translate("TK_Auto"), 0);
        combo->addItem(AppLanguageTr::translate("TK_Manual"), 1);
        return;
    }
    combo->setItemText(0, AppLanguageTr::translate("TK_Auto"));
    if (combo->count() > 1)
        combo->setItemText(1, AppLanguageTr::translate("TK_Manual"));
}
