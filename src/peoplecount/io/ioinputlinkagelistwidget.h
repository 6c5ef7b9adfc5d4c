#pragma once

// The IO-input linkage table of an area's advanced parameters: a header and
// its rows, the first of which is part of the form and never removed. The
// rows turn into the area's linkage map and back through IOLinkageRows.

#include "clientlib/widgets/basewidget.h"
#include "message/peoplecountmessages.h"

#include <QtCore/QList>
#include <QtCore/QScopedPointer>

#include <string>

class IOInputLinkageListItem;
namespace Ui { class IOInputLinkageListWidget; }

class IOInputLinkageListWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit IOInputLinkageListWidget(QWidget *parent = nullptr);
    ~IOInputLinkageListWidget() override;

    void retranslateUi() override;
    void initForm() override;

    // The area's channel uids: the doors a row offers are the area's face panels.
    void setChannelList(const QList<std::string> &uids);
    void setLinkageMap(TelvarIoInputLinkageMap map);
    // False when two rows give one input of one device the same event.
    bool getLinkageMap(TelvarIoInputLinkageMap &out) const;
    const QList<IOInputLinkageListItem *> &rows() const { return itemList; }
    bool isAsking() const;

private Q_SLOTS:
    void slot_pushButtonAddOrDel_clicked();

private:
    IOInputLinkageListItem *addRow();
    void removeRow(IOInputLinkageListItem *row);

    QScopedPointer<Ui::IOInputLinkageListWidget> ui;
    QList<IOInputLinkageListItem *> itemList;
    QList<std::string> regionChnUidList;
};
