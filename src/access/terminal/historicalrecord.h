#pragma once

#include "clientlib/widgets/basewidget.h"
#include "access/accessrowbuttons.h"

#include <vector>

class DeviceWidget;
class PreviewHistPersonDlg;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class SearchPageShell;
class ST_MSGHistoryAlarmInfo;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
struct NODE;

// The punch history tab: one terminal's punches a page at a time, by time
// range (at most a month), name, card and punch type, and one punch shown
// with the card holder's picture. No query runs while no terminal is
// selected. The period, page bar and loading cover are the search shell's
// (common/search/).
class HistoricalRecord : public BaseWidget
{
    Q_OBJECT
public:
    explicit HistoricalRecord(QWidget *parent = nullptr);
    ~HistoricalRecord() override;

    void retranslateUi() override;
    int deviceId() const { return m_deviceId; }
    const std::vector<ST_MSGHistoryAlarmInfo> &pageRecords() const;
    PreviewHistPersonDlg *previewDialog() const { return m_preview; }

Q_SIGNALS:
    void pageLoaded(bool ok);
    void recordShown();

public Q_SLOTS:
    void treeItemClickedSlot(const NODE &node);
    void slotGoToPage(int pageNum, int pageSize);
    void slot_reset();
    void slotOperatorButtonClicked(ZNOperatorType type, QString userData);

private:
    void showRecord(int row);
    void showRecordPreview(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath);

    struct Private;
    Private *const d;
    DeviceWidget *m_tree;
    QLabel *m_captions[6];
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    QLineEdit *m_name;
    QLineEdit *m_card;
    QComboBox *m_type;
    QPushButton *m_reset;
    QLabel *m_resultLabel;
    ZNTableView *m_table;
    ZNPageToolView *m_paging;
    ZNLoaddingWidget *m_loading;
    SearchPageShell *m_shell;
    PreviewHistPersonDlg *m_preview = nullptr;
    int m_deviceId = 0;
};
