/*
 * Makes log pages and finds them again by number, dropping entries of deleted pages at each
 * init().
 */
#include "plugins/logwidget/logwidgetplugin.h"

#include "plugins/logwidget/logwidget.h"

LogWidgetPlugin::LogWidgetPlugin(QObject *parent) : QObject(parent) {}

LogWidgetPlugin::~LogWidgetPlugin() = default;

int LogWidgetPlugin::init(QWidget *parent)
{
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it.value().isNull())
            it = m_pages.erase(it);
        else
            ++it;
    }
    auto *page = new LogWidget(parent);
    // The number only counts up, so a deleted page's number is not reused.
    m_pages.insert(++m_lastNumber, page);
    return m_lastNumber;
}

BaseWidget *LogWidgetPlugin::getWidget(const int &pageNumber)
{
    return m_pages.value(pageNumber);
}
