#pragma once

// The alarm host's parameters: five times and seven switches, one binding
// table over FSAlarmParams. Apply checks the five entries first and writes
// only to the host whose answer filled the form.

#include "devconfig/kit/devieconfigitemwidget.h"

class FieldBinding;
class QLineEdit;

class AlarmParamConfigWidget : public DevieConfigItemWidget
{
    Q_OBJECT
public:
    explicit AlarmParamConfigWidget(QWidget *parent = nullptr);
    ~AlarmParamConfigWidget() override;

    void retranslateUi() override;
    void initForm() override;
    void queryConfig() override;
    void applyConfig() override;
    void applyResponse(TelvarResponseMessage *response) override;
    void queryFailed() override;

    // Whether the form holds an answer that Apply may write back.
    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void hideOrShowApplyButton(bool enable);
    // A write ended: true when the host took it.
    void applied(bool ok);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void clearForm();

    FieldBinding *m_binding = nullptr;
    ST_MsgChannelUidInfo m_queried;
    ST_MsgChannelUidInfo m_loadedFor;
    bool m_loaded = false;
    bool m_writing = false;
};
