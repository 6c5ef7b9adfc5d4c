#pragma once

// The current user's devices page by page with their state, channel count and
// MAC address; channel rows under online multi-channel recorders, opened from
// an expand button; and the export of the whole list to a workbook.

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QScopedPointer>
#include <QtCore/QVariant>
#include <QtGui/QIcon>

#include <functional>

namespace Ui {
class DevStatusDlg;
}
class DevProgressDialog;
class TelvarChannel;
class TelvarDevice;
class TelvarGetUserChannelResponseMessage;
class ZNLoaddingWidget;

// One table cell.
struct ThinyTableData
{
    bool flag = false;
    QString iconPath;
    QString text;
    // When not empty the whole cell is kept in the item under role 257; the
    // device or channel id in column 0.
    QString data;
    QString picturePath;
    // When not empty shown in a label placed over the cell.
    QString richText;
    int kind = 3;
    // Channel rows start hidden.
    bool hidden = false;
    // Column 0 of a device row with channel rows gets an expand button.
    bool expandable = false;
};
Q_DECLARE_METATYPE(ThinyTableData)

class DevStatusDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevStatusDlg(QWidget *parent = nullptr);
    ~DevStatusDlg() override;

    // Opens on page 1 with 50 devices a page.
    void showStatusDialog();

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;

    static QString stateText(int state);
    // Plain: the translated text; rich: with the state's dot picture.
    static QString recordStateText(int recordState, bool rich);
    bool isExporting() const { return m_bExporting; }
    // Tests answer the save-file question themselves: given the proposed
    // path, the chosen one (empty: cancelled).
    using FileChooser = std::function<QString(const QString &proposed)>;
    void setSaveFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

Q_SIGNALS:
    // The answer of a page of the list (response null after a failure);
    // sent through ClientRequest, so a closed dialog gets none.
    void getUserChannelFinished(int code, TelvarGetUserChannelResponseMessage *response);
    // generation: the export the answered request belonged to.
    void exportUserChannelFinished(int code, TelvarGetUserChannelResponseMessage *response, int generation);
    // The workbook was written (true) or the export ended without one.
    void exportFinished(bool written, const QString &path);

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void proUserChannelDatas(int code, TelvarGetUserChannelResponseMessage *response);
    void exportUserChannelDatas(int code, TelvarGetUserChannelResponseMessage *response, int generation);
    void slot_CellClicked();

private Q_SLOTS:
    void on_pushButtonExport_clicked();
    void on_pushButtonClose_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Row = QList<ThinyTableData>;
    QList<ZNTableColumn> buildHeaderInfo() const;
    void setTableHeader(const QList<ZNTableColumn> &columns);
    void adjustColumnWidths();
    void clearTable();
    void insertNewRow(int row, const Row &cells);
    QString typeName(int typeId) const;
    void requestExportPage(int pageNum, int pageSize);
    // False when a device of the response has no channels.
    bool appendExportRows(const TelvarGetUserChannelResponseMessage &response);
    void finishExport(bool written);
    void setBusy(bool busy);

    QScopedPointer<Ui::DevStatusDlg> ui;
    QList<ZNTableColumn> m_columns;
    QMap<int, int> m_columnKinds;
    QIcon m_showIcon;
    QIcon m_hideIcon;
    int m_pageNum = 1;
    int m_pageSize = 50;
    ZNLoaddingWidget *m_pLoading = nullptr;
    DevProgressDialog *m_pProgress = nullptr;

    // Export state. Each export has its own generation; answers to requests
    // of an earlier export are dropped.
    int m_exportGeneration = 0;
    bool m_bExporting = false;
    int m_pageTotalSize = 0;
    int m_exportTotal = 0;
    int m_exportResponses = 0;
    QList<QList<QVariant>> m_exportRows;
    QString m_exportPath;
    bool m_bAborted = false;
    FileChooser m_fileChooser;
};
