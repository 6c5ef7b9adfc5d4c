#pragma once

// One cell of the thumbnail grid: its picture window, the start time of its
// slice written under it and a button that returns to normal playback at
// that time. "pending" means the cell still waits for its picture.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDateTime>

class GridPixmapLabel;
class QLabel;
class QPushButton;

class FormGridUnit : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormGridUnit(QWidget *parent = nullptr);
    ~FormGridUnit() override;

    void initForm() override;

    void setStartTime(const QDateTime &start) { m_start = start; }
    QDateTime startTime() const { return m_start; }
    void setEndTime(const QDateTime &end) { m_end = end; }
    QDateTime endTime() const { return m_end; }
    void setTimeText(const QString &text);
    QString timeText() const;
    void setPending(bool pending) { m_pending = pending; }
    bool isPending() const { return m_pending; }
    void setWinId(int id);
    int winId() const;
    // Only a real channel id (> 0) is handed to the window.
    void setChannelId(int channelId);
    void setSelected(bool selected);
    GridPixmapLabel *pictureWindow() const { return m_picture; }
    QPushButton *locateButton() const { return m_locate; }

Q_SIGNALS:
    void doubleClickItem(const int &winId);
    void selectItem(const int &winId);
    void locate(const int &winId);
    void connectSuccess();

public Q_SLOTS:
    void slot_doubleClickItem();
    void slot_selectItem();
    void slot_locate();

private:
    GridPixmapLabel *m_picture = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_locate = nullptr;
    bool m_pending = false;
    QDateTime m_start;
    QDateTime m_end;
};
