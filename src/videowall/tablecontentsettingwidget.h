#pragma once

// Changes the tour interval (mode 0) or the stream every source is pulled
// with (mode 1) of the selected sub-window, sends the change itself and
// tells the page the sub-window's new data once the server took it. An
// interval that is not a whole number of seconds, at least 1, is refused in
// the dialog and nothing is sent.

#include "clientlib/widgets/zndialog.h"
#include "videowall/videowalldata.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TableContentSettingWidget : public ZNDialog
{
    Q_OBJECT
public:
    enum Mode { IntervalMode = 0, StreamMode = 1 };

    explicit TableContentSettingWidget(QWidget *parent = nullptr);

    void retranslateUi() override;

    void setMode(int mode);
    int mode() const { return m_mode; }
    void setInterval(int seconds);
    // Selects the stream whose code it is; another number keeps the selection.
    void setStream(int streamType);
    void setSubWindowData(const VideoWallSubWindowData &data) { m_data = data; }
    const VideoWallSubWindowData &subWindowData() const { return m_data; }

Q_SIGNALS:
    void sig_StreamPolicyChanged(VideoWallSubWindowData data);

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancle_clicked();

private:
    QWidget *m_intervalRow = nullptr;
    QWidget *m_streamRow = nullptr;
    QLabel *m_intervalLabel = nullptr;
    QLabel *m_streamLabel = nullptr;
    QLineEdit *m_interval = nullptr;
    QComboBox *m_stream = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    VideoWallSubWindowData m_data;
    int m_mode = IntervalMode;
};
