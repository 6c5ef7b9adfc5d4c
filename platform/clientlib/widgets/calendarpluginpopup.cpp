#include "clientlib/widgets/calendarpluginpopup.h"

#include "clientlib/core/pluginmanage.h"
#include "plugins/calendarwidgetinterface.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>
#include <QtWidgets/QWidget>

CalendarPluginPopup::CalendarPluginPopup(QWidget *page, Confirmed confirmed)
    : QObject(page), m_confirmed(std::move(confirmed))
{
    setObjectName(QStringLiteral("calendarPluginPopup"));
    if (QObject *root = PluginManage::instance()->getSpecifiedPlugin(QStringLiteral("CalendarWidgetPlugin")))
        m_plugin = qobject_cast<CalendarWidgetInterface *>(root);
    if (!m_plugin)
        return;
    m_id = m_plugin->createCalendarWidget(page);
    m_popup = m_id > 0 ? m_plugin->calendarWidget(m_id) : nullptr;
    if (!m_popup) {
        m_id = 0;
        return;
    }
    const QMetaObject *popupMeta = m_popup->metaObject();
    const int signal = popupMeta->indexOfSignal("signalDataTimeChanged(QDateTime,QDateTime)");
    const int slot = staticMetaObject.indexOfSlot("onConfirmed(QDateTime,QDateTime)");
    if (signal < 0 || !connect(m_popup, popupMeta->method(signal), this, staticMetaObject.method(slot)))
        qWarning() << "CalendarPluginPopup: the pop-up" << popupMeta->className() << "tells no range";
}

CalendarPluginPopup::~CalendarPluginPopup()
{
    if (m_id > 0 && m_popup && !m_plugin->destroyCalendarWidget(m_id))
        qWarning() << "destoryCalendarWidget failed, WidgetId = " << m_id;
}

QWidget *CalendarPluginPopup::popup() const
{
    return qobject_cast<QWidget *>(m_popup.data());
}

void CalendarPluginPopup::setTexts(const QStringList &texts)
{
    if (isAvailable())
        m_plugin->setCalendarTexts(m_id, texts);
}

void CalendarPluginPopup::setRange(const QDateTime &start, const QDateTime &end)
{
    if (isAvailable())
        m_plugin->setCalendarRange(m_id, start, end);
}

void CalendarPluginPopup::show(const QPoint &globalPos)
{
    if (isAvailable())
        m_plugin->showCalendarWidget(m_id, globalPos);
}

void CalendarPluginPopup::onConfirmed(const QDateTime &start, const QDateTime &end)
{
    if (m_confirmed)
        m_confirmed(start, end);
}
