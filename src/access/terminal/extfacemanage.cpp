#include "access/terminal/extfacemanage.h"

#include "access/terminal/facemanage.h"
#include "access/terminal/historicalrecord.h"
#include "access/terminal/realtimeevent.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

ExtFaceManage::ExtFaceManage(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ExtFaceManage"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_persons = new FaceManage;
    m_events = new RealTimeEvent;
    m_history = new HistoricalRecord;
    m_tabs->addTab(m_persons, QString());
    m_tabs->addTab(m_events, QString());
    m_tabs->addTab(m_history, QString());
    layout->addWidget(m_tabs);
    m_tabs->setCurrentIndex(0);
    retranslateUi();
}

void ExtFaceManage::retranslateUi()
{
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_Personnel"));
    m_tabs->setTabText(1, AppLanguageTr::translate("TK_Event"));
    m_tabs->setTabText(2, AppLanguageTr::translate("TK_History"));
}
