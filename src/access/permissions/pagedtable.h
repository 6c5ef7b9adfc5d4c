#pragma once

// A table with its paging bar as the permission pages use them: a page
// asked drops the answer of any page asked before it, a shown page gives the
// bar its figures and keeps exactly one connection to the loader.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QObject>

#include <functional>

class QVBoxLayout;
class QWidget;
class ZNPageToolView;
class ZNTableView;

class PagedTable : public QObject
{
    Q_OBJECT
public:
    using Loader = std::function<void(int pageNum, int pageSize)>;

    // Adds the table and its bar (named tableName and barName) to layout.
    PagedTable(QWidget *owner, QVBoxLayout *layout, const char *tableName, const char *barName, Loader loader);

    ZNTableView *table() const { return m_table; }
    ZNPageToolView *bar() const { return m_bar; }

    // Clamped as the pages take them: from 1, at least 10 rows.
    static int clampPage(int pageNum) { return pageNum < 1 ? 1 : pageNum; }
    static int clampSize(int pageSize) { return pageSize < 10 ? 10 : pageSize; }

    // Before a request: its number; at its answer, whether it is still the latest.
    int ask() { return ++m_asked; }
    bool isLatest(int asked) const { return asked == m_asked; }
    void show(const QVector<ZNTableRow> &rows, int pageCount, int pageNum, int pageSize, int total);
    // The page shown (from 1) and its size.
    int currentPage() const;
    int currentSize() const;

Q_SIGNALS:
    // A page's answer was shown (0) or refused (its code).
    void pageLoaded(int code);

private:
    void connectBar();

    ZNTableView *m_table;
    ZNPageToolView *m_bar;
    Loader m_loader;
    int m_asked = 0;
};
