#pragma once

// The filter button's dialog and chips of a list tab: the button shows and
// hides the filter under itself; an applied filter shows a chip for the
// device name ("DevName") and one for the organisations ("Group") beside
// the button, and removing a chip hands the filter without that condition
// back to the dialog, which applies it again.

#include "access/accesscontrolfilterdlg.h"

#include <QtCore/QObject>
#include <QtCore/QVector>

class FilterTipsLab;
class QPushButton;
class SearchFilterChips;

class FilterChips : public QObject
{
    Q_OBJECT
public:
    FilterChips(QWidget *host, QPushButton *filterButton);

    AccessControlFilterDlg *dialog() const { return m_dialog; }
    const AccessControlFilterParam &filter() const { return m_filter; }
    QVector<FilterTipsLab *> chips() const;

    // The organisations' ids of the filter, in order.
    std::vector<int> orgIds() const;

Q_SIGNALS:
    // The filter changed; the list loads with it from its next page.
    void filterApplied();

private:
    void toggleDialog();
    void apply(const AccessControlFilterParam &param);
    void onChipRemoved(const QString &key);

    QWidget *m_host;
    QPushButton *m_button;
    AccessControlFilterDlg *m_dialog;
    AccessControlFilterParam m_filter;
    SearchFilterChips *m_chips;
};
