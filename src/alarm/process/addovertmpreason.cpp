#include "alarm/process/addovertmpreason.h"

#include "ui_addovertmpreason.h"

#include "clientlib/core/logkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntabswidget.h"
#include "message/aimessages.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"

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
}

void AddOverTmpReason::doAfterWidgetShow()
{
    setFocus();
    ZNLoaddingWidget loading(this);
    loading.start(0);
    getOverTmpReasonType();
    loading.stop();
}

void AddOverTmpReason::getOverTmpReasonType()
{
    qDebug() << "AddOverTmpReason::getOverTmpReasonType()";
    m_reasons.clear();
    TelvarGetOverTemperatureReasonRequestMessage request;
    TelvarGetOverTemperatureReasonResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (ai->getOverTempReason(request, response))
        m_reasons = response.get_reasons();
    else
        qDebug() << "getOverTmpReasonType fail " << ai->getLastErrorString();
    loadType();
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
    TelvarAddOverTemperatureReasonRequestMessage request;
    request.setReasonTypeName(name.toStdString());
    TelvarAddOverTemperatureReasonResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->addOverTempReason(request, response)) {
        qDebug() << "slotAddType fail " << name << ai->getLastErrorString();
        setTips(AppLanguageTr::translate("TK_AddFailed"), 3);
        return;
    }
    TelvarOverTemperatureReason reason;
    reason.id = response.get_id();
    reason.reason_type_name = name.toStdString();
    DaxClient::instance()->addOverTmpReasonTypeToCache(reason);
    getOverTmpReasonType();
}

void AddOverTmpReason::slotDeleteType(int id)
{
    TelvarDeleteOverTemperatureReasonRequestMessage request;
    request.setId(id);
    TelvarDeleteOverTemperatureReasonResponseMessage response;
    QString logText;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->deleteOverTempReason(request, response, logText)) {
        qDebug() << "slotDeleteType fail " << id << ai->getLastErrorString();
        // "In use" only when it is so: a refused right says why itself.
        if (ai->getLastErrorCode() == TelvarError::OverTempReasonInUse)
            setTips(AppLanguageTr::translate("TK_OverReasonTypeUsing"), 3);
        else
            setTips(AppLanguageTr::translate("TK_DeleteFailed") + ai->getLastErrorString(), 3);
        return;
    }
    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteOverTempReason, logText, QString());
    DaxClient::instance()->deleteOverTmpReasonTypeFromCahce(id);
    getOverTmpReasonType();
}

void AddOverTmpReason::on_pushButtonClose_clicked()
{
    close();
}

bool AddOverTmpReason::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowDeactivate) {
            close();
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            return true;
    }
    return false;
}
