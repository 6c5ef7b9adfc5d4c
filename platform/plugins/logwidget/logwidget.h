#pragma once

#include "clientlib/widgets/basewidget.h"

namespace Ui {
class LogWidget;
}
class LogTableModel;

// The operation-log page (page 6): the platform's log entries of a time
// range, newest first, a page at a time. Every query goes to the server,
// which decides what the signed-in user may read.
class LogWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LogWidget(QWidget *parent = nullptr);
    ~LogWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override;

    // The page shown now, from 1; 0 before the first answer or after a failure.
    int currentPage() const { return m_pageNo; }
    int pageCount() const { return m_pageCount; }
    int totalCount() const { return m_totalCount; }

Q_SIGNALS:
    // After every query, answered or not.
    void queryFinished(bool ok);

private Q_SLOTS:
    void on_pushButtonQuery_clicked();
    void on_pushButtonPrevPage_clicked();
    void on_pushButtonNextPage_clicked();
    void on_comboBoxPageSize_activated(int index);

private:
    // Asks for page pageNo (from 1) of the range in the form.
    void query(int pageNo);
    void showFailure(const QString &text);
    void updatePager();
    int pageSize() const;

    Ui::LogWidget *ui;
    LogTableModel *m_model = nullptr;
    bool m_queriedOnce = false;
    int m_pageNo = 0;
    int m_pageCount = 0;
    int m_totalCount = 0;
};
