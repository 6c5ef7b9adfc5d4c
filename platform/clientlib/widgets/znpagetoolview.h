#pragma once

// The page bar under a paged table: first, previous, next and last page, a
// page-size choice, a jump to a page, the totals, and optionally the online
// figures of a device list. Pages count from 0 on this widget and from 1 in
// signalGoToPage and setPageInfo, as on the wire.

#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ZNPageToolView : public QWidget
{
    Q_OBJECT
public:
    explicit ZNPageToolView(QWidget *parent = nullptr);

    int getCurPageNum() const { return m_pageNum; } // from 0
    int getCurPageSize() const { return m_pageSize; }
    int getPageCount() const { return m_pageCount; }
    int getTotalCount() const { return m_totalCount; }

    // pageNum from 1. Emits nothing.
    void setPageInfo(int pageCount, int pageNum, int pageSize, int totalCount);
    // The two further figures of a list: online and not online.
    void setOtherPageInfo(int onlineCount, int offlineCount);
    void setDevOnlineShow(bool show);
    // Blocks paging while a page is still loading.
    void enablePageTool(bool enable) { setEnabled(enable); }
    // The page buttons and the jump (a list of one page only).
    void setPageButtonHide(bool hide);
    void setPageTotalHide(bool hide);
    // The page-size choice, for a list whose page size is fixed.
    void isHideSwitchPageCombox(bool hide);
    void translatePageTool();

Q_SIGNALS:
    // pageNum from 1.
    void signalGoToPage(int pageNum, int pageSize);

private:
    void goTo(int pageIndex);
    void updateTexts();

    QPushButton *m_first;
    QPushButton *m_prev;
    QPushButton *m_next;
    QPushButton *m_last;
    QComboBox *m_pageSizes;
    QLineEdit *m_jump;
    QPushButton *m_jumpButton;
    QLabel *m_pageLabel;
    QLabel *m_totalLabel;
    QLabel *m_onlineLabel;
    int m_pageNum = 0;
    int m_pageCount = 0;
    int m_pageSize = 10;
    int m_totalCount = 0;
    int m_online = 0;
    int m_offline = 0;
};
