#include "alarm/process/addovertmpreason.h"

#include "ui_addovertmpreason.h"

#include "common/closeondeactivate.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "alarm/alarmlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntabswidget.h"
#include "message/aimessages.h"
#include "message/alarmmessages.h"
#include "message/alarmerrors.h"

#include <QtCore/QDebug>

AddOverTmpReason::AddOverTmpReason(QWidget *parent) : ZNDialog(parent), ui(new Ui::AddOverTmpReason)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    setWindowModality(Qt::NonModal);
    installEventFilter(this);
    initForm();
}

AddOverTmpReason::~AddOverTmpReason()
{
    delete ui;
}

void AddOverTmpReason::initForm()
{
    m_flowView = new ZNFlowView(this, QMargins(1, 5, 1, 5), 5, 5, 5);
    m_flowView->setObjectName(QStringLiteral("flowViewReasons"));
    ui->verticalLayout->addWidget(m_flowView);
    m_loading = new ZNLoaddingWidget(this);
}

void AddOverTmpReason::doAfterWidgetShow()
{
    setFocus();
    getOverTmpReasonType();
}

void AddOverTmpReason::getOverTmpReasonType()
{
    qDebug() << "AddOverTmpReason::getOverTmpReasonType()";
    // A newer read (after a change, or shown again) replaces the one still asked.
    ClientRequest::cancel(m_readTicket);
    // Shown only for an answer that takes a while: a quick one paints nothing.
    m_loading->start(300);
    m_readTicket = ClientRequest::send<TelvarGetOverTemperatureReasonResponseMessage>(
            TelvarGetOverTemperatureReasonRequestMessage(), this,
            [this](TelvarGetOverTemperatureReasonResponseMessage &answer) {
                m_readTicket = 0;
                m_loading->stop();
                m_reasons = answer.get_reasons();
                loadType();
            },
            [this](const ClientRequestError &error) {
                m_readTicket = 0;
                m_loading->stop();
                qDebug() << "getOverTmpReasonType fail " << error.text();
                m_reasons.clear();
                loadType();
                setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3);
            });
}

void AddOverTmpReason::loadType()
{
    qDebug() << "AddOverTmpReason::loadType ";
    for (QObject *tab : qAsConst(m_reasonTabs)) {
        tab->disconnect();
        tab->deleteLater();
    }
    m_reasonTabs.clear();
    m_flowView->removeAll();
    for (const TelvarOverTemperatureReason &r : m_reasons) {
        auto *tab = new ZNTabsWidget(this, 1);
        tab->setTabsInfo(AppTranslationHelper::getStringAfterTranslation(r.get_reason_type_name()), r.get_id());
        connect(tab, &ZNTabsWidget::deleteTab, this, &AddOverTmpReason::slotDeleteType);
        m_flowView->addWidget(tab);
        m_reasonTabs.append(tab);
    }
    auto *entry = new ZNTabsWidget(this, 2);
    connect(entry, &ZNTabsWidget::addTab, this, &AddOverTmpReason::slotAddType);
    m_flowView->addWidget(entry);
    m_reasonTabs.append(entry);
}

void AddOverTmpReason::slotAddType(QString name)
{
    // One change at a time: a tag added or deleted while another is asked is ignored.
    if (m_changePending)
        return;
    TelvarAddOverTemperatureReasonRequestMessage request;
    request.setReasonTypeName(name.toStdString());
    m_changePending = true;
    ClientRequest::send<TelvarAddOverTemperatureReasonResponseMessage>(
            request, this,
            [this, name](TelvarAddOverTemperatureReasonResponseMessage &answer) {
                m_changePending = false;
                TelvarOverTemperatureReason reason;
                reason.id = answer.get_id();
                reason.reason_type_name = name.toStdString();
                DAXClientAIAlarmManager::instance()->addOverTmpReasonTypeToCache(reason);
                getOverTmpReasonType();
            },
            [this, name](const ClientRequestError &error) {
                m_changePending = false;
                qDebug() << "slotAddType fail " << name << error.text();
                setTips(AppLanguageTr::translate("TK_AddFailed"), 3);
            });
}

void AddOverTmpReason::slotDeleteType(int id)
{
    if (m_changePending)
        return;
    TelvarDeleteOverTemperatureReasonRequestMessage request;
    request.setId(id);
    m_changePending = true;
    ClientRequest::send<TelvarDeleteOverTemperatureReasonResponseMessage>(
            request, this,
            [this, id](TelvarDeleteOverTemperatureReasonResponseMessage &answer) {
                m_changePending = false;
                const QString logText = AppLanguageTr::translate("TK_DeleteOverTempReason") + QStringLiteral(": ")
                                        + AppTranslationHelper::getStringAfterTranslation(answer.get_reason_type_name());
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteOverTempReason, logText, QString());
                DAXClientAIAlarmManager::instance()->deleteOverTmpReasonTypeFromCahce(id);
                getOverTmpReasonType();
            },
            [this, id](const ClientRequestError &error) {
                m_changePending = false;
                qDebug() << "slotDeleteType fail " << id << error.text();
                // "In use" only when it is so: a refused right says why itself.
                if (error.code() == TelvarError::OverTempReasonInUse)
                    setTips(AppLanguageTr::translate("TK_OverReasonTypeUsing"), 3);
                else
                    setTips(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 3);
            });
}

void AddOverTmpReason::on_pushButtonClose_clicked()
{
    close();
}

bool AddOverTmpReason::eventFilter(QObject *watched, QEvent *event)
{
    return watched == this && CloseOnDeactivate::handle(this, event);
}
