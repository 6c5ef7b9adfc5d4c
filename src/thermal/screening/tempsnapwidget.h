#pragma once

// The screening page's record list: TempSnapItem cards, newest at row 0,
// at most 30 (the oldest goes), each removed by deferred deletion. Cleared
// by kind (normal or over temperature), at once or by the strategy's clear
// times.

#include "clientlib/widgets/basewidget.h"
#include "thermal/screening/screeningrules.h"

#include <QtCore/QSize>

class QListWidget;
class TempSnapItem;

class TempSnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempSnapWidget(QWidget *parent = nullptr);

    void addSnap(const screening::CompareSnapInfo &info);
    void setCardSize(int mode);
    void setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy);

    QListWidget *listWidget() const { return m_list; }
    int count() const;
    // The card of a row (0 the newest); null past the end.
    TempSnapItem *card(int row) const;
    QSize cardSize() const { return m_cardSize; }
    static constexpr int kMaxCards = 30;

public Q_SLOTS:
    void slot_clearNormalTempSnapPicture(bool p_bTimerClear = false);
    void slot_clearOverTempSnapPicture(bool p_bTimerClear = false);

Q_SIGNALS:
    void sendTempInfo(QString name, QString temp, int p_nTemperatureState, QString time, int p_nArchiveGroupID,
                      int p_nMaskStatus);
    void signalStopRefresh();
    void signalRefresh();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void clearCards(bool over, bool timerClear);
    void removeRow(int row);

    QListWidget *m_list;
    QSize m_cardSize{330, 143};
    TelvarAiCompareVoiceBroadcastStrategy m_strategy;
};
