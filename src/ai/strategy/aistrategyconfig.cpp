#include "ai/strategy/aistrategyconfig.h"

#include "ai/strategy/facestrategylist.h"
#include "ai/strategy/formemailstrategy.h"
#include "ai/strategy/licenseplatecomparison.h"
#include "ai/strategy/temperaturethresholds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtGui/QDoubleValidator>
#include <QtGui/QIcon>
#include <QtGui/QIntValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kTabKeys[] = {"TK_PersonGroup", "TK_LicensePlateComp", "TK_Temperature", "TK_AlarmMail"};
const char *const kFieldNames[] = {"lineEditLowerThreshold", "lineEditOverThreshold", "lineEditMin", "lineEditMax"};
const char *const kRecordFields[] = {"lower_threshold", "over_threshold", "normal_min", "normal_max"};
} // namespace

AiStrategyConfig::AiStrategyConfig(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AiStrategyConfig"));
    resize(736, 377);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    m_face = new FaceStrategyList;
    auto *faceTab = new QWidget;
    faceTab->setObjectName(QStringLiteral("tabPersonGroup"));
    auto *faceLayout = new QVBoxLayout(faceTab);
    faceLayout->setContentsMargins(0, 0, 0, 0);
    faceLayout->addWidget(m_face);
    m_tabs->addTab(faceTab, QString());
    m_plate = new LicensePlateComparison;
    m_plate->setProperty("tabName", QStringLiteral("tabLicensePlateComp"));
    m_tabs->addTab(m_plate, QString());
    m_temperatureTab = buildTemperatureTab();
    m_tabs->addTab(m_temperatureTab, QString());
    m_mail = new FormEmailStrategy;
    m_mail->setProperty("tabName", QStringLiteral("tabEmailConfig"));
    m_tabs->addTab(m_mail, QString());
    m_tabs->setCurrentIndex(0);
    initForm();
}

AiStrategyConfig::~AiStrategyConfig() = default;

QWidget *AiStrategyConfig::buildTemperatureTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabTemperature"));
    auto *row = new QHBoxLayout(tab);
    row->addStretch(1);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(form);
    row->addStretch(1);
    auto label = [tab](const char *name) {
        auto *l = new QLabel(tab);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto field = [tab](const char *name, int width) {
        auto *e = new QLineEdit(tab);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(width);
        return e;
    };
    auto *alarmRow = new QHBoxLayout;
    alarmRow->setSpacing(10);
    m_switch = new ZNSwitchControl(tab);
    m_switch->setObjectName(QStringLiteral("widgetSnapRecognitionSetting"));
    m_switch->setFixedWidth(40);
    m_tips = new QPushButton(QIcon(QStringLiteral(":/images/home/main/menu/drop_help.png")), QString(), tab);
    m_tips->setObjectName(QStringLiteral("pushButtonTips"));
    m_tips->setMaximumSize(16, 16);
    m_tips->setStyleSheet(QString());
    alarmRow->addWidget(m_switch);
    alarmRow->addWidget(m_tips);
    alarmRow->addSpacing(20);
    alarmRow->addStretch(1);
    form->addRow(label("labelLowTemperatureAlarm"), alarmRow);
    const char *const unitNames[] = {"labelTemp1", "labelTemp2", "labelTemp3", "labelTemp4"};
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = field(kFieldNames[i], i < 2 ? 150 : 50);
        m_unitLabels[i] = label(unitNames[i]);
        m_unitLabels[i]->setMinimumWidth(10);
    }
    auto pair = [](QLineEdit *e, QLabel *unit) {
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(unit);
        h->addStretch(1);
        return h;
    };
    form->addRow(label("labelLowerTempThreshold"), pair(m_fields[0], m_unitLabels[0]));
    form->addRow(label("labelOverTempThreshold"), pair(m_fields[1], m_unitLabels[1]));
    m_interval = field("lineEditAlarmInterval", 150);
    m_timeUnit = label("TimeUnitLabel");
    form->addRow(label("labelAlarmInterval"), pair(m_interval, m_timeUnit));
    auto *normal = new QHBoxLayout;
    normal->addWidget(m_fields[2]);
    normal->addWidget(m_unitLabels[2]);
    QLabel *tilde = label("label_10");
    tilde->setText(QStringLiteral("~"));
    normal->addWidget(tilde);
    normal->addWidget(m_fields[3]);
    normal->addWidget(m_unitLabels[3]);
    normal->addStretch(1);
    form->addRow(label("labelNormalTemperature"), normal);
    auto *saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(120, 40, 0, 0);
    m_save = new QPushButton(tab);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_save->setMinimumSize(80, 28);
    saveRow->addWidget(m_save);
    saveRow->addStretch(1);
    form->addRow(saveRow);
    return tab;
}

void AiStrategyConfig::initForm()
{
    m_timeUnit->setStyleSheet(QStringLiteral("font: 16px"));
    m_rangeDialog = new ZNMessageDialog(this);
    m_rangeDialog->setObjectName(QStringLiteral("rangeDialog"));
    AppStyleHelper::updateWidgetStyle(m_save, AppStyleHelper::StyleButtonNormal);
    AppStyleHelper::updateWidgetStyle(m_switch, AppStyleHelper::StyleSwitch);
    connect(m_save, &QPushButton::clicked, this, &AiStrategyConfig::on_pushButtonSave_clicked);
    // The fields show the local unit; the messages carry Celsius.
    const FieldMap unit([this](const QVariant &celsius) {
        return QVariant(TemperatureThresholds::displayText(celsius.toFloat(), fahrenheit()));
    },
                        [this](const QVariant &text) {
                            return QVariant(TemperatureThresholds::toCelsius(text.toString(), fahrenheit()));
                        });
    const FieldMap number = FieldMap::integerText();
    std::vector<FieldRow> rows{
            FieldRow("widgetSnapRecognitionSetting", "low_temp_alarm", FieldKind::Switch, FieldMap::flagUnlessOff(2, 1)),
            FieldRow("lineEditAlarmInterval", "alarm_interval", FieldKind::LineEdit, number),
    };
    for (int i = 0; i < 4; ++i)
        rows.emplace_back(kFieldNames[i], kRecordFields[i], FieldKind::LineEdit, unit);
    m_binding = new FieldBinding(m_temperatureTab, std::move(rows), this);
    retranslateUi();
    for (QLineEdit *f : m_fields) {
        auto *validator = new QDoubleValidator(f);
        validator->setDecimals(1);
        validator->setNotation(QDoubleValidator::StandardNotation);
        f->setValidator(validator);
    }
    m_interval->setValidator(new QIntValidator(1, 60, m_interval));
}

void AiStrategyConfig::setShowMode(int mode)
{
    m_mode = mode;
    // Keep the mode's tab, remove the others (their widgets stay, hidden).
    int index = 0;
    for (int j = 0; j < 4; ++j) {
        if (j == mode)
            ++index;
        else
            m_tabs->removeTab(index);
    }
    retranslateUi();
}

bool AiStrategyConfig::fahrenheit() const
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
}

void AiStrategyConfig::retranslateUi()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *page = m_tabs->widget(i);
        const int which = page == m_tabs->findChild<QWidget *>(QStringLiteral("tabPersonGroup")) ? 0
                          : page == m_plate                                                   ? 1
                          : page == m_temperatureTab                                          ? 2
                                                                                              : 3;
        m_tabs->setTabText(i, AppLanguageTr::translate(kTabKeys[which]));
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
    static const char *const texts[][2] = {
            {"labelLowTemperatureAlarm", "TK_LowTemperatureAbnormalAlarm"},
            {"labelLowerTempThreshold", "TK_LowerTempThreshold"},
            {"labelOverTempThreshold", "TK_OverTempThreshold"},
            {"labelAlarmInterval", "TK_AlarmInterval"},
            {"labelNormalTemperature", "TK_NormalTemperature"},
    };
    for (const auto &t : texts)
        if (auto *l = m_temperatureTab->findChild<QLabel *>(QLatin1String(t[0])))
            l->setText(AppLanguageTr::translate(t[1]));
    m_save->setText(AppLanguageTr::translate("TK_Apply"));
    m_tips->setToolTip(TemperatureThresholds::wrapTip(AppLanguageTr::translate("TK_LowTemperatureAbnormalAlarmTips")));
    const QString sign = fahrenheit() ? QStringLiteral("°F") : QStringLiteral("°C");
    for (QLabel *l : m_unitLabels)
        l->setText(sign);
    m_timeUnit->setText(QStringLiteral("S"));
}

void AiStrategyConfig::doAfterWidgetShow()
{
    // The face, plate and mail tabs read their lists when they show; the
    // temperature tab is this page's own.
    if (m_mode == 2)
        loadTemperature();
}

void AiStrategyConfig::doAfterWidgetHide()
{
    m_plate->doAfterWidgetHide();
}

void AiStrategyConfig::loadTemperature()
{
    // The unit may have changed since the last showing.
    retranslateUi();
    ClientRequest::send<TelvarGetTemperatureParamResponseMessage>(
            TelvarGetTemperatureParamRequestMessage(), this,
            [this](TelvarGetTemperatureParamResponseMessage &answer) {
                m_paramId = answer.get_param_id();
                m_binding->load(answer);
                keepLastGood();
                emit temperatureLoaded(true);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                qWarning() << "getTemperatureParam failed!";
                emit temperatureLoaded(false);
            });
}

bool AiStrategyConfig::checkTemperatureRange() const
{
    // Fields: lower, over, normal minimum, normal maximum.
    return TemperatureThresholds::inOrder(m_fields[0]->text(), m_fields[2]->text(), m_fields[3]->text(),
                                          m_fields[1]->text());
}

void AiStrategyConfig::keepLastGood()
{
    for (int i = 0; i < 4; ++i)
        m_lastGood[i] = m_fields[i]->text();
}

void AiStrategyConfig::restoreLastGood()
{
    for (int i = 0; i < 4; ++i)
        m_fields[i]->setText(m_lastGood[i]);
}

void AiStrategyConfig::on_pushButtonSave_clicked()
{
    if (m_paramId <= 0) {
        // Nothing was read: a save would name no parameter set.
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_TemperatureNotRead"), this, 2, 0);
        emit temperatureSaved(false);
        return;
    }
    if (!checkTemperatureRange()) {
        const auto t = [](const char *key) { return AppLanguageTr::translate(key); };
        m_rangeDialog->hideCancelBtn(true);
        m_rangeDialog->showDialog(t("TK_TmpRange") + QLatin1Char(' ') + t("TK_Error"),
                                  t("TK_LowerTempThreshold") + QStringLiteral(" < ") + t("TK_NormalTemperature")
                                          + QStringLiteral("1 < ") + t("TK_NormalTemperature") + QStringLiteral("2 < ")
                                          + t("TK_OverTempThreshold"),
                                  2, QVariant());
        restoreLastGood();
        emit temperatureSaved(false);
        return;
    }
    TelvarSetTemperatureParamRequestMessage request;
    m_binding->store(request);
    request.set_param_id(m_paramId);
    ClientRequest::send<TelvarSetTemperatureParamResponseMessage>(
            request, this,
            [this](TelvarSetTemperatureParamResponseMessage &) {
                keepLastGood();
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetTemperatureThresholds, QString(),
                                                          QStringLiteral("TK_TemperatureConfig"));
                emit temperatureSaved(true);
            },
            [this](const ClientRequestError &error) {
                // The fields keep what the operator typed.
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                qWarning() << "setTemperatureParam failed!";
                emit temperatureSaved(false);
            });
}
