#pragma once

// The strip of over-temperature snapshot cards under the face-recognition
// live view's video: newest first, at most 30. A card opens the alarm
// processing dialog (the alarm area's, through the AlarmProcessor service),
// the person operations (add to or update a library), or the face search
// with its picture; the check box stops and resumes the page's intake.
// Cards of alarms the client processed leave the strip.

#include "dm/ailiverecords.h"

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>

class AlarmProcessor;
class Piclab;
class QCheckBox;
class QLabel;
class QListWidget;

class SnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxCards = 30;

    explicit SnapWidget(QWidget *parent = nullptr);

    void appendPersonInfo(const QString &url, const TelvarSnapTargetSource &source,
                          const TelvarArchiveCompareInfo &archive);
    bool isRefreshing() const { return m_refresh; }
    QListWidget *listWidget() const { return m_list; }
    QLabel *infoLabel() const { return m_info; }
    // The card of a row (null outside the list).
    Piclab *cardAt(int row) const;
    // The alarm dialog, made on first use (null before).
    QWidget *alarmDialog() const;

    void retranslateUi() override;

Q_SIGNALS:
    void signalAddBtnClick();
    void signalStopSnapRefresh();
    void signalSnapRefresh();
    void signalSearch(QString url);
    void stopRefresh(bool stop);

public Q_SLOTS:
    void slotOverTempAlarmProcessFinished(QVector<TelvarSnapTargetSource> snapSourceVec);
    void slotPicLabClicked();
    void slotStopRefresh();
    void slotRefresh();
    void slotCloseAdd();
    void slotAddperson();
    void slotOverTemp();
    void slotSearch();
    void on_stopRefreshCheckBox_toggled(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void cardDoubleClicked(Piclab *card);
    void openPersonSelector(Piclab *card);
    void processOverTemperature(const TelvarSnapTargetSource &source);
    static bool sourceOf(const Piclab *card, TelvarSnapTargetSource *source);

    QLabel *m_title = nullptr;
    QLabel *m_info = nullptr;
    QCheckBox *m_stop = nullptr;
    QListWidget *m_list = nullptr;
    AlarmProcessor *m_processor = nullptr;
    bool m_refresh = true;
    // The card under the pointer that holds the strip still: when it goes
    // (its alarm processed), no leave event will resume the strip.
    QPointer<Piclab> m_holder;
};
