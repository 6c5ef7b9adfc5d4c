#pragma once

// The pages a plug-in object made, by the numbers its init() gave them
// (1, 2, ...). The pages have no parent; whoever shows one owns it, and a
// page released meanwhile is forgotten.

#include <QtCore/QMap>
#include <QtCore/QPointer>

template<class Page>
class PluginPageList
{
public:
    int add(Page *page)
    {
        for (auto it = m_pages.begin(); it != m_pages.end();) {
            if (it.value().isNull())
                it = m_pages.erase(it);
            else
                ++it;
        }
        m_pages.insert(++m_lastNumber, page);
        return m_lastNumber;
    }
    // Null for a number never given or a page gone since.
    Page *page(int number) const { return m_pages.value(number); }

private:
    int m_lastNumber = 0;
    QMap<int, QPointer<Page>> m_pages;
};
