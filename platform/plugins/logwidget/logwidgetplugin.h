#pragma once

#include "plugins/pageplugininterface.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class LogWidget;

// The plug-in object of the log library: each init() makes a new log page and
// names it by a number (1, 2, ...) that getWidget() turns into the page. The
// pages have no parent; whoever shows one owns it. Pages released meanwhile
// are forgotten.
class LogWidgetPlugin : public QObject, public PagePlugin
{
    Q_OBJECT
public:
    explicit LogWidgetPlugin(QObject *parent = nullptr);
    ~LogWidgetPlugin() override;

    int init(QWidget *parent) override;
    BaseWidget *getWidget(const int &pageNumber) override;

private:
    int m_lastNumber = 0;
    QMap<int, QPointer<LogWidget>> m_pages;
};
