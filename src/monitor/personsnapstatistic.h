#pragma once

// The person snapshot panel of the monitoring screen's map view: in three
// or four rows (by the map container's height) either the newest
// over-temperature snapshots of live face comparisons or today's strangers,
// most often seen first. The choice is made in the drop-down box under the
// selector or on the switch at the bottom; with auto switch on the lists
// take turns every 10 s, and the pointer over the switch pauses the panel.
// What fills the lists is PersonSnapFeeds; this class shows them.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>

class DayStatisticDropDownBox;
class LivePageState;
class PersonSnapFeeds;
class QLabel;
class QTimer;
class TelvarCompareNotifyMessage;
namespace Ui { class PersonSnapStatistic; }

class PersonSnapStatistic : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 10000;
    // From this map container height on, the fourth row shows.
    static constexpr int kFourRowsHeight = 840;

    // Without a state the panel keeps one of its own (LivePageState::standalone).
    explicit PersonSnapStatistic(QWidget *parent = nullptr, LivePageState *state = nullptr);
    ~PersonSnapStatistic() override;

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

    // The host's refresh asks again for today's strangers.
    void searchStrangers();

    // For the page's tests and benchmark.
    PersonSnapFeeds *feeds() const { return m_feeds; }
    DayStatisticDropDownBox *dropDownBox() const { return m_dropDownBox; }
    QTimer *refreshTimer() const { return m_refreshTimer; }
    QTimer *updateTimer() const { return m_updateTimer; }
    bool strangerMode() const { return m_strangerMode; }
    bool autoSwitch() const { return m_autoSwitch; }

public Q_SLOTS:
    void slotRefreshTimeOut();
    void slotUpdateTimeOut();
    void slotDynamicSwitchClicked(bool isLeft);
    void slotDynamicStateChanged(bool state);
    void slotCheckBoxAutoSwitchClicked(bool checked);
    void slotRadioButtonAlarmClicked();
    void slotRadioButtonPersonCarClicked();
    void slotLabelSelectclicked(bool state);
    void slotResizeWidget();
    void showFourthRow(bool show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initDropDownBox();
    void applyDisplayMode();
    void setSelectorText(const QString &key);
    void showStrangerFrequency();
    void showOverTempSnaps();
    void clearRows();
    void fillRow(int row, const QString &name, const QString &number, const QString &time, const QString &device,
                 const QImage &picture);
    QLabel *label(const char *kind, int row) const;
    // A row's device name cut with an ellipsis to its label, whole in the
    // tool tip; again whenever the label's width changes.
    void showDevice(int row);

    QScopedPointer<Ui::PersonSnapStatistic> ui;
    PersonSnapFeeds *m_feeds = nullptr;
    DayStatisticDropDownBox *m_dropDownBox = nullptr;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_updateTimer = nullptr;
    bool m_strangerMode = true;
    // Whether the rows show a list (the words in them follow the language).
    bool m_rowsShown = false;
    bool m_autoSwitch = true;
    QString m_selectorKey;
    LivePageState *m_state = nullptr;
    QHash<int, QString> m_devices; // the rows' whole device names
};
