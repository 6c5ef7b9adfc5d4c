#pragma once

// Ticks the cameras and face panels that are to count for an area: online,
// able to count persons and not in the area yet (areaadddevcandidates.h
// decides), added with one request (operation 1, positive direction).

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>

#include <vector>

class ST_MSGRegionChnUidDirectionType;
class ZNLoaddingWidget;
namespace Ui { class AreaAddDevDialog; }

class AreaAddDevDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit AreaAddDevDialog(QWidget *parent = nullptr);
    ~AreaAddDevDialog() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override {}
    void initForm() override { retranslateUi(); }
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { close(); }

    void setRegionId(int id) { m_regionId = id; }
    void setRegionName(const QString &name) { m_regionName = name; }
    void setExistingChannels(std::vector<ST_MSGRegionChnUidDirectionType> channels);
    void loadDeviceTree();

Q_SIGNALS:
    void sig_OperateRegionDeviceFinish();

private Q_SLOTS:
    void on_pushButtonClose_clicked() { close(); }
    void on_pushButtonCancel_clicked() { close(); }
    void on_pushButtonOk_clicked();

private:
    QScopedPointer<Ui::AreaAddDevDialog> ui;
    int m_regionId = -99999;
    QString m_regionName;
    QStringList m_existing;
};
