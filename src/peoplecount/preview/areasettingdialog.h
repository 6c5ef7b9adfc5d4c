#pragma once

// The preview's display-mode dialog: preview (0), management (1, only with
// the statistics page's right) and light (2), kept as "info/mode" in
// "data.ini" of the configuration directory.

#include "clientlib/widgets/zndialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class AreaSettingDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit AreaSettingDialog(QWidget *parent = nullptr);

    // The stored mode as written; 0 without a file, a key or a number.
    int getDisplayMode() const;
    static QString settingsPath();
    void showDisplayModeDialog();
    // Writes the mode (atomically: a full file or the old one).
    bool saveDisplayMode(int mode);
    void retranslateUi() override;

Q_SIGNALS:
    void modeChanged(int mode);

private:
    void confirm();

    QLabel *m_title = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_modeCaption = nullptr;
    QComboBox *m_modes = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
