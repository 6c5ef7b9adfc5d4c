#pragma once

// One decoder outlet's output setting: its video format (kind 701) or its
// resolution from the decoder's list (kind 703). OK sends the current
// choice, the dialog covered until the answer; it is off while nothing is
// chosen, so no value is sent that the outlet did not offer.

#include "clientlib/widgets/zndialog.h"
#include "dm/videowallrecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TelvarChannel;
class ZNLoaddingWidget;

class DecoderOutputSettingsDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DecoderOutputSettingsDialog(QWidget *parent = nullptr);

    void retranslateUi() override;
    void initForm() override;
    void shortcutEnter() override;

    // The outlet (kept by id: the client's cache owns it).
    void setChannel(const TelvarChannel *channel);
    void setOutputParam(const ST_MSGDecoderDisplayOutVideoParam &param);

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonCopyTo_clicked() {}

private:
    void updateOk();

    QLabel *m_title = nullptr;
    QLabel *m_outletLabel = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_resolutionLabel = nullptr;
    QLineEdit *m_outletName = nullptr;
    QCheckBox *m_lcd = nullptr;
    QComboBox *m_resolution = nullptr;
    QPushButton *m_copyTo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    int m_channelId = telvar::kUnsetInt;
    ST_MSGDecoderDisplayOutVideoParam m_outputParam;
    bool m_busy = false;
};
