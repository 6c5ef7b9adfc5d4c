#pragma once

// The calendar plug-in ("CalendarWidgetPlugin" in the program's plug-in
// folder, PluginManage::getSpecifiedPlugin): pop-ups in which the operator
// picks a time range. A pop-up's QObject emits
// signalDataTimeChanged(QDateTime, QDateTime) when the operator confirms a
// range. Operations by slot: 1 create, 2 the pop-up's object, 3 show, 4
// preset, 5 texts, 6 destroy.

#include <QtCore/QDateTime>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtCore/QtPlugin>

class QObject;
class QWidget;

class CalendarWidgetInterface
{
public:
    virtual ~CalendarWidgetInterface() = default;

    // A pop-up for parent (destroyed with it at the latest): its id, above 0.
    virtual int createCalendarWidget(QWidget *parent) = 0;
    // Null for an unknown id.
    virtual QObject *calendarWidget(int id) = 0;
    // Shows it with its top left at the global point, kept on the screen.
    virtual void showCalendarWidget(int id, const QPoint &globalPos) = 0;
    virtual void setCalendarRange(int id, const QDateTime &start, const QDateTime &end) = 0;
    // The texts it shows, translated by the host: start, end, OK, cancel.
    virtual void setCalendarTexts(int id, const QStringList &texts) = 0;
    // False for an unknown id.
    virtual bool destroyCalendarWidget(int id) = 0;
};

#define CalendarWidgetInterface_iid "org.qt-project.ostrel.Plugin.CalendarWidgetInterface"
Q_DECLARE_INTERFACE(CalendarWidgetInterface, CalendarWidgetInterface_iid)
