#pragma once

// The failed-sync log of one device under one strategy: the persons that did
// not reach it, a page at a time, with the reason of each. A person whose
// picture was the problem can be corrected in the person editor, and the
// whole list exported to a workbook, fetched 50 at a time one page after
// another. Every question goes out through DAXPanelFaceLibManager or
// ClientRequest; the dialog never waits on the server.

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <memory>

class FormAddPersonInfo;
class QLabel;
class QPushButton;
class ST_MSGDeviceArchiveSyncFailArchive;
class ViewFailedLogTableView;
class ZNLoaddingWidget;
class ZNPageToolView;

class FormViewFailedLog : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormViewFailedLog(QWidget *parent = nullptr);
    ~FormViewFailedLog() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    void setSyncDevice(const int &strategyId, const QString &deviceUid, const QString &deviceName);

    // The cells of a record's row numbered n; the face panel test goes by
    // the device's type.
    static ZNTableRow rowOf(const ST_MSGDeviceArchiveSyncFailArchive &record, int n, const QString &deviceName,
                            bool facePanel);
    // The export row of a record numbered j.
    static QList<QVariant> exportRowOf(const ST_MSGDeviceArchiveSyncFailArchive &record, int j,
                                       const QString &deviceName);

    // For tests.
    ViewFailedLogTableView *table() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    FormAddPersonInfo *personEditor() const { return m_editor; }
    QStringList rowIds() const;
    bool isBusy() const { return m_busy > 0; }
    QString lastExportPath() const { return m_exportPath; }

public Q_SLOTS:
    void slot_goToPage(int pageNum, int pageSize);
    void slot_exportFailedReason();
    void slot_operatorButtonClicked(ZNOperatorType type, QString dataId);
    void slot_modifyPerson();
    void slot_close();

Q_SIGNALS:
    void pageLoaded();
    void exportFinished(bool ok);
    // The person lookup of a correction ended (the editor opened, or a tip).
    void personLooked();

private:
    struct Private;
    void updatePageTool();
    void fetchExportPage(int page);
    void endExport(bool ok, const QString &tip, int kind);

    QLabel *m_titleIcon;
    QLabel *m_title;
    QPushButton *m_close;
    ViewFailedLogTableView *m_table;
    ZNPageToolView *m_pageTool;
    QPushButton *m_export;
    FormAddPersonInfo *m_editor = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;

    int m_strategyId = -99999;
    QString m_deviceUid;
    QString m_deviceName;
    std::unique_ptr<Private> d;
    QString m_exportPath;
    quint64 m_pageTicket = 0;
    int m_busy = 0;
};
