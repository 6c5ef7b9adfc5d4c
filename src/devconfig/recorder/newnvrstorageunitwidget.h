#pragma once

// One disk's tile in the disk view: status icon, name, used-space bar and
// capacity.

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;
class ST_MSGDiskReport;

class NewNvrStorageUnitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewNvrStorageUnitWidget(QWidget *parent = nullptr);

    void setDiskReport(const ST_MSGDiskReport &disk);

private:
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QProgressBar *m_used = nullptr;
    QLabel *m_total = nullptr;
};
