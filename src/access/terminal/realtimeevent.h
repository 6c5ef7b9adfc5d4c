#pragma once

#include "clientlib/widgets/basewidget.h"
#include "access/accessrowbuttons.h"

#include <deque>
#include <vector>

class DeviceWidget;
class PersonInfoDlg;
class QCheckBox;
class TelvarCompareNotifyMessage;
class ZNTableView;
struct NODE;
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;

// The live punches of the terminals the user sees: a row each, at most 50,
// frozen while "stop refresh" is ticked; a row opens its punch with the
// registered picture and the snapshot, each fetched with its own paths.
class RealTimeEvent : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxEvents = 50;

    explicit RealTimeEvent(QWidget *parent = nullptr);
    ~RealTimeEvent() override;

    void retranslateUi() override;
    int eventCount() const;
    PersonInfoDlg *detailDialog() const { return m_dialog; }

Q_SIGNALS:
    void detailShown();

public Q_SLOTS:
    void slot_CompareNotifyReceived(const TelvarCompareNotifyMessageList &events);
    void slotOperatorButtonClicked(ZNOperatorType type, QString key);

private:
    void addEventRow(const TelvarCompareNotifyMessage &event);
    void showDetail(const TelvarCompareNotifyMessage &event);
    void showDialog(const TelvarCompareNotifyMessage &event, const QString &registered, const QString &snapshot);

    std::deque<TelvarCompareNotifyMessage> *m_events;
    DeviceWidget *m_tree;
    QCheckBox *m_stop;
    ZNTableView *m_table;
    PersonInfoDlg *m_dialog = nullptr;
    int m_counter = 0;
};
