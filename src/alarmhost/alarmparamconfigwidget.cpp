#include "alarmhost/alarmparamconfigwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "alarmhost/alarmhostlog.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "message/alarmhostmessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

struct LabelText
{
    const char *label;
    const char *key;
};
const LabelText kTimeLabels[] = {{"labelInDelay", "TK_InDelayTime"},
                                 {"labelOutDelay", "TK_OutDelayTime"},
                                 {"labelBellDelay", "TK_BellDelayTime"},
                                 {"labelDetectorLost", "TK_DoorDetectTime"},
                                 {"labelAcLoss", "TK_AcLossTime"}};
const LabelText kSwitches[] = {{"checkBoxReport", "TK_ArmReport"},         {"checkBoxTone", "TK_ArmTone"},
                               {"checkBoxForceArm", "TK_ForceArm"},        {"checkBoxAlarmLimit", "TK_AlarmLimit"},
                               {"checkBoxEmergencyTip", "TK_EmergencyTip"}, {"checkBoxDoorDetect", "TK_DoorDetect"},
                               {"checkBoxTamperCheck", "TK_TamperCheck"}};
const char *const kSwitchFields[] = {"armReport", "armTone", "forceArm", "alarmLimit",
                                     "emergencyTip", "doorDetect", "tamperCheck"};

// The entries hold decimal text; an empty or non-numeric entry is 0.
FieldMap decimalText()
{
    return FieldMap([](const QVariant &v) { return v.isValid() ? QVariant(QString::number(v.toInt())) : QVariant(); },
                    [](const QVariant &v) { return QVariant(v.toString().trimmed().toInt()); });
}

} // namespace

AlarmParamConfigWidget::AlarmParamConfigWidget(QWidget *parent) : DevieConfigItemWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlarmParamConfigWidget"));
    resize(666, 503);
    auto *row = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    auto *times = new QGridLayout;
    times->setContentsMargins(0, 0, 100, 0);
    int r = 0;
    for (const alarmhost::TimeBound &b : alarmhost::timeBounds()) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(kTimeLabels[r].label));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(b.editName));
        edit->setMinimumHeight(30);
        edit->setMaxLength(4);
        times->addWidget(label, r, 0);
        times->addWidget(edit, r, 1);
        ++r;
    }
    column->addLayout(times);
    auto *checks = new QGridLayout;
    int i = 0;
    for (const LabelText &s : kSwitches) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(s.label));
        checks->addWidget(box, i < 3 ? 0 : 1, i < 3 ? i : i - 3);
        ++i;
    }
    column->addLayout(checks);
    column->addStretch(1);
    row->addLayout(column, 1);
    row->addStretch(3);
    initForm();
}

AlarmParamConfigWidget::~AlarmParamConfigWidget() = default;

void AlarmParamConfigWidget::initForm()
{
    std::vector<FieldRow> rows;
    for (const alarmhost::TimeBound &b : alarmhost::timeBounds())
        rows.push_back(FieldRow(b.editName, b.field, FieldKind::LineEdit, decimalText()));
    for (size_t i = 0; i < 7; ++i)
        rows.push_back(FieldRow(kSwitches[i].label, kSwitchFields[i], FieldKind::CheckBox));
    m_binding = new FieldBinding(this, rows);
    retranslateUi();
    clearForm();
}

void AlarmParamConfigWidget::retranslateUi()
{
    for (const LabelText &t : kTimeLabels) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(t.label)))
            l->setText(AppLanguageTr::translate(t.key));
    }
    for (const LabelText &t : kSwitches) {
        if (auto *b = findChild<QCheckBox *>(QString::fromLatin1(t.label)))
            b->setText(AppLanguageTr::translate(t.key));
    }
}

void AlarmParamConfigWidget::clearForm()
{
    m_loaded = false;
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QCheckBox *b : findChildren<QCheckBox *>())
        b->setChecked(false);
    setEnabled(false);
}

void AlarmParamConfigWidget::queryConfig()
{
    clearForm();
    m_queried = deviceInfo();
    TelvarGetFSAlarmParamsRequestMessage request;
    request.setDeviceInfo(m_queried);
    sendAsyncRequest(request);
}

void AlarmParamConfigWidget::applyResponse(TelvarResponseMessage *response)
{
    if (response->getClassName() != "TelvarGetFSAlarmParamsResponseMessage")
        return;
    m_binding->load(static_cast<TelvarGetFSAlarmParamsResponseMessage *>(response)->get_alarmParams());
    for (QLineEdit *e : findChildren<QLineEdit *>())
        verifyLineEditText(e); // clears a mark left from another host
    m_loadedFor = m_queried;
    m_loaded = true;
    setEnabled(true);
    Q_EMIT hideOrShowApplyButton(true);
}

void AlarmParamConfigWidget::queryFailed()
{
    clearForm();
}

bool AlarmParamConfigWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const alarmhost::TimeBound *bound = edit ? alarmhost::timeBound(edit->objectName()) : nullptr;
    if (!bound)
        return true;
    const QString text = edit->text();
    if (text.isEmpty()) {
        errorText = AppLanguageTr::translate("TK_NameEmpty");
        return false;
    }
    if (APPTextValidator::isStringWithSpecialChar(text, errorText))
        return false;
    return APPTextValidator::isNumberInRand(0, bound->max, text, errorText);
}

void AlarmParamConfigWidget::applyConfig()
{
    if (!m_loaded || m_writing)
        return;
    // Every entry is checked before anything is sent; the first refusal
    // names its field and the form keeps what the operator typed.
    for (const alarmhost::TimeBound &b : alarmhost::timeBounds()) {
        auto *edit = findChild<QLineEdit *>(QString::fromLatin1(b.editName));
        if (edit && !verifyLineEditText(edit)) {
            edit->setFocus();
            Q_EMIT applied(false);
            return;
        }
    }
    FSAlarmParams params;
    m_binding->store(params);
    TelvarSetFSAlarmParamsRequestMessage request;
    request.setDeviceInfo(m_loadedFor);
    request.set_alarmParams(params);
    m_writing = true;
    ClientRequest::send<TelvarSetFSAlarmParamsResponseMessage>(
            request, this,
            [this, params](TelvarSetFSAlarmParamsResponseMessage &) {
                m_writing = false;
                m_binding->load(params);
                alarmhost::logWrite(LogKind::SetAlarmHostParams, m_loadedFor);
                setTips(AppLanguageTr::translate("TK_SaveSuccess"), 1);
                Q_EMIT applied(true);
            },
            [this](const ClientRequestError &error) {
                m_writing = false;
                setTips(AppLanguageTr::translate("TK_SaveFailed") + error.text(), 2);
                Q_EMIT applied(false);
            });
}
