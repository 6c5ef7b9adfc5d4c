#pragma once

#include "plugins/calendarwidgetinterface.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class CalendarPopup;

class CalendarWidgetPlugin : public QObject, public CalendarWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalendarWidgetInterface_iid)
    Q_INTERFACES(CalendarWidgetInterface)
public:
    int createCalendarWidget(QWidget *parent) override;
    QObject *calendarWidget(int id) override;
    void showCalendarWidget(int id, const QPoint &globalPos) override;
    void setCalendarRange(int id, const QDateTime &start, const QDateTime &end) override;
    void setCalendarTexts(int id, const QStringList &texts) override;
    bool destroyCalendarWidget(int id) override;

private:
    CalendarPopup *popup(int id) const;

    int m_nextId = 0;
    QMap<int, QPointer<CalendarPopup>> m_popups;
};
