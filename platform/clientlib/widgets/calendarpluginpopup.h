#pragma once

// A page's range pop-up from the calendar plug-in ("CalendarWidgetPlugin",
// PluginManage::getSpecifiedPlugin): the plug-in found, the pop-up made for
// the page and destroyed with this object (a child of the page), and the
// range the operator confirms handed to a callback. Without the plug-in, or
// when it makes no pop-up, isAvailable() is false and the calls do nothing.
// GUI thread only.

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class CalendarWidgetInterface;
class QPoint;
class QWidget;

class CalendarPluginPopup : public QObject
{
    Q_OBJECT
public:
    using Confirmed = std::function<void(const QDateTime &start, const QDateTime &end)>;

    CalendarPluginPopup(QWidget *page, Confirmed confirmed);
    ~CalendarPluginPopup() override;

    bool isAvailable() const { return m_id > 0; }
    // The pop-up itself; null without one.
    QWidget *popup() const;
    // Start, end, OK and cancel, as the page translates them.
    void setTexts(const QStringList &texts);
    void setRange(const QDateTime &start, const QDateTime &end);
    // Top left at the global point, kept on the screen.
    void show(const QPoint &globalPos);

private Q_SLOTS:
    // The pop-up's signalDataTimeChanged, connected by its signature: the
    // pop-up's class lives in the plug-in.
    void onConfirmed(const QDateTime &start, const QDateTime &end);

private:
    CalendarWidgetInterface *m_plugin = nullptr;
    int m_id = 0;
    QPointer<QObject> m_popup;
    Confirmed m_confirmed;
};
