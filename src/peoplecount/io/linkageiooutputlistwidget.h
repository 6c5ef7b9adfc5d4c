#pragma once

// A list of IO linkage rows: the first row (part of the form) carries the
// list's switch and the add button, every added row a delete button. Mode
// 1 edits a strategy's IO outputs, mode 0 the events that clear an area's
// count. The rows turn into records through IOLinkageRows.

#include <QtCore/QList>
#include <QtCore/QScopedPointer>
#include <QtWidgets/QWidget>

#include <vector>

class LinkageIOOutputItemWidget;
class ST_MSGRegionClearTrigger;
class TelvarTargetFlowControlStrategyLinkDevice;
namespace Ui { class LinkageIOOutputListWidget; }

class LinkageIOOutputListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LinkageIOOutputListWidget(QWidget *parent = nullptr);
    ~LinkageIOOutputListWidget() override;

    void clearItems();
    void setMode(int mode);
    void setChecked(bool checked);
    bool isChecked() const;
    void setCheckBoxMinimumWidth(int width);
    void setLinkDevices(std::vector<TelvarTargetFlowControlStrategyLinkDevice> records);
    // False (records incomplete) when a row has ticked outputs and no device.
    bool getLinkDevices(std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records) const;
    void setClearTriggers(std::vector<ST_MSGRegionClearTrigger> records);
    std::vector<ST_MSGRegionClearTrigger> getClearTriggers() const;

    const QList<LinkageIOOutputItemWidget *> &rows() const { return m_rows; }
    // Whether a row still asks a device for its ports.
    bool isAsking() const;

private Q_SLOTS:
    void slot_itemPushButtonAddOrDel_clicked();

private:
    LinkageIOOutputItemWidget *addRow();
    void removeRow(LinkageIOOutputItemWidget *row);

    QScopedPointer<Ui::LinkageIOOutputListWidget> ui;
    QList<LinkageIOOutputItemWidget *> m_rows;
    int m_mode = 1;
};
