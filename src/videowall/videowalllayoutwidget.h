#pragma once

// The wall's size (rows and columns, 1 to 16 each) and which decoder outlet
// feeds each screen: the device column lists the decoders with their
// outlets, which are dragged onto the screen grid; an outlet's menu opens its
// output settings once they were read. Every request is answered later, the
// dialog covered meanwhile.

#include "clientlib/widgets/zndialog.h"
#include "dm/videowallrecords.h"

class DecoderOutputSettingsDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class ScreenWidget;
class ZNLoaddingWidget;
class ZNToolBox;

class VideoWallLayoutWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit VideoWallLayoutWidget(QWidget *parent = nullptr);

    void retranslateUi() override;
    void doAfterWidgetShow() override {}
    void initForm() override;
    void shortcutClose() override;

    void setTvwallInfo(TelvarTvwallInfo wall);
    ScreenWidget *screenWidget() const { return m_screen; }
    ZNToolBox *toolBox() const { return m_toolBox; }
    DecoderOutputSettingsDialog *outputSettingsDialog() const { return m_outputSettingsDialog; }
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    void sig_VideoWallSizeChanged(int row, int column);

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonCancelAssociated_clicked();
    void on_pushButtonCancelAllAssociated_clicked();
    void slot_decoderConfigTriggered(int channelId);
    void slot_cancelAssociatedPushButtonStateChanged(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBusy(bool busy);

    QLabel *m_title = nullptr;
    QLabel *m_wallSize = nullptr;
    QLabel *m_decoderLabel = nullptr;
    QLabel *m_screenLabel = nullptr;
    QLineEdit *m_rowEdit = nullptr;
    QLineEdit *m_colEdit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancelOne = nullptr;
    QPushButton *m_cancelAll = nullptr;
    ZNToolBox *m_toolBox = nullptr;
    ScreenWidget *m_screen = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    DecoderOutputSettingsDialog *m_outputSettingsDialog = nullptr;
    // Hidden for the outlet's settings, to come back when they close.
    bool m_steppedAside = false;
    int m_wallRow = 2;
    int m_wallCol = 2;
    TelvarTvwallInfo m_tvwallInfo;
    bool m_busy = false;
    bool m_gridLoaded = false;
};
