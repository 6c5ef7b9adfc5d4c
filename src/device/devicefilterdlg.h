#pragma once

#include "clientlib/widgets/basewidget.h"
#include "device/devicefilterparam.h"

#include <QtCore/QScopedPointer>

namespace Ui {
class DeviceFilterDlg;
}

// The drop-down under the device list's filter button: device type, online
// state and part of the name. Each showing starts both lists on "All" while
// the name stays; Cancel goes back to the choices last confirmed.
class DeviceFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit DeviceFilterDlg(QWidget *parent = nullptr);
    ~DeviceFilterDlg() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void initComboBoxData();
    // -99999 puts the list back on "All"; other values do nothing.
    void resetDevType(int type);
    void resetOnlineState(int state);
    // An empty text empties the name field; other texts do nothing.
    void resetDevName(const QString &name);

    // Texts of the entries last confirmed, for the page's chips.
    QString devTypeText() const { return m_strDevType; }
    QString onlineStateText() const { return m_strOnlineState; }
    // The chips of a confirmed filter, one per condition set: their keys
    // ("DevType", "OnlineState", "DevName") and their texts, in that order.
    static QStringList chipKeys(const DeviceFilterParam &param);
    QStringList chipTexts(const DeviceFilterParam &param) const;
    // The filter without the condition of a closed chip's key; the dialog's
    // field and the choice Cancel returns to drop it as well.
    DeviceFilterParam dropCondition(DeviceFilterParam param, const QString &key);

    // The choices Cancel returns to; the page writes them when a chip closes.
    int m_nSavedStateIndex = 0;
    int m_nSavedTypeIndex = 0;
    QString m_strSavedName;

Q_SIGNALS:
    void startFilterSearch(DeviceFilterParam param);

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

private:
    QScopedPointer<Ui::DeviceFilterDlg> ui;
    QString m_strDevType;
    QString m_strOnlineState;
};
