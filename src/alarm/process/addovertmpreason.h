#pragma once

#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"

#include <QtCore/QList>

#include <vector>

class ZNFlowView;
class ZNLoaddingWidget;
namespace Ui {
class AddOverTmpReason;
}

// A small pop-up with the over-temperature reason types as tags: each with
// a delete control, and one entry tag for a new name. It reloads the list
// from the server on every show and after each change (asked, the tags shown
// until the answer comes), keeps the client's cache in step, and closes as
// soon as another window becomes active.
class AddOverTmpReason : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddOverTmpReason(QWidget *parent = nullptr);
    ~AddOverTmpReason() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override {}
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override {}
    void initForm() override;
    void shortcutClose() override { close(); }

    // Asks the list and returns; the tags follow the answer.
    void getOverTmpReasonType();
    void loadType();
    const std::vector<TelvarOverTemperatureReason> &reasons() const { return m_reasons; }

public Q_SLOTS:
    void slotAddType(QString name);
    void slotDeleteType(int id);

private Q_SLOTS:
    void on_pushButtonClose_clicked();

private:
    Ui::AddOverTmpReason *ui;
    QList<QObject *> m_reasonTabs;
    ZNFlowView *m_flowView = nullptr;
    std::vector<TelvarOverTemperatureReason> m_reasons;
    ZNLoaddingWidget *m_loading = nullptr;
    // The list still asked, 0 for none.
    quint64 m_readTicket = 0;
    // An addition or deletion is asked.
    bool m_changePending = false;
};
