#pragma once

// The access controller's system tab: its clock, what it holds (cards and
// records), the card readers' data check, and its initialisation, which the
// operator confirms and the device page carries out (resetDevice).

#include "access/controllertab.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ZNMessageDialog;

class AccessControlSystemParamWidget : public ControllerTab
{
    Q_OBJECT
public:
    explicit AccessControlSystemParamWidget(QWidget *parent = nullptr);

    void queryParam(const TelvarDevice *device) override;
    void applyParam(int deviceId) override;
    void initForm() override;
    void retranslateUi() override;
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

Q_SIGNALS:
    // The operator confirmed the initialisation.
    void resetDevice();

private:
    void readClock(const TelvarDevice &device, int serial);
    // The figures with the unit of the language shown.
    void showFigures();

    QLineEdit *m_time = nullptr;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_used = nullptr;
    QLineEdit *m_records = nullptr;
    QLineEdit *m_notRecords = nullptr;
    QComboBox *m_verify = nullptr;
    QPushButton *m_init = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    QVector<QPair<QWidget *, const char *>> m_captions;
    // The loaded check, sent back when the list has no item for it.
    int m_loadedVerify = -1;
    // What the controller holds, as last read; none until then.
    ST_MSGACStorageParam m_figures;
    bool m_hasFigures = false;
};
