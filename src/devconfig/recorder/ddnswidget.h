#pragma once

// The DDNS form ("ddnswidget") of the recorder page and of the channel tab
// host's DDNS tab: whether DDNS is used, the provider, the network card,
// host name, account and password, and a Test button. It sends nothing
// itself; the host loads it (clearParam, setDDNSProviderList,
// setDDNSParam), saves and tests.
//
// The device never answers its DDNS password: the form loads it empty,
// with a hint that the stored one is kept, and an empty password passes
// while the loaded provider is chosen (the device keeps its own). A typed
// password must have the devices' password form and 1 to 32 characters.
//
// The reference values are the record last loaded or accepted by the
// device; isParamChanged compares the form with them (the network card
// aside, and the provider only when the reference one is listed).

#include "shell/pageapi/devconfigtabs.h"

#include <vector>

class FieldBinding;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ddnsWidget : public DevConfigDdnsPage
{
    Q_OBJECT
public:
    explicit ddnsWidget(QWidget *parent = nullptr);
    ~ddnsWidget() override;

    void clearParam() override;
    bool isDDNSEnabled() const override;
    bool verifyParam() const override;
    void getDDNSParam(TelvarDDNSParam &out) const override;
    void setOriginalParam(const TelvarDDNSParam &param) override;
    bool isParamChanged() const override;
    void restoreParam() override;
    void setDDNSParam(const TelvarGetDDNSResponseMessage *answer) override;
    void setDDNSProviderList(const TelvarGetDDNSProviderResponseMessage *answer) override;

    const TelvarDDNSParam &originalParam() const;
    // The reasons of the last verifyParam's failures, one line per field.
    QString verifyText() const { return m_verifyText; }
    bool isPasswordShown() const { return m_passwordShown; }

    void retranslateUi() override;

public Q_SLOTS:
    void viewPassword(bool checked = false);
    void testDDNSSlot(bool checked = false);
    void switchDDNSProviderSlot(int index);
    void on_DDNS_toggled(bool checked);

protected:
    void initForm() override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void buildForm();
    void selectProvider(int providerId);
    int currentProviderId() const;
    bool referenceProviderListed() const;
    void showPasswordHint();

    QCheckBox *m_enable = nullptr;
    QComboBox *m_provider = nullptr;
    QComboBox *m_card = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_test = nullptr;
    QAction *m_eye = nullptr;
    std::vector<QLabel *> m_labels;
    FieldBinding *m_binding = nullptr;

    TelvarDDNSParam *m_reference;
    std::vector<TelvarDDNSProvider> m_providers;
    bool m_passwordShown = false;
    // A record was loaded from the device: its stored password stands for
    // an empty one.
    bool m_loaded = false;
    mutable QString m_verifyText;
};

// The DDNS tab of the channel tab host (read and written by the host); a
// base model (sub-type 9999) has none.
void registerDdnsTab(DevConfigTabs &tabs);
