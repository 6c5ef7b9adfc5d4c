#pragma once

// The saved entries of one person's health archive, newest first: a header
// with the person and a table of the entries. Reads each time it opens.

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QPushButton;
class ZNTableView;

class HealthHistoryWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit HealthHistoryWidget(QWidget *parent = nullptr);
    void showHistory(int personId);
    void loadHistory(int personId);
    void clearHistory();
    ZNTableView *table() const { return m_table; }
    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void historyLoaded(bool ok);

private:
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_captions[5] = {};
    QLabel *m_values[5] = {};
    ZNTableView *m_table = nullptr;
    int m_generation = 0;
};
