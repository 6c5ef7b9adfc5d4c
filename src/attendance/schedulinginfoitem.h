#pragma once

// A row of the person schedule dialog's lists: a name over a date range, an
// optional delete button and separator line, the name marked "*" while the
// row's schedule is not saved. It holds no schedule and sends nothing; its
// delete button hands back the list item it sits in.

#include "clientlib/widgets/basewidget.h"

class QFrame;
class QLabel;
class QListWidgetItem;
class QPushButton;

class SchedulingInfoItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit SchedulingInfoItem(QWidget *parent = nullptr);
    ~SchedulingInfoItem() override;

    void initForm() override;

    void setNameText(const QString &text);
    QString nameText() const;
    void setTimeText(const QString &text);
    QString timeText() const;
    void setDeleteButtonVisible(bool visible);
    void setLineVisible(bool visible);
    void setListWidgetItem(QListWidgetItem *item) { m_item = item; }
    QPushButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void sendDelete(QListWidgetItem *item);

public Q_SLOTS:
    // Marks the name with one trailing "*" (true) or takes every "*" away.
    void slot_editItemStatus(bool p_bStatus);
    void on_deletePushButton_clicked();

private:
    QLabel *m_name = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_delete = nullptr;
    QFrame *m_line = nullptr;
    QListWidgetItem *m_item = nullptr;
};
