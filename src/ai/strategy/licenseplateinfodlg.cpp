#include "ai/strategy/licenseplateinfodlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "common/zntreeviewsimplify.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const CompareStrategyTab::Names kNames{"treeViewLicensePlateGroup", "labelLicensePlate", "checkBoxMail", "comboBoxMail",
                                       "checkBoxIOOutput", "cellWidget_"};
} // namespace

LicensePlateInfoDlg::LicensePlateInfoDlg(QWidget *parent)
    : CompareStrategyTab(kNames, parent)
{
    buildForm();
    initForm();
}

LicensePlateInfoDlg::~LicensePlateInfoDlg() = default;

void LicensePlateInfoDlg::buildForm()
{
    QVBoxLayout *top = startLayout(558, 605);

    auto *linkage = new QHBoxLayout;
    linkage->setSpacing(30);
    m_labelScheme = new QLabel(this);
    m_labelScheme->setObjectName(QStringLiteral("labelLinkageScheme"));
    m_labelScheme->setFixedWidth(138);
    linkage->addWidget(m_labelScheme);
    m_showResult = new QCheckBox(this);
    m_showResult->setObjectName(QStringLiteral("checkBoxLibCompareResult"));
    linkage->addWidget(m_showResult);
    auto *alarm = new QHBoxLayout;
    alarm->setSpacing(6);
    m_alarm = new QCheckBox(this);
    m_alarm->setObjectName(QStringLiteral("checkBoxLibAlarm"));
    alarm->addWidget(m_alarm);
    m_alarmKind = new QComboBox(this);
    m_alarmKind->setObjectName(QStringLiteral("comboBoxAlm"));
    m_alarmKind->setMaximumHeight(28);
    alarm->addWidget(m_alarmKind);
    linkage->addLayout(alarm);
    linkage->addStretch(1);
    top->addLayout(linkage);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(170, 0, 0, 0);
    grid->addWidget(m_mailBox, 0, 0);
    grid->addWidget(m_mailCombo, 0, 1, 1, 2);
    addPortRows(grid, 1);
    top->addLayout(grid);

    finishLayout(top);
}

void LicensePlateInfoDlg::initForm()
{
    m_ioBox->setStyleSheet(
            QStringLiteral("QCheckBox::disabled:unchecked{background-color:rgb(20, 23, 28);color:rgb(118, 121, 124)}"));
    m_showResult->setChecked(true);
    m_alarm->setChecked(true);
    retranslateUi();
    rebuildTree(true);
}

void LicensePlateInfoDlg::retranslateUi()
{
    retranslateShared("TK_LicensePlateLib");
    m_labelScheme->setText(AppLanguageTr::translate("TK_LinkageScheme"));
    m_showResult->setText(AppLanguageTr::translate("TK_ShowCompareResult"));
    m_alarm->setText(m_stranger ? AppLanguageTr::translate("TK_NoPutInLibAlm") : QString());
    const int kind = m_alarmKind->currentIndex();
    m_alarmKind->clear();
    m_alarmKind->addItem(AppLanguageTr::translate("TK_ExpiredLicensePlateAlarm"));
    m_alarmKind->addItem(AppLanguageTr::translate("TK_PlateIdentifiedAlarm"));
    m_alarmKind->setCurrentIndex(qMax(0, kind));
}

void LicensePlateInfoDlg::setStrangerMode(bool stranger)
{
    m_stranger = stranger;
    if (stranger) {
        m_alarm->setText(AppLanguageTr::translate("TK_NoPutInLibAlm"));
        m_alarmKind->hide();
    }
    rebuildTree(true);
}

bool LicensePlateInfoDlg::getCompareParam(bool &isNew, TelvarArchiveCompareParam &param)
{
    if (!durationAcceptable())
        return false;
    TelvarAiCompareStrategy strategy;
    strategy.similarity = 80;
    strategy.strategy_type = 3;
    // A library strategy raises the alarm of the kind chosen: an identified
    // plate, or an expired one.
    writeOutcome(strategy, m_showResult->isChecked(), m_alarm->isChecked(),
                 m_alarmKind->currentIndex() == 0 ? &TelvarAiCompareStrategy::trigger_expired_alarm
                                                   : &TelvarAiCompareStrategy::trigger_compare_alarm);
    return finishRead(strategy, param, isNew);
}

void LicensePlateInfoDlg::setCompareParam(const TelvarArchiveCompareParam &param)
{
    loadShared(param);
    if (m_stranger) {
        m_showResult->setChecked(param.get_show_stranger_info() == 1);
        m_alarm->setChecked(param.get_trigger_stranger_alarm() == 1);
    } else {
        m_showResult->setChecked(param.get_show_compare_info() != 0);
        if (param.get_trigger_compare_alarm() == 1) {
            m_alarm->setChecked(true);
            m_alarmKind->setCurrentIndex(1);
        } else if (param.get_trigger_expired_alarm() == 1) {
            m_alarm->setChecked(true);
            m_alarmKind->setCurrentIndex(0);
        } else {
            m_alarm->setChecked(false);
        }
    }
    rebuildTree(true);
}
