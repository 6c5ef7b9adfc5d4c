#include "ai/strategy/facecompareinfodlg.h"

#include "ai/strategy/cellwidget.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/zntreeviewsimplify.h"

#include <QtCore/QEvent>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

const CompareStrategyTab::Names kNames{"treeViewPersonGroup", "labelGroupPerson", "checkBoxMail_2", "comboBoxMail_2",
                                       "checkBoxIOOutput_2", "cellWidget"};

QLabel *label(QWidget *parent, const char *name, int width = 0)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

} // namespace

FaceCompareInfoDlg::FaceCompareInfoDlg(QWidget *parent)
    : CompareStrategyTab(kNames, parent)
{
    buildForm();
    initForm();
}

FaceCompareInfoDlg::~FaceCompareInfoDlg() = default;

void FaceCompareInfoDlg::buildForm()
{
    QVBoxLayout *top = startLayout(968, 707);

    auto *similarity = new QHBoxLayout;
    m_labels << label(this, "labelSimilary");
    similarity->addWidget(m_labels.last());
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_slider->setMinimumWidth(150);
    similarity->addWidget(m_slider, 1);
    m_similarity = new QLineEdit(this);
    m_similarity->setObjectName(QStringLiteral("lineEditSimilary"));
    m_similarity->setFixedWidth(60);
    m_similarity->setMaximumHeight(28);
    similarity->addWidget(m_similarity);
    auto *unit = label(this, "labelUnit");
    unit->setText(QStringLiteral("%"));
    similarity->addWidget(unit);
    similarity->addStretch(1);
    top->addLayout(similarity);

    auto *switches = new QHBoxLayout;
    m_labels << label(this, "labelCompareResult");
    switches->addWidget(m_labels.last());
    m_showResult = new ZNSwitchControl(this);
    m_showResult->setObjectName(QStringLiteral("widgetCompareResult"));
    switches->addWidget(m_showResult);
    switches->addSpacing(40);
    m_labels << label(this, "labelTriggerAlm");
    switches->addWidget(m_labels.last());
    m_alarm = new ZNSwitchControl(this);
    m_alarm->setObjectName(QStringLiteral("widgetTriggerAlm"));
    switches->addWidget(m_alarm);
    switches->addStretch(1);
    top->addLayout(switches);

    auto *conditions = new QHBoxLayout;
    m_labels << label(this, "labelLinkageWay");
    m_labels.last()->setMinimumWidth(165);
    conditions->addWidget(m_labels.last());
    m_linkageWay = new QComboBox(this);
    m_linkageWay->setObjectName(QStringLiteral("comboBoxLinkageWay"));
    conditions->addWidget(m_linkageWay);
    auto *colon = label(this, "label_2");
    conditions->addWidget(colon);
    m_tempBox = new QCheckBox(this);
    m_tempBox->setObjectName(QStringLiteral("checkBoxTempSwitch"));
    conditions->addWidget(m_tempBox);
    m_tempCombo = new QComboBox(this);
    m_tempCombo->setObjectName(QStringLiteral("comboBoxTempSwitch"));
    m_tempCombo->setMinimumWidth(120);
    m_tempCombo->setMaximumHeight(28);
    conditions->addWidget(m_tempCombo);
    m_labelTmp = label(this, "labelTmp");
    m_labelTmp->setMinimumWidth(40);
    conditions->addWidget(m_labelTmp);
    m_maskBox = new QCheckBox(this);
    m_maskBox->setObjectName(QStringLiteral("checkBoxMaskSwitch"));
    conditions->addWidget(m_maskBox);
    m_maskCombo = new QComboBox(this);
    m_maskCombo->setObjectName(QStringLiteral("comboBoxMaskSwitch"));
    m_maskCombo->setMinimumWidth(120);
    m_maskCombo->setMaximumHeight(28);
    conditions->addWidget(m_maskCombo);
    conditions->addStretch(1);
    top->addLayout(conditions);

    auto *scheme = new QHBoxLayout;
    m_labels << label(this, "labelLinkageScheme");
    scheme->addWidget(m_labels.last());
    m_appPush = new QCheckBox(this);
    m_appPush->setObjectName(QStringLiteral("checkBoxAppSubscribe"));
    scheme->addWidget(m_appPush);
    scheme->addWidget(label(this, "label", 40));
    scheme->addWidget(m_mailBox);
    scheme->addWidget(m_mailCombo);
    scheme->addStretch(1);
    top->addLayout(scheme);

    auto *io = new QGridLayout;
    io->setContentsMargins(170, 0, 0, 0);
    addPortRows(io, 0);
    top->addLayout(io);

    finishLayout(top);
}

void FaceCompareInfoDlg::initForm()
{
    findChild<QLabel *>(QStringLiteral("label_2"))->setText(QStringLiteral(":"));
    m_mailCombo->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_showResult, AppStyleHelper::StyleSwitch);
    AppStyleHelper::updateWidgetStyle(m_alarm, AppStyleHelper::StyleSwitch);
    connect(m_slider, &QSlider::valueChanged, this, &FaceCompareInfoDlg::slot_similarySliderChanged);
    connect(m_similarity, &QLineEdit::editingFinished, this, &FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished);
    connect(m_linkageWay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceCompareInfoDlg::slot_setTempAndMaskcomboBoxEnabled);
    m_slider->setRange(1, 100);
    m_slider->setValue(80);
    slot_similarySliderChanged(80);
    m_similarity->setValidator(new QIntValidator(1, 100, m_similarity));
    m_similarity->setAlignment(Qt::AlignCenter);
    m_showResult->setToggle(true);
    retranslateUi();
    showConditions();
    rebuildTree(false);
}

void FaceCompareInfoDlg::retranslateUi()
{
    retranslateShared("TK_FaceLib");
    const char *keys[] = {"TK_Similarity", "TK_ShowCompareResult", "TK_TriggerAlarm", "TK_LinkageConditions",
                          "TK_LinkageScheme"};
    for (int i = 0; i < m_labels.size() && i < 5; ++i)
        m_labels[i]->setText(AppLanguageTr::translate(keys[i]));
    fitCaptions({m_labels[0], m_labels[1], m_labels[4]}, 100);
    m_appPush->setText(AppLanguageTr::translate("TK_AppSubscribe"));
    // The three ways, always exactly these: a later run only retranslates.
    const char *ways[] = {"TK_AllSelect", "TK_AnySelect", "TK_Unconditional"};
    for (int i = 0; i < 3; ++i) {
        if (m_linkageWay->count() <= i)
            m_linkageWay->addItem(AppLanguageTr::translate(ways[i]));
        else
            m_linkageWay->setItemText(i, AppLanguageTr::translate(ways[i]));
    }
    const int temp = m_tempCombo->currentIndex();
    m_tempCombo->clear();
    m_tempCombo->addItem(AppLanguageTr::translate("TK_OverTemperaturePersonnel"), 2);
    m_tempCombo->addItem(AppLanguageTr::translate("TK_NormalTemperaturePersonnel"), 3);
    m_tempCombo->setCurrentIndex(qMax(0, temp));
    const int mask = m_maskCombo->currentIndex();
    m_maskCombo->clear();
    m_maskCombo->addItem(AppLanguageTr::translate("TK_NoMask"), 2);
    m_maskCombo->addItem(AppLanguageTr::translate("TK_WearMask"), 3);
    m_maskCombo->setCurrentIndex(qMax(0, mask));
}

bool FaceCompareInfoDlg::getCompareParam(bool &isNew, TelvarArchiveCompareParam &param)
{
    if (!durationAcceptable())
        return false;
    TelvarAiCompareStrategy strategy;
    // A field left empty or out of range (the validator lets it stay so
    // while it has focus) means what the slider shows.
    bool ok = false;
    const int typed = m_similarity->text().toInt(&ok);
    strategy.similarity = ok && typed >= 1 && typed <= 100 ? typed : m_slider->value();
    writeOutcome(strategy, m_showResult->isToggled(), m_alarm->isToggled(),
                 &TelvarAiCompareStrategy::trigger_compare_alarm);
    const int way = m_linkageWay->currentIndex();
    strategy.associated_cond = way == 0 ? 2 : way == 1 ? 1 : 3;
    strategy.trigger_app_push = m_appPush->isChecked() ? 1 : 0;
    strategy.mail_temp_type = m_tempBox->isChecked() ? m_tempCombo->currentData().toInt() : 1;
    strategy.mask_linkage_cond = m_maskBox->isChecked() ? m_maskCombo->currentData().toInt() : 1;
    if (!m_temperatureEnabled)
        strategy.mail_temp_type = 1;
    if (!m_maskEnabled)
        strategy.mask_linkage_cond = 1;
    return finishRead(strategy, param, isNew);
}

void FaceCompareInfoDlg::setCompareParam(const TelvarArchiveCompareParam &param)
{
    loadShared(param);
    const int similarity = int(param.get_similarity());
    {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(similarity);
    }
    m_similarity->setText(QString::number(similarity));
    if (m_stranger) {
        m_showResult->setToggle(param.get_show_stranger_info() != 0);
        m_alarm->setToggle(param.get_trigger_stranger_alarm() != 0);
    } else {
        m_showResult->setToggle(param.get_show_compare_info() != 0);
        m_alarm->setToggle(param.get_trigger_compare_alarm() != 0);
    }
    const int cond = param.get_associated_cond();
    m_linkageWay->setCurrentIndex(cond == 1 ? 1 : cond == 2 ? 0 : 2);
    m_appPush->setChecked(param.get_trigger_app_push() == 1);
    const int temp = param.get_mail_temp_type();
    m_tempBox->setChecked(temp == 2 || temp == 3);
    if (temp == 2 || temp == 3)
        m_tempCombo->setCurrentIndex(temp - 2);
    const int mask = param.get_mask_linkage_cond();
    m_maskBox->setChecked(mask == 2 || mask == 3);
    if (mask == 2 || mask == 3)
        m_maskCombo->setCurrentIndex(mask - 2);
    rebuildTree(false);
}

void FaceCompareInfoDlg::setStrangerStrategy(bool stranger)
{
    m_stranger = stranger;
    rebuildTree(false);
}

void FaceCompareInfoDlg::showConditions()
{
    m_tempBox->setVisible(m_temperatureEnabled);
    m_tempCombo->setVisible(m_temperatureEnabled);
    m_labelTmp->setVisible(m_temperatureEnabled);
    m_maskBox->setVisible(m_maskEnabled);
    m_maskCombo->setVisible(m_maskEnabled);
    m_linkageWay->setEnabled(m_temperatureEnabled && m_maskEnabled);
}

void FaceCompareInfoDlg::setTemperatureEnabled(bool enabled)
{
    m_temperatureEnabled = enabled;
    showConditions();
}

void FaceCompareInfoDlg::setMaskEnabled(bool enabled)
{
    m_maskEnabled = enabled;
    showConditions();
}

void FaceCompareInfoDlg::setIOOutputHidden(bool hidden)
{
    m_ioHidden = hidden;
    for (QWidget *w : {static_cast<QWidget *>(m_ioBox), static_cast<QWidget *>(m_labelDuration),
                       static_cast<QWidget *>(m_durationCombo), static_cast<QWidget *>(m_durationEdit),
                       static_cast<QWidget *>(m_labelMillisecond), m_cellRow1, m_cellRow2})
        w->setVisible(!hidden && (w == m_ioBox || w == m_cellRow1 || w == m_cellRow2 || m_ioCount > 0));
}

void FaceCompareInfoDlg::slot_similarySliderChanged(int value)
{
    m_similarity->setText(QString::number(value));
}

void FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished()
{
    const QString typed = m_similarity->text();
    m_slider->setValue(typed.toInt());
    m_similarity->setText(typed);
}

void FaceCompareInfoDlg::slot_setTempAndMaskcomboBoxEnabled(int index)
{
    const bool on = index == 0 || index == 1;
    for (QWidget *w : {static_cast<QWidget *>(m_tempBox), static_cast<QWidget *>(m_tempCombo),
                       static_cast<QWidget *>(m_maskBox), static_cast<QWidget *>(m_maskCombo)})
        w->setEnabled(on);
}

bool FaceCompareInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mailCombo && event->type() == QEvent::Enter)
        m_mailCombo->setToolTip(m_mailCombo->currentText());
    return CompareStrategyTab::eventFilter(watched, event);
}
