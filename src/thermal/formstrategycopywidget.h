#pragma once

// Copies one thermal snapshot policy to other thermal channels of the user:
// each ticked channel's stored policy is changed, or one is added.

#include "clientlib/widgets/zndialog.h"

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class ZNCheckboxComboBox;
class ST_MSGThermalStrategyParamsInfo;

class FormStrategyCopyWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormStrategyCopyWidget(QWidget *parent = nullptr);
    ~FormStrategyCopyWidget() override;

    // Offers every thermal channel of the user but the source, none ticked,
    // and keeps the policy to write.
    void showCopyDialog(int sourceChannelId, const ST_MSGThermalStrategyParamsInfo &policy);
    void showWithPolicy(int sourceChannelId, const ST_MSGThermalStrategyParamsInfo &policy)
    {
        showCopyDialog(sourceChannelId, policy);
    }
    const ST_MSGThermalStrategyParamsInfo &policy() const;

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    // After an OK's writes: how many channels took the policy and how many refused.
    void copyFinished(int written, int failed);

private Q_SLOTS:
    void slot_ok();
    void slot_cancel();

private:
    void finish();

    struct Private;
    std::unique_ptr<Private> d;
    QLabel *m_labelDev = nullptr;
    ZNCheckboxComboBox *m_targets = nullptr;
    QListWidget *m_errors = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
